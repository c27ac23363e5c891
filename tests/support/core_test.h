// The fixture that most tests start from: core running on an empty game directory of its own.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/error.h"
#include "tests/support/temp_dir.h"

inline constexpr int64_t kTestHeapSize = 48 * 1024 * 1024;

// A base directory and a command line, on which nothing has been started yet.
class GameDirTest : public testing::Test {
protected:
    explicit GameDirTest(std::vector<std::string> arguments = {});

    // Puts a file into the game directory, where the search path finds it.
    void Put(std::string_view name, ByteSpan data) const;
    void Put(std::string_view name, std::string_view text) const;

    // What was printed since the last call.
    std::string Printed();

    TempDir base;

private:
    size_t printed_so_far_ = 0;
};

class CoreTest : public GameDirTest {
protected:
    // Starts memory, commands, variables, files and the console. The arguments are the command line.
    explicit CoreTest(std::vector<std::string> arguments = {});

    // Runs command text through the buffer and returns what it printed.
    std::string Run(std::string_view commands);
};

// EXPECT_THAT([] { ... }, Fails<FatalError>("part of the message"));
template <typename Error>
auto Fails(const std::string& text) {
    return testing::ThrowsMessage<Error>(testing::HasSubstr(text));
}
