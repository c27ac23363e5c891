// The real executable as a whole: how soon it draws, and what it costs while it has nothing to do.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

#include "bench/figures.h"
#include "platform/system.h"
#include "tests/support/engine_process.h"
#include "tests/support/paths.h"

namespace {

// What both programs print once their first frame is on the screen.
constexpr const char* kDrawn = "first-frame-drawn";

// From the fork until the process says that it has drawn its first frame. What it does after that, such as closing
// its audio device, is not counted.
void TimeFirstFrame(benchmark::State& state, const std::vector<std::string>& arguments, const ProcessOptions& options) {
    const TempDir base;
    base.LinkSample();
    for (auto _ : state) {
        const double start = Sys_Seconds();
        EngineProcess process(base, arguments, options);
        const bool drawn = process.WaitFor(kDrawn);
        state.SetIterationTime(Sys_Seconds() - start);
        if (!drawn || process.Wait() != 0) return state.SkipWithError(process.errors().c_str());
    }
}

// The console's "wait" lets the first frame be drawn before the line is printed to the debug log.
void FirstFrame(benchmark::State& state) {
    TimeFirstFrame(state,
                   {"-condebug", "-width", "640", "-height", "480", "-ip", "127.0.0.1", "+toggleconsole", "+wait",
                    "+echo", kDrawn, "+quit"},
                   {});
}

void BareWindow(benchmark::State& state) {
    TimeFirstFrame(state, {}, {.program = EnginePath().substr(0, EnginePath().rfind('/')) + "/bench/bare_window"});
}

double ProcessorSeconds(pid_t process) {
    clockid_t clock;
    timespec used{};
    if (clock_getcpuclockid(process, &clock) == 0) clock_gettime(clock, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

double ResidentMegabytes(pid_t process) {
    double all_pages = 0;
    double resident_pages = 0;
    std::ifstream("/proc/" + std::to_string(process) + "/statm") >> all_pages >> resident_pages;
    return resident_pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void IdleServer(benchmark::State& state) {
    constexpr double kSeconds = 5;
    const TempDir base;
    base.LinkSample();
    EngineProcess server(base, {"-dedicated", "16", "-ip", "127.0.0.1", "-port", "0", "+map", "start"});
    if (server.Ask("status").find("start") == std::string::npos) return state.SkipWithError("no map is running");
    for (auto _ : state) {
        const double before = ProcessorSeconds(server.pid());
        platform::Sleep(kSeconds);
        state.counters["% of a core"] = (ProcessorSeconds(server.pid()) - before) / kSeconds * 100;
        state.counters["MB"] = ResidentMegabytes(server.pid());
    }
}

BENCHMARK(FirstFrame)->Iterations(1)->Repetitions(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareWindow)->Iterations(1)->Repetitions(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(IdleServer)->Iterations(1);

const Figure kRows[] = {
    Figure({.title = "Start to first frame",
            .benchmark = "FirstFrame",
            .reference_title = "A bare SDL window with GL",
            .reference = "BareWindow",
            .goal = AtMost(4)}),
    Figure({.title = "Idle dedicated server, processor",
            .benchmark = "IdleServer",
            .counter = "% of a core",
            .goal = AtMost(2)}),
    Figure(
        {.title = "Idle dedicated server, resident", .benchmark = "IdleServer", .counter = "MB", .goal = AtMost(40)}),
};

}  // namespace
