/*
 * Gathers console input from two sources, the keyboard and a parent process, and keeps a copy of
 * the output as a small screen. Typed characters pass through a line editor for each source, and
 * finished lines are handed out one at a time, the keyboard's first. Output is stripped of control
 * bytes, written to standard output and then added to the screen. One mutex guards the screen and
 * the parent's editor, which other threads may reach; the keyboard's editor is used without it.
 */
#include "platform/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <deque>
#include <mutex>

#include "platform/format.h"
#include "platform/system.h"

namespace {

constexpr size_t kMaxLineLength = 255;
constexpr int kDefaultScreenHeight = 25;
constexpr int kMaxScreenHeight = 200;

// Turns typed characters into lines.
class LineEditor {
public:
    void Type(char c) {
        if (c == '\n' || c == '\r') {
            // Empty lines are dropped, so a "\r\n" pair ends one line and not two.
            if (!line_.empty()) finished_.push_back(std::move(line_));
            // A string that has been moved from has no guaranteed content, so it is emptied
            // explicitly.
            line_.clear();
        } else if (line_.size() > kMaxLineLength) {
            // The line stops growing at 256 characters, and from there even a backspace is ignored
            // until the line ends. Sys_ReadConsoleLine then recognises it by its length.
            return;  // One character too many is enough to have the line refused.
        } else if (c == '\b') {
            if (!line_.empty()) line_.pop_back();
        } else if (static_cast<signed char>(c) >= ' ') {
            line_ += c;
        }
    }

    bool HasLine() const { return !finished_.empty(); }

    // Call only when HasLine() is true; the front of an empty queue is undefined.
    std::string TakeLine() {
        std::string line = std::move(finished_.front());
        finished_.pop_front();
        return line;
    }

private:
    std::string line_;
    std::deque<std::string> finished_;
};

// The most recent output, as rows of a screen that scrolls once it is full.
class Screen {
public:
    void Print(std::string_view text) {
        for (const char c : text) {
            // A full row wraps only when another character follows, so 80 characters and a line
            // end fill one row, and 81 characters take two.
            if (c == '\n' || rows_.back().size() == platform::kScreenColumns) NewRow();
            if (c != '\n') rows_.back() += c == '\t' ? ' ' : c;
        }
    }

    std::string PaddedRow(size_t number) const {
        // Rows that nothing has been printed to yet come out blank, so each row has the full
        // width.
        std::string row = number < rows_.size() ? rows_[number] : "";
        row.resize(platform::kScreenColumns, ' ');
        return row;
    }

    int height() const { return height_; }

    void SetHeight(int height) {
        height_ = height;
        Scroll();
    }

private:
    void NewRow() {
        rows_.emplace_back();
        Scroll();
    }

    void Scroll() {
        while (std::ssize(rows_) > height_) rows_.pop_front();
    }

    // There is always a last row for Print to append to: the queue starts with one, and
    // SetScreenHeight refuses heights below 1.
    std::deque<std::string> rows_{1};
    int height_ = kDefaultScreenHeight;
};

struct {
    std::atomic<bool> open = false;
    bool input_ended = false;
    LineEditor keyboard;

