// The menu in which keys are bound to the game's actions.
#include <vector>

#include "client/bindings.h"
#include "core/cmd.h"
#include "core/text.h"
#include "ui/menus/drawing.h"
#include "ui/menus/page.h"

namespace {

struct Action {
    const char* command;
    std::string_view label;
};

// A row's position here is both its line on the page and the cursor's index.
constexpr Action kActions[] = {
    {"+attack", "attack"},
    {"impulse 10", "change weapon"},
    {"+jump", "jump / swim up"},
    {"+forward", "walk forward"},
    {"+back", "backpedal"},
    {"+moveleft", "step left"},
    {"+moveright", "step right"},
    {"+left", " turn left"},
    {"+right", " turn right"},
    {"+speed", " run"},
    {"+strafe", " sidestep"},
    {"+lookup", " look up"},
    {"+lookdown", " look down"},
    {"centerview", " center view"},
    {"+mlook", " mouse look"},
    {"+klook", " keyboard look"},
    {"+moveup", "swim up"},
    {"+movedown", "swim down"},
    {"toggle mod_focus", " flashlight"},
    {"messagemode3", " fast command"},
    {"toggleviewmode", " toggleviewmodes"},
    {"addbot", "*add bot"},
    {"delbot", "*del bot"},
    {"menu main", "*show localmenu"},
    {"screenshot", " screenshot"},
};

constexpr size_t kKeysShown = 2;
// Bind refuses this key, so that the menu cannot take it from the console.
constexpr int kConsoleKey = '`';

struct {
    int cursor = 0;
    bool waiting = false;  // The next key is bound to the action under the cursor.
} state;

// A binding counts when it begins with the command.
std::vector<int> KeysOf(const Action& action) {
    std::vector<int> keys;
    for (int key = 0; key < kKeyCount; ++key) {
        // A key bound to "+jump; impulse 10" counts for "+jump" but not for "impulse 10". A longer
        // command with the same start counts too: "impulse 100" is found under "impulse 10".
        if (Key_Binding(key).starts_with(action.command)) keys.push_back(key);
    }
    return keys;
}

std::string KeyNames(const Action& action) {
    const std::vector<int> keys = KeysOf(action);
    if (keys.empty()) return "???";
    return Key_KeynumToName(keys[0]) + (keys.size() < kKeysShown ? "" : " or " + Key_KeynumToName(keys[1]));
}

int ActionLine(int index) { return MenuLine(index + 2); }

void DrawKeyBindings() {
    Menu_DrawTitle("gfx/ttl_cstm.lmp");
    for (int index = 0; const Action& action : kActions) {
        const int y = ActionLine(index++);
        Menu_Print(16, y, action.label);
        Menu_Print(156, y, KeyNames(action));
    }
    if (state.waiting) {
        Menu_Print(12, kMenuTop, "Press a key or button for this action");
        Menu_DrawCharacter(146, ActionLine(state.cursor), '=');
    } else {
        Menu_Print(18, kMenuTop, "Enter to change, backspace to clear");
        Menu_DrawCursor(146, ActionLine(state.cursor));
    }
}

void Bind(const Action& action, int key) {
    Menu_PlaySound(MenuSound::Move);
    // Cleared before the test below, so that Escape and the console key end the waiting without
    // binding anything.
    state.waiting = false;
    if (key == kKeyEscape || key == kConsoleKey) return;
    // For the key x and the action jump this queues bind "x" "+jump". Keys that the action already
    // has are kept.
    Cbuf_InsertText("bind " + Quoted(Key_KeynumToName(key)) + ' ' + Quoted(action.command) + '\n');
}

void Unbind(const Action& action) {
    // KeysOf returns a finished list, so clearing bindings does not disturb the loop. Keys beyond
    // the two shown are cleared as well.
    for (const int key : KeysOf(action)) Key_SetBinding(key, "");
}

void KeyBindingsKey(int key) {
    const Action& action = kActions[state.cursor];
    // Must come before the switch: while waiting, Enter, Backspace and the arrows are keys to
    // bind, not commands to the menu.
    if (state.waiting) return Bind(action, key);
    switch (key) {
        case kKeyEscape: return Menu_Open(MenuState::Options);
        case kKeyEnter:
            Menu_PlaySound(MenuSound::Choose);
            // An action with both places taken loses its keys at once, to make room for the new
            // one. Cancelling with Escape afterwards does not bring them back.
            if (KeysOf(action).size() >= kKeysShown) Unbind(action);
            state.waiting = true;
            return;
        case kKeyBackspace:
        case kKeyDel: Menu_PlaySound(MenuSound::Choose); return Unbind(action);
        default: return Menu_MoveCursor(state.cursor, AnyArrowStep(key), std::size(kActions));
    }
}

}  // namespace

// A wait that was still on when the menu was last left would otherwise bind the first key pressed
// here. The cursor keeps its place.
constexpr MenuPage kKeyBindingsPage = {
    .open = [] { state.waiting = false; }, .draw = DrawKeyBindings, .key = KeyBindingsKey};
