// What each key does in the console.
#include "ui/edit_line.h"

#include <algorithm>
#include <array>

#include "core/cmd.h"
#include "core/console.h"
#include "core/text.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "scene/client_state.h"
#include "ui/screen.h"
#include "video/draw.h"

namespace {

// No edit may leave the line longer than this: Paste subtracts the length from it without a sign.
constexpr size_t kMaxLength = 254;
constexpr int kRememberedLines = 31;

EditLine line;

struct {
    std::array<std::string, kRememberedLines> lines;  // Newest first. An empty one is passed over.
    int shown = -1;                                   // The one last recalled, if any.
} history;

// The cursor goes to the end, so that typing continues the text.
void SetText(std::string_view text) {
    line.text = text.substr(0, kMaxLength);
    line.cursor = line.text.size();
}

// The text is queued, echoed and remembered before Key_ClearEditLine wipes it.
void Submit() {
    Cbuf_AddLine(line.text);
    Con_Printf("%c%s\n", kConsolePrompt, line.text.c_str());
    // Each line moves one place back and the oldest drops out. The ranges overlap, so the move has
    // to run from the end, or the newest would overwrite the others.
    std::move_backward(history.lines.begin(), history.lines.end() - 1, history.lines.end());
    history.lines.front() = line.text;
    history.shown = -1;
    Key_ClearEditLine();
    // The command may take long, and this shows that it was heard.
    if (cls.state == ConnectionState::Disconnected) SCR_UpdateScreen();
}

void RecallOlder() {
    int older = history.shown + 1;
    while (older < kRememberedLines && history.lines[older].empty()) ++older;
    if (older < kRememberedLines) history.shown = older;
    if (history.shown >= 0) SetText(history.lines[history.shown]);
}

// Going past the newest line blanks the edit line and ends the recall. With no recall under way,
// what the player has typed is left as it is.
void RecallNewer() {
    if (history.shown < 0) return;
    do {
        --history.shown;
    } while (history.shown >= 0 && history.lines[history.shown].empty());
    SetText(history.shown < 0 ? "" : history.lines[history.shown]);
}

void ListMatches(const std::vector<std::string>& names, const char* one, const char* many) {
    if (names.empty()) return;
    Con_Printf("%zu possible %s:\n", names.size(), names.size() == 1 ? one : many);
    Cmd_ListMatches(names);
}

// Aliases do not count towards showing the lists. With at most one command or variable, the first
// match is filled in, and an alias goes before a variable and a variable before a command. One
// command and three aliases thus give the first alias.
void Complete() {
    constexpr size_t kRuleLength = 35;
    const std::vector<std::string> commands = Cmd_Matches(line.text);
    const std::vector<std::string> variables = Cvar_Matches(line.text);
    const std::vector<std::string> aliases = Cmd_AliasMatches(line.text);
    if (commands.size() + variables.size() > 1) {
        Con_Printf("\n%s\n", Con_Rule(kRuleLength).c_str());
        ListMatches(commands, "command", "commands");
        ListMatches(variables, "variable", "variables");
        ListMatches(aliases, "alias", "aliases");
        return;
    }
    for (const std::vector<std::string>* names : {&aliases, &variables, &commands}) {
        if (!names->empty()) return SetText(names->front() + ' ');
    }
}

// A line break would split the line into commands that the player has not seen, so it becomes a blank.
void Paste() {
    std::string pasted = platform::ClipboardText();
    // For an empty clipboard, or one with nothing but line breaks, the search gives npos, and
    // adding 1 wraps it to 0, so nothing is pasted. Breaks at the end are cut off instead of
    // becoming blanks.
    pasted.resize(std::min(pasted.find_last_not_of("\r\n") + 1, kMaxLength - line.text.size()));
    // The unsigned parameter keeps bytes above 127 from counting as negative, which would blank
    // them.
    std::replace_if(pasted.begin(), pasted.end(), [](unsigned char c) { return c < ' '; }, ' ');
    line.text += pasted;
    line.cursor += pasted.size();
}

// Past the end, the line before is typed again, a character at a time.
void MoveRight() {
    const std::string& previous = history.lines.front();
    // If the last line was "map e1m1" and "map" has been typed, this adds the blank, then "e" and
    // so on.
    if (line.cursor == line.text.size() && line.cursor < previous.size()) line.text += previous[line.cursor];
    line.cursor = std::min(line.cursor + 1, line.text.size());
}

void TypeCharacter(char c) {
    if (line.cursor >= kMaxLength) return;
    // At the end of the text there is nothing to replace, so the character is appended in either
    // mode.
    line.text.replace(line.cursor++, line.insert ? 0 : 1, 1, c);
    // Inserting into a full line pushes its last character out. The cursor was below the limit
    // before, so it is still within the text.
    if (line.text.size() > kMaxLength) line.text.pop_back();
}

// A console 240 pixels high, with glyphs of 8, scrolls by 240 / 16 = 15 rows.
int HalfAPage() { return ToInt(scr.console_height) / (2 * kGlyphSize); }
// The furthest scroll still leaves a screenful to see: 1000 lines on a screen of 60 rows give 1000
// - 60 - 1 = 939.
int OldestPage() { return Con_TotalLines() - vid.height / kGlyphSize - 1; }

}  // namespace

const EditLine& Key_EditLine() { return line; }

void Key_ClearEditLine() { SetText(""); }

void Key_Console(int key, bool ctrl) {
    // This has to come before the test for printable keys, which would type the letter.
    if (ctrl && (key == 'v' || key == 'V')) return Paste();
    if (IsPrintableKey(key)) return TypeCharacter(static_cast<char>(key));
    switch (key) {
        case kKeyEnter: Submit(); break;
        case kKeyTab: Complete(); break;
        case kKeyBackspace:
            if (line.cursor > 0) line.text.erase(--line.cursor, 1);
            break;
        // At the end of the text this erases nothing. The cursor is never beyond the end, where
        // erase would throw.
        case kKeyDel: line.text.erase(line.cursor, 1); break;
        case kKeyLeftArrow:
            if (line.cursor > 0) --line.cursor;
            break;
        case kKeyRightArrow: MoveRight(); break;
        case kKeyUpArrow: RecallOlder(); break;
        case kKeyDownArrow: RecallNewer(); break;
        case kKeyIns: line.insert = !line.insert; break;
        case kKeyPgUp:
        case kKeyWheelUp: Con_SetBackScroll(std::min(Con_BackScroll() + HalfAPage(), OldestPage())); break;
        case kKeyPgDn:
        case kKeyWheelDown: Con_SetBackScroll(Con_BackScroll() - HalfAPage()); break;
        case kKeyHome: Con_SetBackScroll(OldestPage()); break;
        case kKeyEnd: Con_SetBackScroll(0); break;
        default: break;
    }
}
