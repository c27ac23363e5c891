// The soaks' settings, and the measuring of a process.
#include "tests/soak/soak.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "core/memory.h"
#include "host/host.h"
#include "platform/file.h"
#include "video/textures.h"

// The sanitizers' allocator keeps its own count. GCC's runtime has the function without the header that declares it.
#if defined(__SANITIZE_ADDRESS__)
#define SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANITIZED_HEAP 1
#endif
#endif
#ifdef SANITIZED_HEAP
// Measures what the process holds and compares two such measurements. Footprint::Measure collects
// the counts, and ExpectNoGrowth prints both sets before it checks them, so that the numbers are
// there when a check fails. The length of a soak and its seed come from the environment.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

int64_t HeapInUse() {
#ifdef SANITIZED_HEAP
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<int64_t>(mallinfo2().uordblks);
#endif
}

// Finds the largest size that Z_HasRoom accepts by halving steps, which relies on smaller sizes
// fitting whenever a larger one does. With room for 5, the step of 8 fails, 4 is kept, 2 fails as
// 6 is too much, and 1 makes 5.
int64_t ZoneRoom() {
    int64_t room = 0;
    for (int64_t step = 1 << 24; step > 0; step /= 2) {
        if (Z_HasRoom(room + step)) room += step;
    }
    return room;
}

// The driver hands out the lowest free numbers.
int CountDisplayLists() {
    constexpr GLuint kLastNumber = 10000;
    int count = 0;
    for (GLuint list = 1; list <= kLastNumber; ++list) count += glIsList(list);
    return count;
}

void Print(const char* when, const Footprint& size) {
    std::printf("%s: heap %" PRId64 ", hunk %" PRId64 ", zone room %" PRId64
                ", %i descriptors, %i textures, %i lists\n",
                when, size.heap, size.hunk, size.zone_room, size.descriptors, size.textures, size.display_lists);
}

}  // namespace

bool IsLongSoak() { return std::getenv("KESTRUNE_SOAK") != nullptr; }

// Without KESTRUNE_SEED a long form gets another seed from each call, so a caller keeps the
// result. Setting the variable to the printed number repeats a run's draws.
uint32_t SoakSeed() {
    uint32_t seed = IsLongSoak() ? std::random_device()() : 1;
    if (const char* const given = std::getenv("KESTRUNE_SEED")) seed = std::strtoul(given, nullptr, 10);
    std::printf("seed %u\n", seed);
    std::fflush(stdout);  // A sanitizer ends the process without flushing.
    return seed;
}

// Reserving no textures gives the next free number without taking it, and one less is the count. A
// dedicated server has no GL context to ask for lists.
Footprint Footprint::Measure() {
    return {
        .heap = HeapInUse(),
        .hunk = Hunk_LowMark(),
        .zone_room = ZoneRoom(),
        .descriptors = static_cast<int>(platform::ListDirectory("/proc/self/fd").size()),
        .textures = GL_ReserveTextures(0) - 1,
        .display_lists = Host_IsDedicated() ? 0 : CountDisplayLists(),
    };
}

void ExpectNoGrowth(const Footprint& before, const Footprint& after, int64_t heap_slack) {
    Print("warmed up", before);
    Print("at the end", after);
    EXPECT_LE(after.heap, before.heap + heap_slack);
    EXPECT_LE(after.hunk, before.hunk);
    // Less room means more in use, so this comparison runs the other way.
    EXPECT_GE(after.zone_room, before.zone_room);
    EXPECT_LE(after.descriptors, before.descriptors);
    EXPECT_LE(after.textures, before.textures);
    EXPECT_LE(after.display_lists, before.display_lists);
}
