// kestrune_fuzz TARGET DIRECTORY [libFuzzer's arguments]
//
// Fuzzes one target. The directory holds what the fuzzer has learnt, and gets the inputs that break something.
#include <cstdio>
#include <cstdlib>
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

// libFuzzer starts copies of this program with libFuzzer's arguments alone (to minimise a crash, for one), so the
// target and its directory reach those through the environment.
constexpr const char* kTargetVariable = "KESTRUNE_FUZZ_TARGET";
constexpr const char* kDirectoryVariable = "KESTRUNE_FUZZ_DIRECTORY";

// The target leaves the current directory, so the paths among libFuzzer's arguments must be absolute.
int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> arguments(*argv, *argv + *argc);
    const char* const inherited_target = std::getenv(kTargetVariable);
    const char* const inherited_directory = std::getenv(kDirectoryVariable);
    const bool inherited = inherited_target && inherited_directory;
    target = &FindFuzzTarget(inherited ? inherited_target : arguments.size() > 2 ? arguments[1] : "");
    const std::string directory = std::filesystem::absolute(inherited ? inherited_directory : arguments[2]);
    setenv(kTargetVariable, std::string(target->name).c_str(), 1);
    setenv(kDirectoryVariable, directory.c_str(), 1);
    target->start();

    const std::vector<std::string> defaults = Prepare(directory);
    const auto ours = arguments.begin() + 1;
    arguments.insert(inherited ? ours : arguments.erase(ours, ours + 2), defaults.begin(), defaults.end());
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
