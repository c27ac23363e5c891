// The dedicated server's text console: standard input and output, on a terminal or on pipes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Writes to the dedicated console at once; does nothing unless that is open. Control bytes never get through.
[[gnu::format(printf, 1, 2)]] void Sys_Printf(const char* format, ...);

// The next whole line that was typed, without its line end. Never waits.
std::optional<std::string> Sys_ReadConsoleLine();

namespace platform {

void OpenTerminal();
bool TerminalIsOpen();

// Sys_Printf for a text that needs no formatting.
void PrintToTerminal(std::string_view text);
void PrintToStandardError(std::string_view text);

// Whether a person sits at standard input.
bool TerminalIsInteractive();
void WaitForEnter(double seconds);

// A copy of the output as a screen of fixed width, and a second way in, for a parent process. Any thread may call
// these.
inline constexpr int kScreenColumns = 80;
void TypeAtTerminal(std::string_view text);
std::optional<std::string> ReadScreenLines(int first, int last);
int ScreenHeight();
bool SetScreenHeight(int lines);

}  // namespace platform
