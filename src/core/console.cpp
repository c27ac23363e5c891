/*
 * Passes printed text to the terminal, to a log file while logging is on, and into a ring of
 * fixed-width rows cut from one character buffer. Rows carry running numbers that are mapped to
 * storage modulo the row count, so new rows overwrite the oldest. Con_Init has to run before the
 * ring takes text; until then the empty buffer keeps prints out of it. Changing the width cuts the
 * same buffer anew and renumbers the rows.
 */
#include "core/console.h"

#include <algorithm>
#include <array>

#include "core/args.h"
#include "core/cmd.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "core/memory.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/format.h"
#include "platform/terminal.h"

cvar_t con_notifytime{"con_notifytime", "3"};

namespace {

constexpr int kRingSize = 65535;
constexpr int kWidthWithoutVideo = 78;
constexpr int kGlyphWidth = 8;
constexpr int kLastDumpNumber = 9998;

struct console_t {
    std::span<char> text;  // Empty until the console can take text.
    int line_width = kWidthWithoutVideo;
    int current = kRingSize / kWidthWithoutVideo - 1;
    int x = 0;
    int back_scroll = 0;
    bool carriage_return = false;                    // The next character rewrites the current row.
    std::array<double, kNotifyRows> notify_times{};  // When each of the last rows was begun; 0 for never.
    bool debug_log = false;
} con;

// The second remainder brings a negative row into range. At 78 columns there are 840 rows, so row
// -1 lands on row 839 and row 840 on row 0; the last 15 characters stay unused.
std::span<char> RingRow(int row) {
    const int total = Con_TotalLines();
    return con.text.subspan((row % total + total) % total * con.line_width, con.line_width);
}

void Blank(std::span<char> text) { std::fill(text.begin(), text.end(), ' '); }

void BeginRow() {
    // Scrolling back one row more keeps the reader on the same text while new rows arrive, up to
    // the ring's limit.
    if (con.back_scroll > 0) Con_SetBackScroll(con.back_scroll + 1);
    ++con.current;
    Blank(RingRow(con.current));
    con.notify_times[con.current % kNotifyRows] = realtime;
}

// A word that could fill a row of its own is broken wherever the row ends.
bool WordNeedsNewRow(std::string_view text) {
    text = text.substr(0, con.line_width);
    const auto length = std::find_if(text.begin(), text.end(), IsSeparator) - text.begin();
    // At 78 columns, a five-letter word at column 75 would need 80 and starts a new row; at column
    // 73 it just fits.
    return length < con.line_width && con.x + length > con.line_width;
}

void PrintToRing(std::string_view text) {
    const bool highlighted = text.starts_with(kChatMarker) || text.starts_with(kHighlightMarker);
    if (text.starts_with(kChatMarker)) core_hooks.local_sound("misc/talk.wav");
    if (highlighted) text.remove_prefix(1);

    for (; !text.empty(); text.remove_prefix(1)) {
        if (WordNeedsNewRow(text)) con.x = 0;
        // BeginRow undoes this step back, since a carriage return also left x at 0. The old row
        // thus stays visible until the first character of its replacement.
        if (con.carriage_return) --con.current;
        if (con.x == 0) BeginRow();

        const char c = text[0];
        con.carriage_return = c == '\r';
        if (c == '\n' || c == '\r') {
            con.x = 0;
        } else {
            RingRow(con.current)[con.x] = static_cast<char>(highlighted ? c | kHighlightBit : c);
            con.x = (con.x + 1) % con.line_width;
        }
    }
}

// Opened for each print, so that the log is whole however the program ends.
void AppendToDebugLog(std::string_view text) {
    if (auto log = platform::OpenLogForAppending("kestrune_debug.log")) static_cast<void>(log->Write(AsBytes(text)));
}

std::string PlainText() {
    std::string plain;
    for (int row = con.current - Con_TotalLines() + 1; row <= con.current; ++row) {
        std::string line(Con_Row(row));
        for (char& c : line) c = static_cast<char>(c & ~kHighlightBit);
        // For a blank row the search gives npos, and adding 1 wraps that to 0, leaving an empty
        // line.
        line.resize(line.find_last_not_of(' ') + 1);
        if (!line.empty() || !plain.empty()) plain += line + '\n';
    }
    return plain;
}

void Con_Dump_f() {
    std::string path;
    for (int number = 0; number <= kLastDumpNumber; ++number) {
        path = COM_TempPrintf("%s/condump%5.5d.txt", com_gamedir.c_str(), number);
        if (!platform::PathExists(path)) break;
    }
    if (!COM_WriteFileFullPath(path, AsBytes(PlainText()))) return Con_Printf("ERROR: couldn't open file.\n");
    Con_Printf("Dumped console text to %s.\n", path.c_str());
}

void Con_Clear_f() { Blank(con.text); }

void Con_Debug_f() {
    con.debug_log = !con.debug_log;
    Con_Print(con.debug_log ? "Debug log on.\n" : "Debug log off.\n");
}

}  // namespace

