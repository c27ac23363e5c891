// The dedicated server's console, as an operator and as a parent process see it.
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>

#include <csignal>
#include <cstring>

#include "kit/archive.h"
#include "tests/support/engine_process.h"

namespace {

using testing::HasSubstr;

class DedicatedConsole : public testing::Test {
protected:
    DedicatedConsole() { base.LinkSample(); }

    EngineProcess Start(std::vector<std::string> arguments = {}, const ProcessOptions& options = {}) {
        // The fixed arguments go in front, so a test's own follow them.
        arguments.insert(arguments.begin(), {"-dedicated", "-nolan"});
        return {base, arguments, options};
    }

    TempDir base;
};

TEST_F(DedicatedConsole, RunsScriptsAndTypedLinesAndQuitsOnASignal) {
    base.Write("kestrune/scripts.pak", kit::PackFile({{"count.cfg", kit::TextBytes("set n 1\nalias up inc n")}}));
    // Each signal gets a server of its own, in which n starts at 1 again and two calls of "up"
    // make it 3.
    for (const int signal : {SIGTERM, SIGINT}) {
        EngineProcess server = Start({"+exec", "count"});
        ASSERT_TRUE(server.WaitFor("========Zarnu Initialized=========\n")) << server.errors();
        EXPECT_EQ(server.Ask("up\nup\nn"), "\"n\" is \"3\"\n");
        // The apostrophe comes back as a word of its own, and the backspace takes away the second
        // p before the o is added.
        EXPECT_EQ(server.Ask("echo it's\necho typp\bo"), "it ' s \ntypo \n");
        server.Signal(signal);
        EXPECT_EQ(server.Wait(), 0) << server.errors();
    }
}

TEST_F(DedicatedConsole, RefusesOverlongLinesAndPassesOnNoEscapeSequences) {
    // Without its high bit, 0xe2 is 0x62, the "b" of the expected answer, and 0x9b is 0x1b, the
    // escape character again. Neither that nor the bell may come through; the harmless "[2J" does.
    base.Write("kestrune/escape.cfg", "echo \"a\x1b[2J\x9b\x07\xe2\"");
    EngineProcess server = Start();
    // If an overlong line were split instead of dropped, its tail would run as a command and print
    // "wrapped". The answer to the next line shows that this one has been dealt with.
    server.Type(std::string(256, ' ') + "echo wrapped\n");
    EXPECT_THAT(server.Ask("exec escape"), testing::EndsWith("\na[2Jb \n"));
    EXPECT_THAT(server.output(), testing::AllOf(HasSubstr("Line ignored"), testing::Not(HasSubstr("wrapped"))));
}

TEST_F(DedicatedConsole, OutlivesItsInput) {
    EngineProcess server = Start();
    // There is no newline, and the input ends right behind the text, yet the commands must run and
    // the signal must still work.
    server.Type("wait;wait;wait;echo still running");
    server.EndInput();
    EXPECT_TRUE(server.WaitFor("still running"));
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
}

TEST_F(DedicatedConsole, FatalErrorsReachStandardError) {
    // The sizes are in KB: 4096 is 4.0 megs, and -4194304 is -4096.0. In bytes the latter is
    // -2^32, which would wrap to 0 in 32 bits.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"-heapsize", "4096"}, "Only  4.0 megs of memory available, can't execute game"},
        {{"-heapsize", "-4194304"}, "Only -4096.0 megs"},
        {{"-zone"}, "you must specify a size in KB after -zone"},
        {{"-basedir", "nowhere"}, "W_LoadWadFile: couldn't load gfx.wad"},
    };
    for (const auto& [arguments, message] : cases) {
        EngineProcess server = Start(arguments);
        EXPECT_EQ(server.Wait(), 1);
        EXPECT_THAT(server.errors(), HasSubstr(message));
    }
}

TEST_F(DedicatedConsole, OnATerminalAFatalErrorWaitsForEnter) {
    EngineProcess server = Start({"-zone"}, {.terminal = true});
    ASSERT_TRUE(server.WaitFor("Press Enter to exit"));
    // The prompt alone would not show that the server waits; it must still be alive, and exit with
    // its error code only after Enter.
    EXPECT_TRUE(server.Running());
    server.Type("\n");
    EXPECT_EQ(server.Wait(), 1);
}

