// kestrune_replay TARGET [FILE...]
//
// Runs a target's seeds and then the files through it, without libFuzzer. Fails unless the engine takes every seed.
#include <cstdio>
#include <cstdlib>

#include "fuzz/sandbox.h"
#include "fuzz/target.h"

namespace {

// Named beforehand, since a failure does not return.
bool Replay(const FuzzTarget& target, const FuzzSeed& input) {
    std::fprintf(stderr, "%s\n", input.name.c_str());
    return target.run(input.data);
}

}  // namespace

int main(int argc, char** argv) {
    const FuzzTarget& target = FindFuzzTarget(argc > 1 ? argv[1] : "");
    FuzzSeeds files;
    for (int i = 2; i < argc; ++i) files.push_back({argv[i], ReadWholeFile(argv[i])});

    target.start();
    const FuzzSeeds seeds = target.seeds();
    if (seeds.empty()) ReportFind("the target has no seeds");
    for (const FuzzSeed& seed : seeds) {
        if (!Replay(target, seed)) ReportFind("the engine refused a seed");
    }
    for (const FuzzSeed& file : files) Replay(target, file);
    return EXIT_SUCCESS;
}