void Con_Print(std::string_view text) {
    platform::PrintToTerminal(text);
    if (con.debug_log) AppendToDebugLog(text);
    // An open terminal takes the place of the ring, so no row is begun and no talk sound plays.
    if (!con.text.empty() && !platform::TerminalIsOpen()) PrintToRing(text);
}

void Con_Printf(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    Con_Print(text);
}

void Con_DevPrintf(const char* format, ...) {
    if (!developer.on()) return;
    FORMAT_ARGUMENTS(text, format);
    Con_Print(text);
}

void Con_Init() {
    con = {.debug_log = COM_CheckParm("-condebug") != 0};
    con.text = Hunk_AllocArray<char>(kRingSize, "context");
    Blank(con.text);
    Con_Printf("Console initialized.\n");

    Cvar_RegisterVariable(con_notifytime);
    Cmd_AddCommands({{"clear", Con_Clear_f}, {"condump", Con_Dump_f}, {"condebug", Con_Debug_f}});
}

void Con_CheckResize(int screen_width) {
    // A 640-pixel screen gives 78 columns. The upper limit leaves room for at least kNotifyRows
    // rows, and a screen too narrow for one column falls back to the default width.
    int width = std::min(screen_width / kGlyphWidth - 2, kRingSize / kNotifyRows);
    if (width < 1) width = kWidthWithoutVideo;
    if (width == con.line_width) return;

    // Rows are cut or padded, not wrapped again.
    std::vector<std::string> newest_first;
    // The rows are copied out first, because the new width cuts the same characters into different
    // rows.
    const int kept = std::min(Con_TotalLines(), kRingSize / width);
    newest_first.reserve(kept);
    for (int age = 0; age < kept; ++age) newest_first.emplace_back(Con_Row(con.current - age));

    Blank(con.text);
    con.line_width = width;
    con.current = Con_TotalLines() - 1;
    con.back_scroll = 0;
    if (con.x >= width) con.x = 0;
    for (int age = 0; age < kept; ++age) newest_first[age].copy(RingRow(con.current - age).data(), width);
    // Times are filed by row number, and the rows have just been given new ones.
    Con_ClearNotify();
}

int Con_LineWidth() { return con.line_width; }
int Con_TotalLines() { return kRingSize / con.line_width; }
int Con_CurrentRow() { return con.current; }

std::string_view Con_Row(int row) { return {RingRow(row).data(), static_cast<size_t>(con.line_width)}; }

bool Con_RowIsFresh(int row) {
    // Rows eight apart share a time slot, 840 and 832 for example, so an older row would otherwise
    // pass with a newer one's time.
    if (row < 0 || row > con.current || row <= con.current - kNotifyRows) return false;
    const double begun = con.notify_times[row % kNotifyRows];
    return begun != 0 && realtime - begun <= con_notifytime.value;
}

void Con_ClearNotify() { con.notify_times = {}; }

int Con_BackScroll() { return con.back_scroll; }
void Con_SetBackScroll(int rows) { con.back_scroll = std::clamp(rows, 0, Con_TotalLines() - 1); }

std::string Con_Rule(size_t length) { return '\x1d' + std::string(length, '\x1e') + '\x1f'; }
