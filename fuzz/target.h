// What a fuzz target is. Each file of fuzz/targets/ adds one, under the file's own name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"

struct FuzzSeed {
    std::string name;
    Bytes data;
};
using FuzzSeeds = std::vector<FuzzSeed>;

struct FuzzTarget {
    std::string_view name;
    size_t max_length = 4096;  // Of the inputs that the fuzzer makes up.

    // Starts as much of the engine as the target needs. Called once, before anything else.
    void (*start)();

    // Sound inputs, for the fuzzer to spoil.
    FuzzSeeds (*seeds)();

    // Feeds one input to the engine, and says whether the engine took it as sound, as it must take every seed. It
    // catches the errors that the engine may answer with: whatever it lets through is a find.
    bool (*run)(ByteSpan input);

    // Keywords and names that the fuzzer would be slow to guess.
    std::vector<std::string> (*words)() = [] { return std::vector<std::string>{}; };
};

// const AddFuzzTarget kTarget({.name = "wav", .start = Start, .seeds = Seeds, .run = Run});
struct AddFuzzTarget {
    explicit AddFuzzTarget(const FuzzTarget& target);
};

// Ends the program, with a list of the targets, when there is no such one.
const FuzzTarget& FindFuzzTarget(std::string_view name);

// For a broken promise that no sanitizer would notice.
[[noreturn]] void ReportFind(std::string_view what);
