// Keeps each of the platform's threads busy while the main thread does to it all that the engine can. These tests check
// little by themselves: they are for ThreadSanitizer to watch, which "make threads" sees to.
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/audio.h"
#include "platform/cd_drive.h"
#include "platform/deadline.h"
#include "platform/parent_link.h"
#include "platform/resolver.h"
#include "platform/terminal.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

constexpr int kRounds = 12;

// Repeats the step until it returns true.
bool Repeat(auto step) {
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (!step()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(200us);
    }
    return true;
}

// A device that takes its frames many times faster than they could be heard.
void UseHastyDevice() {
    setenv("SDL_AUDIODRIVER", "disk", true);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", true);
    setenv("SDL_DISKAUDIODELAY", "1", true);
}

TEST(Threads, AudioStreamsAreFedOpenedAndClosedWhileTheDevicePlays) {
    UseHastyDevice();
    const std::vector<AudioFrame> block(1000, {100, -100});
    for (int round = 0; round < kRounds; ++round) {
        std::vector<AudioFrame> memory(4099);
        std::unique_ptr<AudioRing> ring = AudioRing::Open(11025, memory);
        std::unique_ptr<AudioQueue> queue = AudioQueue::Open(22050);
        ASSERT_TRUE(ring && queue);

        ASSERT_TRUE(Repeat([&, start = ring->Cursor()] {
            queue->Append(block);
            queue->SetPaused(round % 2 == 0);
            if (ring->Cursor() != start) return true;
            const AudioLock lock;
            std::ranges::fill(memory, block[0]);
            return false;
        }));
        if (round % 3 == 0) ring.reset();
        queue->Clear();
        queue->Append(block);
        queue->SetPaused(false);
        ASSERT_TRUE(Repeat([&] { return AudioDeviceWorks() && queue->QueuedFrames() == 0; }));
    }
}

// An image of two short audio tracks, which the drive takes for its disc.
class Disc {
public:
    Disc() {
        constexpr int kSectorBytes = 2352;
        std::filesystem::create_directory(directory_);
        std::ofstream(directory_ / "disc.bin") << std::string(40 * kSectorBytes, 'U');
        std::ofstream(directory_ / "disc.cue")
            << "FILE \"disc.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:00:20\n";
        setenv("KESTRUNE_CD", (directory_ / "disc.cue").c_str(), true);
    }
    ~Disc() { std::filesystem::remove_all(directory_); }

private:
    std::filesystem::path directory_ = testing::TempDir() + "kestrune_disc_" + std::to_string(getpid());
};

TEST(Threads, TheCdIsCuedStoppedAndReadAfreshWhileItPlays) {
    UseHastyDevice();
    const Disc disc;
    for (int round = 0; round < kRounds; ++round) {
        const std::unique_ptr<CdDrive> drive = CdDrive::Open();
        ASSERT_TRUE(drive && drive->ReadContents() == 2);
        ASSERT_TRUE(drive->Cue(1, true));
        drive->SetPaused(false);
        for (int look = 0; look < round; ++look) EXPECT_EQ(drive->ReadContents(), 2);
        EXPECT_FALSE(drive->Finished());
        if (round % 2 == 0) drive->Stop();

        ASSERT_TRUE(drive->Cue(2, false));
        drive->SetPaused(false);
        ASSERT_TRUE(Repeat([&] { return drive->Finished(); }));

        // The drive is closed in the middle of this one.
        ASSERT_TRUE(drive->Cue(1, true));
        if (round % 3 == 0) drive->OpenDoor();
    }
}

TEST(Threads, LookUpsAnswerWhileLateOnesAreStillRunning) {
    static std::atomic<int> finished = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Given no time, this one's answer comes about when its caller gives up.
        const std::optional<std::string> late = CallWithin(0ms, [text = std::string(100, 'x')] {
            ++finished;
            return std::optional(text);
        });
        EXPECT_TRUE(!late || late->size() == 100);
        EXPECT_TRUE(Repeat([] { return ResolveName("localhost") == kLoopbackIp; }));
        ResolveAddress(kLoopbackIp);
    }
    EXPECT_TRUE(Repeat([] { return finished == kRounds; }));
}

TEST(Threads, TheParentTypesReadsAndResizesWhileTheServerPrints) {
    constexpr int32_t kTypeText = 2, kReadLines = 3, kGetHeight = 4, kSetHeight = 5;
    struct Request {
        int32_t command;
        std::array<int32_t, 2> arguments;
    };
    const Request requests[] = {
        {kTypeText, {'a' | '\n' << 8}}, {kReadLines, {0, 9}}, {kSetHeight, {3}}, {kGetHeight, {}}, {kSetHeight, {50}}};

    const int block = memfd_create("console", 0);
    const int asked = eventfd(0, 0);
    const int answered = eventfd(0, EFD_NONBLOCK);
    ASSERT_EQ(ftruncate(block, 4096), 0);
    ASSERT_TRUE(std::freopen("/dev/null", "r", stdin));
    OpenTerminal();
    Sys_StartConsoleThread(block, asked, answered);

    int lines = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const Request& request : requests) {
            ASSERT_EQ(pwrite(block, &request, sizeof request, 0), ssize_t{sizeof request});
            eventfd_write(asked, 1);
            ASSERT_TRUE(Repeat([&] {
                Sys_Printf(".");
                lines += Sys_ReadConsoleLine() == "a";
                eventfd_t answers = 0;
                return eventfd_read(answered, &answers) == 0;
            }));
        }
    }
    eventfd_write(asked, 1);  // The end comes in the middle of a request.
    Sys_SignalConsoleThread();
    EXPECT_EQ(lines, kRounds);
}

}  // namespace
