// The clock, the machine's memory and the signals that ask the program to end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Seconds on a monotonic clock that never runs backward.
double Sys_Seconds();

namespace platform {

// Makes the clock read this value now.
void SetClock(double seconds);

// Returns early when a signal arrives.
void Sleep(double seconds);

struct PhysicalMemory {
    int64_t total = 0;
    int64_t available = 0;
};
PhysicalMemory QueryMemory();

std::optional<std::string> CurrentDirectory();

// From here on SIGINT, SIGTERM and SIGHUP only raise QuitSignalled(), and a closed pipe or a file-size limit fails the
// write instead of ending the process.
void CatchSignals();
bool QuitSignalled();

}  // namespace platform
