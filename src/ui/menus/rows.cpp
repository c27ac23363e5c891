// How each kind of row is drawn and changed.
#include "ui/menus/rows.h"

#include <algorithm>

#include "core/cvar.h"
#include "ui/menus/drawing.h"
#include "ui/menus/page.h"

namespace {

// Draws a menu row and applies a key's change to it, with std::visit choosing the Draw or Change
// overload for the kind of control. No value is kept here: drawing reads the console variable by
// name and changing writes it back, so rows show changes made elsewhere too.
constexpr int kLabelEnd = 192;
constexpr int kCursorX = 200;
constexpr int kValueX = 220;

void Draw(const Link&, float, int) {}

void Draw(const Switch& control, float value, int y) { Menu_DrawCheckbox(kValueX, y, control.is_on(value)); }

void Draw(const Slider& slider, float value, int y) {
    // The ends may run opposite to the range: with left 1 and right 0.5, a value of 0.75 gives
    // -0.25 / -0.5 = 0.5, the middle.
    const SliderEnds ends = slider.ends.value_or(SliderEnds{slider.min, slider.max});
    // Named so that it lives until the slider has been drawn.
    const MenuTint tint(slider.tint);
    Menu_DrawSlider(kValueX, y, (value - ends.left) / (ends.right - ends.left));
}

void Change(const Link& link, std::string_view, int) { Menu_Open(link.target); }

void Change(const Switch& control, std::string_view variable, int) {
    const float value = control.flipped(Cvar_VariableValue(variable));
    Cvar_SetValue(variable, value);
    // The twin receives the new value itself and is not flipped on its own, so the two cannot
    // drift apart here.
    if (!control.twin.empty()) Cvar_SetValue(control.twin, value);
}

void Change(const Slider& slider, std::string_view variable, int direction) {
    const float moved = Cvar_VariableValue(variable) + static_cast<float>(direction) * slider.step;
    // Clamped first, so restrain is given a value within the range and has the last word on it.
    Cvar_SetValue(variable, slider.restrain(std::clamp(moved, slider.min, slider.max)));
}

}  // namespace

void Menu_DrawRows(std::span<const MenuRow> rows, int cursor) {
    for (int index = 0; const MenuRow& row : rows) {
        const int y = MenuLine(index++);
        Menu_Print(kLabelEnd - TextWidth(row.label), y, row.label);
        std::visit([&](const auto& control) { Draw(control, Cvar_VariableValue(row.variable), y); }, row.control);
    }
    Menu_DrawCursor(kCursorX, MenuLine(cursor));
}

void Menu_ChangeRow(const MenuRow& row, int direction) {
    std::visit([&](const auto& control) { Change(control, row.variable, direction); }, row.control);
}
