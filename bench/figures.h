// The table that ends a run. A figure means little alone, so each stands beside a reference from the same run:
//
//     BENCHMARK(Ours);
//     BENCHMARK(Theirs);
//     const Figure kRow({.title = "What is measured", .benchmark = "Ours",
//                        .reference_title = "What it is held against", .reference = "Theirs", .goal = AtMost(1)});
#pragma once

#include <optional>
#include <string>

// On the ratio of the figure to its reference, or on the figure itself when it has none.
struct Goal {
    double limit;
    bool is_upper;
};
constexpr Goal AtMost(double limit) { return {limit, true}; }
constexpr Goal AtLeast(double limit) { return {limit, false}; }

struct FigureRow {
    std::string title;
    std::string benchmark;  // Its name, with any arguments: "Frame/640".
    std::string reference_title;
    std::string reference;  // Another benchmark, or empty.
    // The figure is the best time of an iteration, in milliseconds, unless this names a counter to show instead.
    std::string counter;
    std::optional<Goal> goal;
};

// Adds a row. It is left out when its benchmark did not run.
struct Figure {
    explicit Figure(FigureRow row);
};
