/*
 * Keeps a title and nine lines with their commands in console variables, and draws them over the
 * game. Console commands and a builtin write the slots, the up and down commands move menu_select
 * within menu_items, and menu_exec passes the selected line's command to the command buffer.
 * Drawing reads the same variables afresh each time, so a change from any source shows at the next
 * draw. Since scripts can set them to anything, the selection is checked before it indexes the
 * slots.
 */
#include "ui/hud/custom_menu.h"

#include <algorithm>
#include <array>

#include "core/cmd.h"
#include "core/cvar.h"
#include "core/files.h"
#include "ui/hud/automap.h"
#include "ui/hud/elements.h"
#include "video/draw.h"
#include "vm/builtins.h"

namespace {

constexpr int kLines = 9;
constexpr int kSetSlotBuiltin = 118;
constexpr int kTop = 20;
constexpr int kMostCharacters = 100;
constexpr char kPointerGlyph[] = "\x8d";

// `text` must stay declared before `command`: members are built in that order, and the command's
// name is made from the text's. Slot 3 becomes menu_3 and xmenu_3.
struct Slot {
    Slot(int number) : text("menu_" + std::to_string(number), ""), command("x" + text.name, "") {}

    cvar_t text;
    cvar_t command;
};

std::array<Slot, kLines + 1> slots{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

cvar_t menu_select{"menu_select", "0"};
cvar_t menu_mode{"menu_mode", "0"};
cvar_t menu_items{"menu_items", "0"};
cvar_t menu_scale{"menu_scale", "2"};
cvar_t menu_image{"menu_image", "gfx/menu.tga"};

bool IsLine(int slot) { return slot >= 1 && slot <= kLines; }

// Any slot but those of the lines is the title's.
Slot& Menu_CustomItemCvars(int slot) { return slots[IsLine(slot) ? slot : 0]; }

// Wraps past the last item: with three items, 3 goes to 1. From 0, where nothing is selected, it
// goes to 1.
void Menu_Down_f() {
    const float next = menu_select.value + 1;
    Cvar_SetValue(menu_select, next > menu_items.value ? 1 : next);
}

// Wraps from the first item to the last. With menu_items at 0 it gives 0, which is no selection.
void Menu_Up_f() {
    const float previous = menu_select.value - 1;
    Cvar_SetValue(menu_select, previous < 1 ? menu_items.value : previous);
}

void Menu_Big_f() { Cvar_SetValue(menu_scale, menu_scale.value + 1); }

void Menu_Small_f() {
    if (menu_scale.value > 1) Cvar_SetValue(menu_scale, menu_scale.value - 1);
}

// Does nothing while the menu is hidden, or when the selection is beyond the items or not a line.
// The last test also keeps the array index in range.
void Menu_Exec_f() {
    if (!menu_mode.on() || menu_select.value > menu_items.value || !IsLine(menu_select.integer())) return;
    Cbuf_AddLine(slots[menu_select.integer()].command.string);
}

// Empties the title too, but leaves menu_items and menu_select alone, so a later "additem" goes on
// counting from the old number.
void Menu_Clear_f() {
    for (Slot& slot : slots) {
        Cvar_Set(slot.text, "");
        Cvar_Set(slot.command, "");
    }
}

// Writes the slot only. Unlike "additem" it does not raise menu_items, which bounds what can be
// selected and run.
void PF_SetMenuSlot(std::string_view label, std::string_view command, int slot) {
    Slot& cvars = Menu_CustomItemCvars(slot);
    Cvar_Set(cvars.text, label);
    Cvar_Set(cvars.command, command);
}

// Appends after the current count: with menu_items at 2 it becomes 3, and the arguments go to
// menu_3 and xmenu_3.
void Menu_AddItem_f() {
    const int count = ToInt(menu_items.value + 1);
    Cvar_Set(menu_items, std::to_string(count));
    Slot& slot = Menu_CustomItemCvars(count);
    Cvar_Set(slot.text, Cmd_Argv(1));
    Cvar_Set(slot.command, Cmd_Argv(2));
}

// Scripts choose the scale and the selection, so positions are kept where adding to them is safe.
int Pixels(float value) { return std::clamp(ToInt(value), -32768, 32767); }

void DrawMenu() {
    const DrawScope scope;
    gl_state.env = TexEnv::Modulate;
    const float scale = menu_scale.value;
    if (COM_FileExists(menu_image.string)) {
        Draw_PicColored(0, 0, menu_image.string, scale * 160, scale * 102.5f, MakeColor(1, 1, 1, 0.9f));
    }

    const auto write = [&](int x, int y, std::string_view text, Color color) {
        gl_color = color;
        Draw_ScaledString(x, y, text, kMostCharacters, Pixels(scale * 4));
    };
    const auto below = [&](int y) { return Pixels(y + scale * 6); };

    const int x = Pixels(scale * 32.5f);
    write(x, kTop, slots[0].text.string, MakeColor(0.5f, 1, 0.5f));
    int y = below(kTop);
    for (int line = 1; line <= kLines; ++line) {
        y = below(y);
        write(x, y, slots[line].text.string, MakeColor(0.4f, 1, 0.4f));
    }

    if (!menu_select.on()) return;
    y = Pixels((menu_select.value + 1) * scale * 6 + kTop);
    if (IsLine(menu_select.integer())) write(x, y, slots[menu_select.integer()].text.string, kWhite);
    write(Pixels(x - scale * 4), y, kPointerGlyph, kWhite);
}

}  // namespace

void Menu_CustomInit() {
    for (Slot& slot : slots) Cvar_RegisterVariable(slot.text);
    Cvar_RegisterVariables({&menu_select, &menu_mode, &menu_items, &menu_scale, &menu_image});
    for (Slot& slot : slots) Cvar_RegisterVariable(slot.command);
    Cmd_AddCommands({
        {"menu_up", Menu_Up_f},
        {"menu_down", Menu_Down_f},
        {"menu_big", Menu_Big_f},
        {"menu_small", Menu_Small_f},
        {"menu_exec", Menu_Exec_f},
        {"menu_clear", Menu_Clear_f},
        {"additem", Menu_AddItem_f},
    });
    AutoMap_Init();
    Hud_InitCommands();

    constexpr BuiltinRow kBuiltins[] = {{kSetSlotBuiltin, Builtin<PF_SetMenuSlot>}};
    PR_RegisterBuiltins(kBuiltins);
}

void Menu_DrawCustom() {
    // The automap does not depend on menu_mode, and comes first so that the menu lies on top.
    AutoMap_Draw();
    if (menu_mode.on()) DrawMenu();
}
