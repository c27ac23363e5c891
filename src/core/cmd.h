// Console commands: the buffer through which all command text runs, the registry, and the line being executed.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text that does not fit is dropped whole, with a console line.
void Cbuf_AddText(std::string_view text);
void Cbuf_InsertText(std::string_view text);

// Adds a line of its own: it ends the pending text's last line if that has no end yet, and ends where the text ends,
// even if it leaves a quote open.
void Cbuf_AddLine(std::string_view line);

// Inserts the text of an alias, unless that keeps calling itself without a "wait".
void Cbuf_Expand(std::string_view name, std::string_view text);

// The same for a file, whose last line ends with it.
void Cbuf_InsertScript(std::string_view name, std::string_view text);

// Runs lines until the buffer is empty or one of them says "wait".
void Cbuf_Execute();

// For game logic, in the middle of a frame: runs the buffer, adds the text and runs it again. A line that begins with
// one of the `held` commands stays in the buffer, with all that follows it. A call from inside another only adds.
void Cbuf_ExecuteNow(std::string_view text, std::span<const std::string_view> held);

// Ends this frame's run after the current line, and lets one line run in each of the next `frames` - 1.
void Cbuf_Wait(int frames);

inline constexpr char kStartupScript[] = "zarnu.rc";
inline constexpr char kConfigFile[] = "config.cfg";

// Whether start-up has got past the player's settings. Until then, writing them would replace them with defaults.
bool Cbuf_SettingsHaveRun();

enum class CommandSource { Client, Local };

// Where the line being executed came from.
extern CommandSource cmd_source;

// A command without a handler is sent to the server.
using CommandHandler = void (*)();

struct cmd_t {
    std::string_view name;
    CommandHandler handler = nullptr;
};

// Registers core's own commands.
void Cmd_Init();

// Only during start-up. The names are copied.
void Cmd_AddCommand(std::string_view name, CommandHandler handler);
void Cmd_AddCommands(std::initializer_list<cmd_t> commands);
bool Cmd_Exists(std::string_view name);

// Runs one line as a command, an alias or a variable. A line from a client reaches commands only.
void Cmd_ExecuteLine(std::string_view line, CommandSource source);

// The arguments of the current line; argument 0 is its name. They last until the next line is tokenised, so a handler
// that runs other commands or game logic copies what it needs first.
void Cmd_TokenizeString(std::string_view line);
int Cmd_Argc();
const std::string& Cmd_Argv(int index);  // Empty when there is none.
const std::string& Cmd_Args();           // The line from its second token on, quotes and all.

// Forwards the current line.
void Cmd_SendToServer();

// For completion: the names that begin with the prefix, newest first; none for an empty prefix.
std::vector<std::string> Cmd_Matches(std::string_view prefix);
std::vector<std::string> Cmd_AliasMatches(std::string_view prefix);

// Prints names in columns that fit the console.
void Cmd_ListMatches(const std::vector<std::string>& names);
