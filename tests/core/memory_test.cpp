/*
 * Checks the allocators that share one heap: the hunk, the zone and the cache. Hunk blocks are
 * given back by returning to a mark, zone blocks one at a time, and cached blocks may move or
 * vanish whenever the others need room. Cached data must therefore be asked for again through its
 * handle after other allocations. Misuse is expected to end in a FatalError, apart from a
 * temporary block that does not fit.
 */
#include "core/memory.h"

#include <cstring>
#include <random>

#include "tests/support/core_test.h"

namespace {

using Memory = CoreTest;
constexpr int64_t kMegabyte = 1024 * 1024;

TEST_F(Memory, ReturningToAMarkGivesTheSameBytesAgainZeroed) {
    const int64_t mark = Hunk_LowMark();
    const std::span<int> first = Hunk_AllocArray<int>(100, "first");
    first[99] = 7;
    Hunk_Check();
    Hunk_FreeToLowMark(mark);

    const std::span<int> second = Hunk_AllocArray<int>(100, "second");
    EXPECT_EQ(second.data(), first.data());
    // The 7 written before the release lay at this very place, so the zero shows that memory is
    // cleared when it is handed out again.
    EXPECT_EQ(second[99], 0);
}

TEST_F(Memory, ExhaustionAndMisuseAreReported) {
    cachehandle_t handle;
    EXPECT_THAT([] { Hunk_AllocName(-1, "x"); }, Fails<FatalError>("bad size: -1"));
    EXPECT_THAT([] { Hunk_AllocName(Hunk_Available() + 1, "x"); }, Fails<FatalError>("Hunk_AllocName: failed on"));
    EXPECT_THAT([] { Hunk_FreeToLowMark(Hunk_LowMark() + 1); }, Fails<FatalError>("bad mark"));
    EXPECT_THAT([] { Z_Malloc(kMegabyte); }, Fails<FatalError>("failed on allocation of 1048576 bytes"));
    EXPECT_THAT([&] { Cache_Alloc(handle, kTestHeapSize, "x"); }, Fails<FatalError>("greater then free hunk"));

    void* const block = Z_Malloc(0);
    Z_Free(block);
    EXPECT_THAT([&] { Z_Free(block); }, Fails<FatalError>("freed a freed pointer"));

    // A temporary block that does not fit gives null and a console line, so callers have to check
    // for it.
    EXPECT_EQ(Hunk_TempAlloc(kTestHeapSize), nullptr);
    EXPECT_THAT(Printed(), testing::StartsWith("Hunk_HighAlloc: failed on"));
    // Hunk_Available is exact: one byte more failed above, and the whole amount succeeds.
    EXPECT_NE(Hunk_AllocName(Hunk_Available(), "the rest"), nullptr);
}

TEST_F(Memory, ZoneBlocksNeverOverlapAndMergeAgainWhenFreed) {
    std::mt19937 random(1);
    std::vector<std::span<uint8_t>> live(200);
    for (int step = 0; step < 5000; ++step) {
        const size_t slot = random() % live.size();
        std::span<uint8_t>& block = live[slot];
        if (block.data()) {
            // Each block is filled with its slot number, at most 199 and so within a byte. An
            // overlapping block would have changed some of them.
            ASSERT_EQ(std::count(block.begin(), block.end(), slot), std::ssize(block));
            Z_Free(block.data());
        }
        const size_t size = random() % 3000;
        block = {static_cast<uint8_t*>(Z_Malloc(size)), size};
        std::memset(block.data(), static_cast<int>(slot), size);
    }
    // The zone must refuse this size while blocks are live and have room for it in one piece once
    // all are freed, which needs neighbours to merge.
    EXPECT_FALSE(Z_HasRoom(kMegabyte - 100));
    for (const std::span<uint8_t> block : live) Z_Free(block.data());
    EXPECT_TRUE(Z_HasRoom(kMegabyte - 100));
}

TEST_F(Memory, TheCacheDropsTheLeastRecentlyUsed) {
    cachehandle_t first, second, third;
    Cache_Alloc(first, 20 * kMegabyte, "first");
    Cache_Alloc(second, 20 * kMegabyte, "second");
    // The check counts as a use, which leaves second as the oldest when third needs room.
    Cache_Check(first);
    Cache_Alloc(third, 20 * kMegabyte, "third");
    EXPECT_NE(Cache_Check(first), nullptr);
    EXPECT_EQ(Cache_Check(second), nullptr);

    Run("flush");
    EXPECT_EQ(Cache_Check(first), nullptr);
}

TEST_F(Memory, CachedDataMovesOutOfTheHunksWayWhileThereIsRoom) {
    cachehandle_t handle;
    void* const before = std::memcpy(Cache_Alloc(handle, kMegabyte, "data"), "kept", 5);
    Hunk_AllocName(10 * kMegabyte, "level");
    Hunk_TempAlloc(10 * kMegabyte);
    ASSERT_NE(Cache_Check(handle), nullptr);
    EXPECT_NE(handle.data, before);
    EXPECT_STREQ(static_cast<char*>(handle.data), "kept");

    // The previous temporary block of 10 megabytes is given back first, so this request leaves
    // about 1000 bytes, too few for the cached megabyte.
    Hunk_TempAlloc(Hunk_Available() + 10 * kMegabyte - 1000);
    EXPECT_EQ(Cache_Check(handle), nullptr);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
TEST_F(Memory, TheSanitizerSeesAnOverrunInsideTheHeapBlock) {
    cachehandle_t handle;
    for (void* const block : {Hunk_AllocName(32, "hunk"), Z_Malloc(32), Cache_Alloc(handle, 32, "cache")}) {
        // The write is volatile so that the compiler cannot drop it.
        EXPECT_DEATH(static_cast<volatile char*>(block)[32] = 1, "use-after-poison");
    }
}
#endif
#endif

}  // namespace
