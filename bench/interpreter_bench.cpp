// The interpreter, with every check on, against Lua on the same algorithms. Both sides are timed in processor time
// from the inside, so starting Lua is not counted, and both must arrive at the right answer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

#include "bench/core.h"
#include "bench/figures.h"
#include "core/text.h"
#include "kit/program/program.h"
#include "vm/builtins.h"

namespace {

using namespace kit::program;

// One argument and one answer serve both languages. Answers are compared with !=, so each must be
// a number that a float holds exactly: 500,000 and 75,025 are both whole and below 2^24.
struct Algorithm {
    void (*define)();  // Defines Float Work(Float).
    const char* lua;   // Defines work(n).
    float argument;
    float answer;
};

// Both algorithms give their body to this one name, each in a ProgramBuilder of its own, and fib
// calls it from within its own definition.
const Function<Float(Float)> Work{"Work"};

const Algorithm kLoop{
    .define =
        [] {
            Define(Work, [](Float n) {
                Float i, sum;
                While([&] { return i < n; },
                      [&] {
                          // Halves are exact in a float at this size, so a million additions give
                          // 500,000 without rounding.
                          sum += 0.5;
                          i += 1;
                      });
                return sum;
            });
        },
    .lua =
        "local function work(n) local i, sum, n = 0.0, 0.0, n + 0.0 while i < n do sum = sum + 0.5 i = i + 1.0 end "
        "return sum end",
    .argument = 1'000'000,
    .answer = 500'000,
};

const Algorithm kFib{
    .define =
        [] {
            Define(Work, [](Float n) {
                // Values below 2 end the recursion. Work(25) makes 242,785 calls, counting itself,
                // so this algorithm mostly weighs the cost of calling.
                If(n < 2, [&] { Return(n); });
                return Work(n - 1) + Work(n - 2);
            });
        },
    .lua = "local function work(n) if n < 2 then return n end return work(n - 1) + work(n - 2) end",
    .argument = 25,
    .answer = 75'025,
};

void Interpreter(benchmark::State& state, const Algorithm& algorithm) {
    ProgramBuilder program;
    algorithm.define();
    StartCore().Write("kestrune/bench.dat", program.Build());
    PR_LoadProgset("bench.dat", pr_fx);
    const func_t work = PR_FindFunctionByName("Work");

    for (auto _ : state) {
        const std::clock_t start = std::clock();
        PR_SetParm(0, algorithm.argument);
        PR_ExecuteProgram(work);
        state.SetIterationTime(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    // Reads the result of the last iteration, so it has to come before the progset is unloaded.
    if (PR_Result<float>() != algorithm.answer) state.SkipWithError("wrong answer");
    PR_UnloadProgset(pr_fx);
}

void Lua(benchmark::State& state, const Algorithm& algorithm) {
    // The first call warms it up. The argument is an integer, for which Lua has its quickest instructions.
    const std::string command = COM_TempPrintf(
        "lua5.4 -e '%s local n = %.0f work(n) local start = os.clock() print(work(n), os.clock() - start)'",
        algorithm.lua, algorithm.argument);
    for (auto _ : state) {
        float answer = 0;
        double seconds = 0;
        if (FILE* output = popen(command.c_str(), "r")) {
            // Zero is neither algorithm's answer, so a missing lua5.4, a script error or short
            // output all end in the error below.
            if (std::fscanf(output, "%f %lf", &answer, &seconds) != 2) answer = 0;
            pclose(output);
        }
        if (answer != algorithm.answer) {
            state.SkipWithError("lua5.4 did not give the answer");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void Briefly(benchmark::internal::Benchmark* timed) {
    // Iterations report their own seconds through SetIterationTime, hence the manual time. Five
    // repetitions of five iterations make 25 timed runs, and the table shows the mean of the
    // fastest repetition.
    timed->UseManualTime()->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond);
}

// The second argument becomes part of the name, as in Interpreter/loop, by which the rows below
// find the result.
BENCHMARK_CAPTURE(Interpreter, loop, kLoop)->Apply(Briefly);
BENCHMARK_CAPTURE(Lua, loop, kLoop)->Apply(Briefly);
BENCHMARK_CAPTURE(Interpreter, fib, kFib)->Apply(Briefly);
BENCHMARK_CAPTURE(Lua, fib, kFib)->Apply(Briefly);

const Figure kLoopRow({.title = "Game logic: a million turns of a loop",
                       .benchmark = "Interpreter/loop",
                       .reference_title = "Lua 5.4",
                       .reference = "Lua/loop",
                       .goal = AtMost(1)});
const Figure kFibRow({.title = "Game logic: fib(25), recursively",
                      .benchmark = "Interpreter/fib",
                      .reference_title = "Lua 5.4",
                      .reference = "Lua/fib",
                      .goal = AtMost(1)});

}  // namespace
