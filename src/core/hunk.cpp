// The hunk: the heap block itself, used as a stack from each end.
#include <algorithm>
#include <cinttypes>

#include "core/args.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/error.h"
#include "core/heap.h"
#include "core/memory.h"
#include "core/text.h"

namespace {

constexpr int32_t kSentinel = 0x1df001ed;
// Blocks are multiples of this, so every header and every block's data stay aligned.
constexpr int64_t kAlignment = 16;
constexpr int64_t kDefaultZoneSize = 1024 * 1024;

struct alignas(kAlignment) hunkblock_t {
    int32_t sentinel;
    int64_t size;  // With this header.
    char name[8];  // For whoever looks at the heap in a debugger.
};
// The fields fill at most 24 bytes, which the alignment makes 32.
constexpr int64_t kHeaderSize = sizeof(hunkblock_t);

struct {
    uint8_t* base = nullptr;  // Lives until the process ends, since records in it are in use until then.
    int64_t size = 0;
    // Both counts include headers. The gap between the ends belongs to the cache.
    int64_t low_used = 0;
    int64_t high_used = 0;
} hunk;

// For 40 bytes of data: 32 + 48 = 80.
int64_t BlockSize(int64_t data_size) { return kHeaderSize + RoundUp(data_size, kAlignment); }

int64_t Gap() { return hunk.size - hunk.low_used - hunk.high_used; }

// Tells the cache its new bounds, so it must run before a new block is written, while cache blocks
// may still lie there.
void MoveEnds(int64_t low_used, int64_t high_used) {
    hunk.low_used = low_used;
    hunk.high_used = high_used;
    Cache_SetBounds(hunk.base + low_used, hunk.base + hunk.size - high_used);
}

void* MakeBlock(uint8_t* address, int64_t data_size, std::string_view name) {
    hunkblock_t header{.sentinel = kSentinel, .size = BlockSize(data_size)};
    // Copies at most eight characters; a name that long has no zero at its end.
    name.copy(header.name, sizeof header.name);
    WriteHeader(address, header);
    return HandOut(address + kHeaderSize, data_size);
}

// HandOut opens the range first, because the headers in it are poisoned and could not be cleared
// otherwise.
void Release(uint8_t* address, int64_t size) { platform::Poison(HandOut(address, size), size); }

int64_t ZoneSize() {
    if (!COM_CheckParm("-zone")) return kDefaultZoneSize;
    const std::optional<std::string_view> kilobytes = COM_ParmValue("-zone");
    if (!kilobytes) Sys_Error("Memory_Init: you must specify a size in KB after -zone");
    return int64_t{COM_TextToInt(*kilobytes)} * 1024;
}

}  // namespace

void Memory_Init(int64_t heap_size) {
    if (hunk.base) platform::UnmapBlock(hunk.base, hunk.size);
    // Rounded down to keep the high end aligned: 1000 becomes 992.
    hunk = {.base = platform::MapBlock(heap_size), .size = heap_size / kAlignment * kAlignment};
    if (!hunk.base) Sys_Error("Not enough memory free; check disk space\n");
    platform::Poison(hunk.base, hunk.size);

    // Must precede the first allocation, which already sets the cache's bounds.
    Cache_Init();
    Cmd_AddCommand("flush", Cache_Flush);

    const int64_t zone_size = ZoneSize();
    Z_Init(static_cast<uint8_t*>(Hunk_AllocName(zone_size, "zone")), zone_size);
}

void* Hunk_AllocName(int64_t size, std::string_view name) {
    if (size < 0) Sys_Error("Hunk_AllocName: bad size: %" PRIi64, size);
    // The first test keeps a huge size from overflowing in BlockSize.
    if (size > hunk.size || BlockSize(size) > Gap()) {
        Sys_Error("Hunk_AllocName: failed on %" PRIi64 " bytes", size > hunk.size ? size : BlockSize(size));
    }
    uint8_t* const address = hunk.base + hunk.low_used;
    MoveEnds(hunk.low_used + BlockSize(size), hunk.high_used);
    return MakeBlock(address, size, name);
}

std::string_view Hunk_CopyText(std::string_view text, std::string_view name) {
    char* const copy = Hunk_AllocArray<char>(std::ssize(text) + 1, name).data();
    return {copy, text.copy(copy, text.size())};
}

// The gap is a multiple of 16, so any size up to this result still fits after rounding.
int64_t Hunk_Available() { return std::max<int64_t>(Gap() - kHeaderSize, 0); }

int64_t Hunk_LowMark() { return hunk.low_used; }

void Hunk_FreeToLowMark(int64_t mark) {
    if (mark < 0 || mark > hunk.low_used) Sys_Error("Hunk_FreeToLowMark: bad mark %" PRIi64, mark);
    // Cleared before the cache gets the space; afterwards this could wipe blocks the cache had put
    // there.
    Release(hunk.base + mark, hunk.low_used - mark);
    MoveEnds(mark, hunk.high_used);
}

void* Hunk_TempAlloc(int64_t size) {
    // The earlier block goes even when the new request then fails, so there is at most one.
    Release(hunk.base + hunk.size - hunk.high_used, hunk.high_used);
    MoveEnds(hunk.low_used, 0);

    if (size < 0) Sys_Error("Hunk_HighAllocName: bad size: %" PRIi64, size);
    if (BlockSize(size) > Gap()) {
        Con_Printf("Hunk_HighAlloc: failed on %" PRIi64 " bytes\n", BlockSize(size));
        return nullptr;
    }
    // Comes first because the next line finds the block's address from the new high_used.
    MoveEnds(hunk.low_used, BlockSize(size));
    return MakeBlock(hunk.base + hunk.size - hunk.high_used, size, "temp");
}

void Hunk_Check() {
    for (int64_t offset = 0; offset < hunk.low_used;) {
        const auto header = ReadHeader<hunkblock_t>(hunk.base + offset);
        if (header.sentinel != kSentinel) Sys_Error("Hunk_Check: trahsed sentinal");
        // A size of zero would keep the walk in place forever, and one too large would lead it out
        // of the hunk.
        if (header.size < kHeaderSize || header.size > hunk.size - offset) Sys_Error("Hunk_Check: bad size");
        offset += header.size;
    }
}
