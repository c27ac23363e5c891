// kestrune_fuzz TARGET DIRECTORY [libFuzzer's arguments]
//
// Fuzzes one target. The directory holds what the fuzzer has learnt, and gets the inputs that break something.
#include <cstdio>
#include <filesystem>

#include "fuzz/target.h"
#include "kit/bytes.h"

namespace {

const FuzzTarget* target = nullptr;

void WriteDictionary(const std::string& path) {
    std::string lines = "\"\\x00\"\n";
    for (const std::string& word : target->words()) {
        lines += '"';
        for (const uint8_t byte : word) {
            char escape[sizeof "\\xff"];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            lines += escape;
        }
        lines += "\"\n";
    }
    kit::Save(path, AsBytes(lines));
}

// Later arguments override earlier ones, so the caller's own follow these.
std::vector<std::string> Prepare(const std::string& directory) {
    for (const FuzzSeed& seed : target->seeds()) kit::Save(directory + "/corpus/" + seed.name, seed.data);
    WriteDictionary(directory + "/dictionary");
    return {"-dict=" + directory + "/dictionary",
            "-artifact_prefix=" + directory + "/",
            "-max_len=" + std::to_string(target->max_length),
            "-len_control=0",
            "-timeout=60",
            "-rss_limit_mb=2560",
            "-detect_leaks=0",  // The engine keeps much from input to input. Leaks are still reported at the end.
            "-print_final_stats=1"};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The target leaves the current directory, so the paths among libFuzzer's arguments must be absolute.
int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> arguments(*argv, *argv + *argc);
    target = &FindFuzzTarget(arguments.size() > 2 ? arguments[1] : "");
    const std::string directory = std::filesystem::absolute(arguments[2]);
    target->start();

    const std::vector<std::string> defaults = Prepare(directory);
    arguments.insert(arguments.erase(arguments.begin() + 1, arguments.begin() + 3), defaults.begin(), defaults.end());
    static std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    *argc = static_cast<int>(pointers.size());
    pointers.push_back(nullptr);
    *argv = pointers.data();
    return 0;
}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    target->run({data, size});
    return 0;
}
