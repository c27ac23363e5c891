/*
 * Derives both paths from the running test's executable: /b/tests/x gives /b/kestrune and /b/game.
 */
#include "tests/support/paths.h"

#include <filesystem>

namespace {

std::filesystem::path BuildDir() { return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path(); }

}  // namespace

std::string EnginePath() { return BuildDir() / "kestrune"; }
std::string SampleBaseDir() { return BuildDir() / "game"; }
