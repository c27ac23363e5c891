/*
 * Keeps a settable clock and a quit flag in one static state, next to thin wrappers over system
 * calls. The clock adds the time elapsed since it was last set to the value it was given then.
 * Signal handlers do nothing but raise the flag, and the program finds it by polling
 * QuitSignalled().
 */
#include "platform/system.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;

struct {
    Clock::time_point set_at = Clock::now();
    double set_to = 0;
    // Written inside a signal handler, hence atomic.
    std::atomic<bool> quit_signalled = false;
} state;

}  // namespace

double Sys_Seconds() { return state.set_to + std::chrono::duration<double>(Clock::now() - state.set_at).count(); }

namespace platform {

void SetClock(double seconds) {
    state.set_at = Clock::now();
    state.set_to = seconds;
}

void Sleep(double seconds) {
    constexpr double kLongest = 3600;
    // Put this way round, the test also turns away NaN.
    if (!(seconds > 0)) return;
    // The cap keeps the conversion within 64 bits, and the added nanosecond keeps a tiny positive
    // time from becoming zero: 0.0015 seconds gives 1500001.
    const auto nanoseconds = static_cast<int64_t>(std::min(seconds, kLongest) * 1e9) + 1;
    const timespec span{.tv_sec = nanoseconds / 1'000'000'000, .tv_nsec = nanoseconds % 1'000'000'000};
    nanosleep(&span, nullptr);
}

PhysicalMemory QueryMemory() {
    const int64_t page = sysconf(_SC_PAGESIZE);
    return {.total = page * sysconf(_SC_PHYS_PAGES), .available = page * sysconf(_SC_AVPHYS_PAGES)};
}

std::optional<std::string> CurrentDirectory() {
    char path[PATH_MAX];
    if (!getcwd(path, sizeof path)) return std::nullopt;
    return path;
}

void CatchSignals() {
    struct sigaction quit = {};
    quit.sa_handler = [](int) { state.quit_signalled = true; };
    // Interrupted reads and writes resume by themselves, while nanosleep and poll still return
    // early.
    quit.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        // A server started with nohup is meant to outlive its terminal.
        if (number == SIGHUP && std::signal(SIGHUP, SIG_IGN) == SIG_IGN) continue;
        sigaction(number, &quit, nullptr);
    }

    // SIGTTIN would stop a server that a shell runs in the background at its first look at the keyboard.
    for (const int number : {SIGPIPE, SIGXFSZ, SIGTTIN}) std::signal(number, SIG_IGN);
}

bool QuitSignalled() { return state.quit_signalled; }

}  // namespace platform
