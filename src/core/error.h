// The ways out of a frame. Each throws; the host's frame and main catch, report and recover.
#pragma once

#include <stdexcept>

// Ends the program with exit code 1.
struct FatalError : std::runtime_error {
    using runtime_error::runtime_error;
};

// Ends the current game and returns to the console.
struct HostError : std::runtime_error {
    using runtime_error::runtime_error;
};

// The orderly end of a game; a demo loop goes on.
struct GameEnded : std::runtime_error {
    using runtime_error::runtime_error;
};

// Ends the program with exit code 0.
struct QuitRequest {};

[[noreturn, gnu::cold, gnu::format(printf, 1, 2)]] void Sys_Error(const char* format, ...);
[[noreturn, gnu::cold, gnu::format(printf, 1, 2)]] void Host_Error(const char* format, ...);
[[noreturn, gnu::cold, gnu::format(printf, 1, 2)]] void Host_EndGame(const char* format, ...);
[[noreturn]] void Sys_Quit();
