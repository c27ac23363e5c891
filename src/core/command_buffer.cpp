// The command buffer: pending text, cut into lines and run once a frame.
#include <algorithm>
#include <optional>
#include <ranges>

#include "core/alias.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/guards.h"
#include "core/text.h"

namespace {

constexpr size_t kCapacity = 32768;
constexpr size_t kMaxLineLength = 1023;
constexpr int kMaxLinesPerFrame = 100000;

// Ends a line even inside quotes. No text from outside holds one.
constexpr char kHardLineEnd = '\0';

// A place in the pending text, counted from its end, since text comes and goes at the front.
using Mark = size_t;

// An alias or a script whose lines are running.
struct Expansion {
    std::string name;
    std::string text;
    uint64_t aliases_version;  // When it began.
    Mark end;
    bool entered = false;  // Whether a line of it has been taken.
};

struct {
    std::string text;
    int waits = 0;
    std::vector<Expansion> expansions;  // Since the last wait, outermost first.
    std::optional<Mark> settings_end;
    bool settings_have_run = false;
    bool running_now = false;  // Inside Cbuf_ExecuteNow, and whether that has been called again since.
    bool reentered = false;
} buffer;

bool HasRoomFor(std::string_view text) {
    if (buffer.text.size() + text.size() < kCapacity) return true;
    Con_Printf("Cbuf_AddText: overflow\n");
    return false;
}

// Up to the character that ends the first line, or the whole text when none does. The first kind of quote in a line is
// the only one that counts in it.
size_t LineLength(std::string_view text) {
    char quote = 0;
    bool quoted = false;
    size_t length = 0;
    for (; length < text.size(); ++length) {
        const char c = text[length];
        if (c == kHardLineEnd || (!quoted && (c == ';' || c == '\n'))) break;
        if (!quote && (c == '"' || c == '\'')) quote = c;
        if (c == quote) quoted = !quoted;
    }
    return length;
}

// A newline inside quotes goes on with the line as a blank.
std::string TakeLine() {
    const size_t length = LineLength(buffer.text);
    std::replace(buffer.text.begin(), buffer.text.begin() + static_cast<ptrdiff_t>(length), '\n', ' ');
    std::string line = buffer.text.substr(0, std::min(length, kMaxLineLength));
    buffer.text.erase(0, length + 1);
    return line;
}

// Whether the last pending line has no end yet, so that it would run on into the next text added.
bool EndsInsideALine() {
    std::string_view rest = buffer.text;
    while (!rest.empty()) {
        const size_t length = LineLength(rest);
        if (length == rest.size()) return true;
        rest.remove_prefix(length + 1);
    }
    return false;
}

bool HasReached(Mark mark) { return buffer.text.size() <= mark; }

// Between lines only: a call in an alias's last line is still a call from inside that alias.
void CloseFinishedExpansions() {
    while (!buffer.expansions.empty() && HasReached(buffer.expansions.back().end)) buffer.expansions.pop_back();
    if (buffer.settings_end && HasReached(*buffer.settings_end)) buffer.settings_have_run = true;
}

// Throws away what is left of an expansion. Whatever called it goes on.
void Abandon(const Expansion& runaway) {
    Con_Printf("\"%s\" stopped: it does not end and never waits\n", runaway.name.c_str());
    if (!HasReached(runaway.end)) buffer.text.erase(0, buffer.text.size() - runaway.end);
}

// The running expansion that this one would repeat: the same text, entered from inside itself while the same aliases
// are defined, does the same again for ever. Those that began before an alias changed are not looked at.
const Expansion* Repeated(std::string_view name, std::string_view text) {
    const uint64_t version = Cmd_AliasesVersion();
    for (const Expansion& open : std::views::reverse(buffer.expansions)) {
        if (open.aliases_version != version) break;
        if (open.entered && open.name == name && open.text == text) return &open;
    }
    return nullptr;
}

bool BeginsWithOneOf(std::string_view line, std::span<const std::string_view> commands) {
    const std::string_view first = COM_ParseToken(line).value_or("");
    return std::any_of(commands.begin(), commands.end(), [&](auto command) { return EqualsNoCase(first, command); });
}

// A command that keeps adding itself through game logic ends a nested run, and is left to the frame's own limit.
void RunLines(std::span<const std::string_view> held) {
    buffer.expansions.clear();
    for (int lines = 0; !buffer.text.empty() && !buffer.reentered; ++lines) {
        if (lines == kMaxLinesPerFrame) {
            if (!buffer.expansions.empty()) Abandon(buffer.expansions.front());
            return;
        }
        CloseFinishedExpansions();
        const std::string line = TakeLine();
        if (!buffer.expansions.empty()) buffer.expansions.back().entered = true;
        if (BeginsWithOneOf(line, held)) {
            buffer.text.insert(0, line + kHardLineEnd);
            return;
        }
        Cmd_ExecuteLine(line, CommandSource::Local);
        if (buffer.waits > 0) {
            --buffer.waits;
            return;
        }
    }
    CloseFinishedExpansions();
}

}  // namespace

void Cbuf_AddText(std::string_view text) {
    if (!HasRoomFor(text)) return;
    buffer.text += text;
    for (Expansion& expansion : buffer.expansions) expansion.end += text.size();
    if (buffer.settings_end) *buffer.settings_end += text.size();
}

// What a server leaves unended, an open quote above all, must not take in the line that the player types next.
void Cbuf_AddLine(std::string_view line) {
    const std::string_view start = EndsInsideALine() ? std::string_view(&kHardLineEnd, 1) : "";
    Cbuf_AddText(std::string(start) + std::string(line) + kHardLineEnd);
}

void Cbuf_InsertText(std::string_view text) {
    if (HasRoomFor(text)) buffer.text.insert(0, text);
}

void Cbuf_Expand(std::string_view name, std::string_view text) {
    if (const Expansion* runaway = Repeated(name, text)) return Abandon(*runaway);
    buffer.expansions.push_back({.name = std::string(name),
                                 .text = std::string(text),
                                 .aliases_version = Cmd_AliasesVersion(),
                                 .end = buffer.text.size()});
    Cbuf_InsertText(text);
}

void Cbuf_InsertScript(std::string_view name, std::string_view text) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    const std::string script = std::string(text) + kHardLineEnd;

    // A config.cfg that is too long to run must not be replaced by the defaults.
    if (name == kStartupScript || name == kConfigFile) {
        buffer.settings_end = buffer.text.size();
        if (buffer.text.size() + script.size() >= kCapacity) buffer.settings_end.reset();
    }
    Cbuf_Expand(name, script);
}

void Cbuf_Execute() { RunLines({}); }

void Cbuf_ExecuteNow(std::string_view text, std::span<const std::string_view> held) {
    if (buffer.running_now) {
        buffer.reentered = true;
        return Cbuf_AddText(text);
    }
    const ScopedValue running(buffer.running_now, true);
    const ScopedValue reentered(buffer.reentered, false);
    const ScopedValue source(cmd_source, cmd_source);
    RunLines(held);
    Cbuf_AddText(text);
    RunLines(held);
}

void Cbuf_Wait(int frames) { buffer.waits = std::max(frames, 1); }

bool Cbuf_SettingsHaveRun() {
    return buffer.settings_have_run || (buffer.settings_end && HasReached(*buffer.settings_end));
}
