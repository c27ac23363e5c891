// Runs the benchmarks, whose progress goes to standard error, then prints the table of figures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

#include "bench/figures.h"
#include "core/text.h"

namespace {

// Figures are constructed in several files before main runs, in no fixed order between files. A
// static inside a function exists from its first use, so whichever Figure comes first finds a
// vector to add to.
std::vector<FigureRow>& Rows() {
    static std::vector<FigureRow> rows;
    return rows;
}

// Keeps the fastest repetition of each benchmark: whatever else the machine does can only slow one down.
class Recorder : public benchmark::ConsoleReporter {
public:
    Recorder() : ConsoleReporter(OO_None) { SetOutputStream(&std::cerr); }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            failed_ = failed_ || run.error_occurred;
            // With repetitions, the library also passes in aggregates such as the mean and the
            // median, which are not runs of their own and must not compete for the fastest.
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const benchmark::BenchmarkName& name = run.run_name;
            // The key leaves out the suffixes that the library adds for iterations, repetitions
            // and kind of time: arguments 16 and 1000 give ServerFrame/16/1000, as the rows spell
            // it.
            Run& best =
                best_.try_emplace(name.function_name + (name.args.empty() ? "" : "/") + name.args, run).first->second;
            if (Milliseconds(run) < Milliseconds(best)) best = run;
        }
    }

    // Empty when the benchmark has no run without an error, or when its run lacks the counter. A
    // counter comes from the repetition with the best time, even if another had a better count.
    std::optional<double> Value(const std::string& name, const std::string& counter) const {
        const auto run = best_.find(name);
        if (run == best_.end()) return std::nullopt;
        if (counter.empty()) return Milliseconds(run->second);
        const auto found = run->second.counters.find(counter);
        return found == run->second.counters.end() ? std::nullopt : std::optional(found->second.value);
    }

    bool failed() const { return failed_; }

private:
    static double Milliseconds(const Run& run) {
        // Seconds for all iterations become milliseconds for one: 5 iterations in 0.25 s give 50.
        return 1000 * run.real_accumulated_time / static_cast<double>(run.iterations);
    }

    std::map<std::string, Run> best_;
    bool failed_ = false;
};

void PrintLine(const std::string& title, const std::string& figure, const std::string& reference_title,
               const std::string& reference, const std::string& ratio, const std::string& goal) {
    std::printf("%-44s %16s  %-26s %16s %7s  %s\n", title.c_str(), figure.c_str(), reference_title.c_str(),
                reference.c_str(), ratio.c_str(), goal.c_str());
}

std::string Verdict(Goal goal, double value) {
    const bool met = goal.is_upper ? value <= goal.limit : value >= goal.limit;
    return COM_TempPrintf("%s %g: %s", goal.is_upper ? "at most" : "at least", goal.limit, met ? "met" : "MISSED");
}

void PrintRow(const FigureRow& row, const Recorder& results) {
    const std::optional<double> figure = results.Value(row.benchmark, row.counter);
    if (!figure) return;
    const std::optional<double> reference = results.Value(row.reference, row.counter);
    const auto with_unit = [&](double value) {
        return COM_TempPrintf("%.5g %s", value, row.counter.empty() ? "ms" : row.counter.c_str());
    };
    const double judged = reference ? *figure / *reference : *figure;
    // When the row names a reference, the goal limits the ratio: 6 ms against 2 ms is judged as 3.
    // If that reference did not run there is no ratio, so no verdict is printed.
    const bool can_judge = row.goal && (reference || row.reference.empty());
    PrintLine(row.title, with_unit(*figure), row.reference_title, reference ? with_unit(*reference) : "",
              reference ? COM_TempPrintf("%.3g", judged) : "", can_judge ? Verdict(*row.goal, judged) : "");
}

}  // namespace

Figure::Figure(FigureRow row) { Rows().push_back(std::move(row)); }

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Recorder results;
    benchmark::RunSpecifiedBenchmarks(&results);
    benchmark::Shutdown();

    std::printf("\n");
    PrintLine("", "figure", "held against", "reference", "ratio", "goal");
    for (const FigureRow& row : Rows()) PrintRow(row, results);
    // A missed goal shows in the table only; the exit code tells of benchmarks that ended in an
    // error.
    return results.failed() ? 1 : 0;
}