    std::mutex mutex;  // Guards what the parent's thread shares.
    LineEditor parent;
    Screen screen;
} terminal;

// Players choose much of what is printed, so nothing that a terminal would obey gets through. The high bit only
// highlights a character in the game's font.
std::string Printable(std::string_view text) {
    std::string printable;
    for (const char raw : text) {
        const char c = static_cast<char>(raw & 0x7f);
        // The line end and tab are tested on the raw byte, so 0x8a does not turn into a line end,
        // while 0xc1 becomes 'A'.
        if (raw == '\n' || raw == '\t' || (c >= ' ' && c <= '~')) printable += c;
    }
    return printable;
}

bool WaitUntilReady(int descriptor, short events, int milliseconds) {
    pollfd wanted{.fd = descriptor, .events = events};
    // An error or an interrupted wait counts as not ready.
    return poll(&wanted, 1, milliseconds) > 0;
}

void WriteAll(int descriptor, std::string_view text) {
    // A write may take only part of the text. If a non-blocking output is full, this waits for
    // room without a time limit; other errors drop the rest.
    while (!text.empty()) {
        const ssize_t count = write(descriptor, text.data(), text.size());
        if (count >= 0) {
            text.remove_prefix(count);
        } else if (errno != EAGAIN || !WaitUntilReady(descriptor, POLLOUT, -1)) {
            return;
        }
    }
}

void ReadKeyboard() {
    // The zero wait keeps the read below from blocking when nothing has been typed.
    if (terminal.input_ended || !WaitUntilReady(STDIN_FILENO, POLLIN, 0)) return;

    char typed[512];
    const ssize_t count = read(STDIN_FILENO, typed, sizeof typed);
    for (ssize_t i = 0; i < count; ++i) terminal.keyboard.Type(typed[i]);
    if (count == 0) {
        // Ends a last line that came without a line end, so that it is not lost.
        terminal.keyboard.Type('\n');
        terminal.input_ended = !isatty(STDIN_FILENO);  // A terminal goes on after Ctrl-D.
    }
}

std::optional<std::string> NextTypedLine() {
    // Runs before the lock is taken, as the keyboard's editor is not shared.
    if (!terminal.keyboard.HasLine()) ReadKeyboard();

    const std::lock_guard lock(terminal.mutex);
    LineEditor& source = terminal.keyboard.HasLine() ? terminal.keyboard : terminal.parent;
    if (!source.HasLine()) return std::nullopt;
    std::string line = source.TakeLine();
    // The line is added to the screen alone, not to standard output, so the parent sees what was
    // entered.
    terminal.screen.Print(Printable(line) + '\n');
    return line;
}

}  // namespace

void Sys_Printf(const char* format, ...) {
    if (!terminal.open) return;
    FORMAT_ARGUMENTS(text, format);
    platform::PrintToTerminal(text);
}

std::optional<std::string> Sys_ReadConsoleLine() {
    if (!terminal.open) return std::nullopt;
    // Overlong lines are reported and skipped until a usable one turns up. NextTypedLine has
    // released the mutex by then, which matters because Sys_Printf locks it too.
    while (std::optional<std::string> line = NextTypedLine()) {
        if (line->size() <= kMaxLineLength) return line;
        Sys_Printf("Line ignored: longer than %zu characters\n", kMaxLineLength);
    }
    return std::nullopt;
}

namespace platform {

void OpenTerminal() { terminal.open = true; }

bool TerminalIsOpen() { return terminal.open; }

void PrintToTerminal(std::string_view text) {
    if (!terminal.open) return;
    const std::string printable = Printable(text);
    // Written before locking, so a stalled output does not hold up the parent's thread.
    WriteAll(STDOUT_FILENO, printable);

    const std::lock_guard lock(terminal.mutex);
    terminal.screen.Print(printable);
}

void PrintToStandardError(std::string_view text) { WriteAll(STDERR_FILENO, Printable(text)); }

bool TerminalIsInteractive() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

void WaitForEnter(double seconds) {
    constexpr int kStepMilliseconds = 100;
    const double deadline = Sys_Seconds() + seconds;
    // Waits in steps of a tenth of a second, so a quit signal is noticed soon even when nothing is
    // typed.
    while (Sys_Seconds() < deadline && !QuitSignalled()) {
        if (!WaitUntilReady(STDIN_FILENO, POLLIN, kStepMilliseconds)) continue;
        char c = 0;
        // The end of input counts as Enter; other characters are swallowed.
        if (read(STDIN_FILENO, &c, 1) != 1 || c == '\n') return;
    }
}

void TypeAtTerminal(std::string_view text) {
    const std::lock_guard lock(terminal.mutex);
    // An unfinished line stays in the editor, so the parent may send one in pieces.
    for (const char c : text) terminal.parent.Type(c);
}

std::optional<std::string> ReadScreenLines(int first, int last) {
    const std::lock_guard lock(terminal.mutex);
    if (first < 0 || first > last || first >= terminal.screen.height()) return std::nullopt;

    std::string text;
    // Only the start must lie on the screen. At height 25, rows 20 to 30 give rows 20 to 24, which
    // is 400 characters without line ends.
    last = std::min(last, terminal.screen.height() - 1);
    for (int row = first; row <= last; ++row) text += terminal.screen.PaddedRow(row);
    return text;
}

int ScreenHeight() {
    const std::lock_guard lock(terminal.mutex);
    return terminal.screen.height();
}

bool SetScreenHeight(int lines) {
    if (lines < 1) return false;
    const std::lock_guard lock(terminal.mutex);
    // A height above 200 is cut to 200 and still reported as success.
    terminal.screen.SetHeight(std::min(lines, kMaxScreenHeight));
    return true;
}

}  // namespace platform