// Plays the front end that started the server.
class Parent {
public:
    static constexpr int kTypeText = 2, kReadLines = 3, kGetHeight = 4, kSetHeight = 5;
    static constexpr size_t kBlockSize = 2048;

    Parent() {
        // A new memfd is empty, and touching a mapping beyond the end of its file raises SIGBUS.
        EXPECT_EQ(ftruncate(file_, kBlockSize), 0);
        words_ = static_cast<int32_t*>(mmap(nullptr, kBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, file_, 0));
    }

    // The server gets plain descriptor numbers. They mean the same there because none of the three
    // is closed on exec, so the Parent has to exist before the server starts.
    std::vector<std::string> Arguments() const {
        return {"-HFILE",  std::to_string(file_), "-HPARENT", std::to_string(request_),
                "-HCHILD", std::to_string(reply_)};
    }

    // Returns what stands in the command's place afterwards.
    int Request(int command, std::vector<int32_t> arguments = {}) {
        // Everything must be in the block before the event is raised. The answer overwrites the
        // command, and without arguments the text behind it is left as the caller wrote it.
        words_[0] = command;
        std::copy(arguments.begin(), arguments.end(), words_ + 1);
        eventfd_write(request_, 1);
        eventfd_t answers = 0;
        EXPECT_TRUE(Eventually([&] { return eventfd_read(reply_, &answers) == 0; }));
        return words_[0];
    }

    char* text() { return reinterpret_cast<char*>(words_ + 1); }
    int number() const { return words_[1]; }

private:
    int file_ = memfd_create("console", 0);
    int request_ = eventfd(0, 0);
    // Non-blocking, so that Request can keep trying and give up; a blocking read would hang if the
    // server had died.
    int reply_ = eventfd(0, EFD_NONBLOCK);
    int32_t* words_;
};

TEST_F(DedicatedConsole, AParentTypesReadsAndResizes) {
    Parent parent;
    EngineProcess server = Start(parent.Arguments());
    EXPECT_EQ(parent.Request(Parent::kGetHeight), 1);
    EXPECT_EQ(parent.number(), 25);

    std::snprintf(parent.text(), Parent::kBlockSize - 4, "echo Hello\n");
    EXPECT_EQ(parent.Request(Parent::kTypeText), 1);
    EXPECT_STREQ(parent.text(), "echo Hello\r");
    EXPECT_TRUE(Eventually([&] {
        // Rows are 80 columns wide without line ends, and both ends of the range count: 25 rows
        // are 2000 characters. "Hello" stands in column 5, behind "echo ", and the 75 blanks fill
        // its row and reach 5 columns into the next. If nothing is found, npos % 80 is 15 with a
        // 64-bit size_t, which does not pass.
        return parent.Request(Parent::kReadLines, {0, 24}) == 1 &&
               std::string(parent.text()).find("Hello" + std::string(75, ' ')) % 80 == 5;
    }));
    EXPECT_TRUE(server.WaitFor("Hello \n"));
    EXPECT_EQ(parent.Request(Parent::kReadLines, {0, 1}), 1);
    EXPECT_EQ(std::strlen(parent.text()), 160u);

    // An excessive height is accepted but limited to 200.
    EXPECT_EQ(parent.Request(Parent::kSetHeight, {100000}), 1);
    EXPECT_EQ(parent.Request(Parent::kGetHeight), 1);
    EXPECT_EQ(parent.number(), 200);
    // An end beyond the screen, a negative start and an end before the start are all refused with
    // 0.
    for (const auto& range : {std::vector{0, INT32_MAX}, {-1, 0}, {3, 2}})
        EXPECT_EQ(parent.Request(Parent::kReadLines, range), 0);
    // An unknown command is answered too, but its number stays in place.
    EXPECT_EQ(parent.Request(77), 77);

    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0) << server.errors();
}

}  // namespace
