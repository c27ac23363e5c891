// The table of key names, the bindings and their commands.
#include "client/bindings.h"

#include <array>
#include <optional>

#include "core/cmd.h"
#include "core/console.h"
#include "core/text.h"

namespace {

// Holds one command text per key, and translates between key numbers and names for the console,
// for display and for the saved configuration. A printable character is its own name; other keys
// are looked up in a fixed table and then in runs of numbered keys. An empty text means that a key
// is unbound, which is how unbinding, listing and saving all treat it. The commands turn their
// argument into a key first, and report a bad name before any binding is touched.
struct keyname_t {
    std::string_view name;
    int key;
};

// A key with several names is shown by the first.
// clang-format off
constexpr keyname_t kKeyNames[] = {
    {"TAB", kKeyTab}, {"ENTER", kKeyEnter}, {"ESCAPE", kKeyEscape}, {"SPACE", kKeySpace}, {"BACKSPACE", kKeyBackspace},
    {"UPARROW", kKeyUpArrow}, {"DOWNARROW", kKeyDownArrow}, {"LEFTARROW", kKeyLeftArrow},
    {"RIGHTARROW", kKeyRightArrow}, {"ALT", kKeyAlt}, {"CTRL", kKeyCtrl}, {"SHIFT", kKeyShift},
    {"INS", kKeyIns}, {"DEL", kKeyDel}, {"PGDN", kKeyPgDn}, {"PGUP", kKeyPgUp}, {"HOME", kKeyHome}, {"END", kKeyEnd},

    {"NUMLOCK", kKeyNumLock}, {"KP_NUMLCK", kKeyNumLock}, {"KP_NUMLOCK", kKeyNumLock},
    {"KP_SLASH", kKeyPadSlash}, {"KP_DIVIDE", kKeyPadSlash},
    {"KP_STAR", kKeyPadStar}, {"KP_MULTIPLY", kKeyPadStar},
    {"KP_MINUS", kKeyPadMinus}, {"KP_PLUS", kKeyPadPlus}, {"KP_ENTER", kKeyPadEnter},
    {"KP_HOME", kKeyPadHome}, {"KP_7", kKeyPadHome},
    {"KP_UPARROW", kKeyPadUpArrow}, {"KP_8", kKeyPadUpArrow},
    {"KP_PGUP", kKeyPadPgUp}, {"KP_9", kKeyPadPgUp},
    {"KP_LEFTARROW", kKeyPadLeftArrow}, {"KP_4", kKeyPadLeftArrow},
    {"KP_5", kKeyPad5},
    {"KP_RIGHTARROW", kKeyPadRightArrow}, {"KP_6", kKeyPadRightArrow},
    {"KP_END", kKeyPadEnd}, {"KP_1", kKeyPadEnd},
    {"KP_DOWNARROW", kKeyPadDownArrow}, {"KP_2", kKeyPadDownArrow},
    {"KP_PGDN", kKeyPadPgDn}, {"KP_3", kKeyPadPgDn},
    {"KP_INS", kKeyPadIns}, {"KP_0", kKeyPadIns},
    {"KP_DEL", kKeyPadDel}, {"KP_DOT", kKeyPadDel},

    {"PRINTSCR", kKeyPrintScreen}, {"PAUSE", kKeyPause}, {"MWHEELUP", kKeyWheelUp}, {"MWHEELDOWN", kKeyWheelDown},
    {"SEMICOLON", ';'}, {"DOUBLEQUOTE", '"'},
};
// clang-format on

// Consecutive keys whose names are a word and a number.
struct NumberedKeys {
    std::string_view word;
    int first_number;
    // Included in the run. The last key follows from it, so the key codes of a run must be
    // consecutive.
    int last_number;
    int first_key;
};

// The mouse buttons take two runs, so the codes from MOUSE4 on need not follow those of the first
// three.
constexpr NumberedKeys kNumberedKeys[] = {
    {"F", 1, 12, kKeyF1},    {"MOUSE", 1, 3, kKeyMouse1}, {"MOUSE", 4, 10, kKeyMouse4},
    {"JOY", 1, 4, kKeyJoy1}, {"AUX", 1, 32, kKeyAux1},
};

std::array<std::string, kKeyCount> keybindings;

// Guards the functions that take a key number from outside, since the array does not check its
// index.
bool IsKey(int key) { return key >= 0 && key < kKeyCount; }

std::optional<std::string> NumberedName(int key) {
    for (const NumberedKeys& run : kNumberedKeys) {
        if (key < run.first_key || key > run.first_key + run.last_number - run.first_number) continue;
        // For the run that starts at MOUSE4, the key two after the first gives 2 + 4, so "MOUSE6".
        return std::string(run.word) + std::to_string(key - run.first_key + run.first_number);
    }
    return std::nullopt;
}

std::optional<std::string> NameOf(int key) {
    // Comes before the table, so a semicolon is shown as itself and not as SEMICOLON. Space is
    // outside this range and gets its name from the table.
    if (key >= '!' && key <= '~') return std::string(1, static_cast<char>(key));
    for (const keyname_t& entry : kKeyNames) {
        if (entry.key == key) return std::string(entry.name);
    }
    return NumberedName(key);
}

// Three characters mean something to the command buffer, and cannot stand bare in a script.
std::optional<std::string> ScriptNameOf(int key) {
    // NameOf would give these as bare characters. The first two have words in the key table that
    // can be read back; the apostrophe has none, so it is written between double quotes.
    switch (key) {
        case ';': return "SEMICOLON";
        case '"': return "DOUBLEQUOTE";
        case '\'': return "\"'\"";
        default: return NameOf(key);
    }
}

// Reports a bad name itself, so a caller only has to stop when it gets nothing.
std::optional<int> KeyArgument() {
    const int key = Key_StringToKeynum(Cmd_Argv(1));
    if (key != kKeyNotFound) return key;
    Con_Printf("\"%s\" isn't a valid key\n", Cmd_Argv(1).c_str());
    return std::nullopt;
}

void Key_Bind_f() {
    // The count includes the command's own name. A command of several words must therefore be
    // quoted: without quotes it makes more than three arguments and only brings up the usage.
    if (Cmd_Argc() != 2 && Cmd_Argc() != 3) return Con_Printf("bind <key> [command] : attach a command to a key\n");
    const std::optional<int> key = KeyArgument();
    if (!key) return;
    if (Cmd_Argc() == 3) return Key_SetBinding(*key, Cmd_Argv(2));
    if (keybindings[*key].empty()) return Con_Printf("\"%s\" is not bound\n", Cmd_Argv(1).c_str());
    Con_Printf("\"%s\" = \"%s\"\n", Cmd_Argv(1).c_str(), keybindings[*key].c_str());
}

void Key_Unbind_f() {
    if (Cmd_Argc() != 2) return Con_Printf("unbind <key> : remove commands from a key\n");
    // Storing an empty text is what unbinds a key.
    if (const std::optional<int> key = KeyArgument()) Key_SetBinding(*key, "");
}

void Key_BindList_f() {
    for (int key = 0; key < kKeyCount; ++key) {
        if (!keybindings[key].empty())
            Con_Printf("%s \"%s\"\n", Key_KeynumToName(key).c_str(), keybindings[key].c_str());
    }
}

void Key_UnbindAll_f() { keybindings = {}; }

}  // namespace

