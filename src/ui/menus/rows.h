// A settings menu is a table of rows. Each shows and changes a console variable, or leads to another menu.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "ui/menus/menu.h"
#include "video/color.h"

struct Link {
    MenuState target;
};

struct Switch {
    bool (*is_on)(float value) = [](float value) { return value != 0; };
    float (*flipped)(float value) = [](float value) { return value != 0 ? 0.0f : 1.0f; };
    std::string_view twin = {};  // A second variable that is given the same value.
};

struct SliderEnds {
    float left;
    float right;
};

struct Slider {
    float step = 0.05f;  // Added by the right arrow.
    float min = 0;
    float max = 1;
    std::optional<SliderEnds> ends = {};                                 // What the rail shows, if not `min` to `max`.
    float (*restrain)(float value) = [](float value) { return value; };  // A limit that depends on other settings.
    Color tint = kWhite;
};

struct MenuRow {
    std::string_view label;
    std::string_view variable;
    std::variant<Link, Switch, Slider> control;
};

void Menu_DrawRows(std::span<const MenuRow> rows, int cursor);

// Only a slider cares about the direction, which is -1 or 1.
void Menu_ChangeRow(const MenuRow& row, int direction);
