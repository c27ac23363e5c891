// Which keys are held, and where a press goes.
#include "ui/keys.h"

#include <array>
#include <string>
#include <utility>

#include "client/bindings.h"
#include "core/cmd.h"
#include "core/console.h"
#include "scene/client_state.h"
#include "scene/screen_state.h"
#include "ui/chat.h"
#include "ui/edit_line.h"
#include "ui/menus/menu.h"

namespace {

// Written by Key_Event alone. Besides answering Key_IsDown, it tells a repeat from a first press
// and supplies the Ctrl and Shift states when text is typed.
std::array<bool, kKeyCount> keydown;

// On a US keyboard.
int Shifted(int key) {
    // The two strings pair up by position and must stay equally long: '2' is at index 1 of the
    // first, and index 1 of the second is '@'.
    constexpr std::string_view kPlain = "1234567890-=,./;'[]`\\";
    constexpr std::string_view kShifted = "!@#$%^&*()_+<>?:\"{}~|";
    if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
    const size_t symbol = kPlain.find(static_cast<char>(key));
    return symbol == kPlain.npos ? key : kShifted[symbol];
}

// Whether the console takes the key for itself. It leaves the one that closes it.
bool IsConsoleKey(int key) {
    switch (key) {
        case kKeyEnter:
        case kKeyTab:
        case kKeyBackspace:
        case kKeyDel:
        case kKeyIns:
        case kKeyShift:
        case kKeyLeftArrow:
        case kKeyRightArrow:
        case kKeyUpArrow:
        case kKeyDownArrow:
        case kKeyPgUp:
        case kKeyPgDn:
        case kKeyWheelUp:
        case kKeyWheelDown:
        case kKeyHome:
        case kKeyEnd: return true;
        default: return IsPrintableKey(key) && key != '`' && key != '~';
    }
}

// In the game, bindings get the key unless the console is forced up and wants it for typing. A
// menu leaves just F1 to F12 to their bindings, and the chat line leaves none.
bool GoesToBinding(int key) {
    switch (key_dest) {
        case KeyDest::Game: return !scr.console_forced_up || !IsConsoleKey(key);
        case KeyDest::Console: return !IsConsoleKey(key);
        case KeyDest::Menu: return key >= kKeyF1 && key <= kKeyF12;
        default: return false;
    }
}

// A button's command is told the key, so that two keys can hold one button.
void AddButtonCommand(char sign, std::string_view binding, int key) {
    // With "+jump" bound to key 32, a press queues "+jump 32" and the release "-jump 32". Bindings
    // without a plus have nothing to undo, so nothing is queued for them.
    if (binding.starts_with('+')) Cbuf_AddLine(sign + std::string(binding.substr(1)) + ' ' + std::to_string(key));
}

void RunBinding(int key) {
    const std::string_view binding = Key_Binding(key);
    if (binding.starts_with('+')) return AddButtonCommand('+', binding, key);
    if (!binding.empty()) Cbuf_AddLine(binding);
}

// Wherever the keys go now, the press may have gone to the game.
void Release(int key) {
    // Press sends Escape elsewhere before it looks at bindings, so there is no button to let go.
    if (key == kKeyEscape) return;
    AddButtonCommand('-', Key_Binding(key), key);
    // The shifted character can have a button binding of its own: releasing 'a' also ends what 'A'
    // is bound to, under the number of 'a'.
    if (Shifted(key) != key) AddButtonCommand('-', Key_Binding(Shifted(key)), key);
}

void Escape() {
    switch (key_dest) {
        case KeyDest::Game:
        case KeyDest::Console: Menu_ToggleMenu(); break;
        case KeyDest::Message:
        case KeyDest::ConsoleMessage: Key_Message(kKeyEscape); break;
        case KeyDest::Menu: Menu_HandleKey(kKeyEscape); break;
    }
}

void Type(int key) {
    switch (key_dest) {
        case KeyDest::Game:
        case KeyDest::Console: Key_Console(key, keydown[kKeyCtrl]); break;
        case KeyDest::Message: Key_Message(key); break;
        case KeyDest::Menu: Menu_HandleKey(key); break;
        case KeyDest::ConsoleMessage:
            Key_Message(key);
            Key_Console(key, keydown[kKeyCtrl]);
            break;
    }
}

void Press(int key) {
    if (key >= kKeyMouse1 && Key_Binding(key).empty()) {
        Con_DevPrintf("%s is unbound, hit F4 to set.\n", Key_KeynumToName(key).c_str());
    }
    // Tested ahead of the bindings, so binding Escape to something else cannot shut the player out
    // of the menus.
    if (key == kKeyEscape) return Escape();
    // Must come before GoesToBinding, which would run the key's binding instead of opening the
    // menu over the demo.
    if (cls.demoplayback && key_dest == KeyDest::Game && IsConsoleKey(key)) return Menu_ToggleMenu();
    if (GoesToBinding(key)) return RunBinding(key);
    // Shift matters for typed text alone; bindings above were looked up by the unshifted key.
    Type(keydown[kKeyShift] ? Shifted(key) : key);
}

}  // namespace

void Key_Init() {
    Key_InitBindings();
    Cmd_AddCommand("toggleconsole", Con_ToggleConsole_f);
    Key_InitChat();
}

void Key_Event(int key, bool down) {
    if (key < 0 || key >= kKeyCount) return;
    const bool was_down = std::exchange(keydown[key], down);
    if (!down) return Release(key);
    // A held key arrives here again as a press with was_down set. Backspace and Pause are let
    // through as repeats; other keys act once until they are released.
    if (!was_down || key == kKeyBackspace || key == kKeyPause) Press(key);
}

bool Key_IsDown(int key) { return keydown.at(key); }

// Goes through Key_Event rather than clearing the array, so that the "-" commands of held buttons
// are queued.
void Key_ClearStates() {
    for (int key = 0; key < kKeyCount; ++key) {
        if (keydown[key]) Key_Event(key, false);
    }
}

// Closing the console while not connected leads to the main menu, since there is no game to return
// to.
void Con_ToggleConsole_f() {
    if (key_dest != KeyDest::Console) {
        key_dest = KeyDest::Console;
    } else if (cls.connected()) {
        key_dest = KeyDest::Game;
        Key_ClearEditLine();
    } else {
        Menu_OpenMain();
    }
    SCR_EndLoading();
}