void Key_InitBindings() {
    Cmd_AddCommands(
        {{"bind", Key_Bind_f}, {"unbind", Key_Unbind_f}, {"bindlist", Key_BindList_f}, {"unbindall", Key_UnbindAll_f}});
}

std::string Key_KeynumToName(int key) {
    // Always gives something to print. A failed lookup and a key without a name get different
    // texts.
    return key == kKeyNotFound ? "<KEY NOT FOUND>" : NameOf(key).value_or("<UNKNOWN KEYNUM>");
}

int Key_StringToKeynum(std::string_view name) {
    // A single character stands for itself and keeps its case, unlike the longer names below. The
    // cast keeps characters above 127 from turning negative.
    if (name.size() == 1) return static_cast<unsigned char>(name[0]);
    for (const keyname_t& entry : kKeyNames) {
        if (EqualsNoCase(entry.name, name)) return entry.key;
    }
    // Builds the name of each key in turn and compares it whole, so "f1" finds F1 but "F01" finds
    // nothing. The search starts at kKeyF1: a new run with lower key codes would be shown by name
    // but not found by it.
    for (int key = kKeyF1; key < kKeyCount; ++key) {
        const std::optional<std::string> numbered = NumberedName(key);
        if (numbered && EqualsNoCase(*numbered, name)) return key;
    }
    return kKeyNotFound;
}

// The view points into the stored text, so it must not be kept past a change to that binding. A
// number out of range reads as unbound.
std::string_view Key_Binding(int key) { return IsKey(key) ? std::string_view(keybindings[key]) : ""; }

void Key_SetBinding(int key, std::string_view command) {
    // Replaces whatever was bound before; a number out of range, kKeyNotFound among them if it is
    // one, is ignored.
    if (IsKey(key)) keybindings[key] = command;
}

void Key_WriteBindings(std::string& config) {
    // The file holds the whole set, so that a key unbound since the defaults were read stays unbound.
    config += "unbindall\n";
    for (int key = 0; key < kKeyCount; ++key) {
        if (keybindings[key].empty()) continue;
        // A bound key without a name is left out, as no line in a script could refer to it. For
        // the apostrophe the line starts with bind "'", which is read back as that one character.
        if (const auto name = ScriptNameOf(key)) config += "bind " + *name + ' ' + Quoted(keybindings[key]) + '\n';
    }
}
