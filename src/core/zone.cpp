// The zone: first fit over a run of blocks that tile one hunk block. Two free blocks are never neighbours.
#include <cinttypes>
#include <optional>

#include "core/console.h"
#include "core/error.h"
#include "core/heap.h"
#include "core/memory.h"

namespace {

constexpr int32_t kZoneId = 0x1d4a11;
constexpr int64_t kAlignment = 8;
constexpr int64_t kLargestWaste = 64;  // A remainder up to this size is not worth a block of its own.

struct zoneblock_t {
    int64_t size;           // With this header.
    int64_t previous_size;  // 0 for the first block.
    bool in_use;
    int32_t marker = kZoneId;
};
constexpr int64_t kHeaderSize = sizeof(zoneblock_t);

// Blocks are known by their offsets.
struct {
    uint8_t* base = nullptr;
    int64_t size = 0;
    int64_t rover = 0;  // Where the next search begins: just after the last allocation.
} zone;

zoneblock_t BlockAt(int64_t offset) { return ReadHeader<zoneblock_t>(zone.base + offset); }

// Also tells the next block how far back this one begins.
void SetBlock(int64_t offset, const zoneblock_t& block) {
    WriteHeader(zone.base + offset, block);
    const int64_t next_offset = offset + block.size;
    if (next_offset == zone.size) return;
    zoneblock_t next = BlockAt(next_offset);
    next.previous_size = block.size;
    WriteHeader(zone.base + next_offset, next);
}

int64_t BlockSize(int64_t data_size) { return kHeaderSize + RoundUp(data_size, kAlignment); }

std::optional<int64_t> FindFree(int64_t data_size) {
    if (data_size < 0 || data_size >= zone.size) return std::nullopt;
    int64_t offset = zone.rover;
    do {
        const zoneblock_t block = BlockAt(offset);
        if (!block.in_use && block.size >= BlockSize(data_size)) return offset;
        offset = (offset + block.size) % zone.size;
    } while (offset != zone.rover);
    return std::nullopt;
}

// Joins the block with the one after it, when both are free.
void MergeWithNext(int64_t offset) {
    zoneblock_t block = BlockAt(offset);
    const int64_t next_offset = offset + block.size;
    if (block.in_use || next_offset == zone.size || BlockAt(next_offset).in_use) return;
    block.size += BlockAt(next_offset).size;
    SetBlock(offset, block);
    if (zone.rover == next_offset) zone.rover = offset;
}

}  // namespace

void Z_Init(uint8_t* memory, int64_t size) {
    platform::Poison(memory, size);
    platform::MayOwnAllocations(memory, size);
    zone = {.base = memory, .size = size < kHeaderSize ? 0 : size / kAlignment * kAlignment};
    if (zone.size > 0) SetBlock(0, {.size = zone.size});
}

bool Z_HasRoom(int64_t size) { return FindFree(size).has_value(); }

void* Z_Malloc(int64_t size) {
    const std::optional<int64_t> offset = FindFree(size);
    if (!offset) Sys_Error("Z_Malloc: failed on allocation of %" PRIi64 " bytes", size);

    zoneblock_t block = BlockAt(*offset);
    if (const int64_t excess = block.size - BlockSize(size); excess > kLargestWaste) {
        block.size -= excess;
        SetBlock(*offset + block.size, {.size = excess});
    }
    block.in_use = true;
    SetBlock(*offset, block);
    zone.rover = (*offset + block.size) % zone.size;
    return HandOut(zone.base + *offset + kHeaderSize, size);
}

void Z_Free(void* data) {
    if (!data) return Con_Printf("Z_Free: Null pointer error\n");

    const auto offset =
        static_cast<int64_t>(reinterpret_cast<uintptr_t>(data) - reinterpret_cast<uintptr_t>(zone.base) - kHeaderSize);
    if (offset < 0 || offset > zone.size - kHeaderSize || BlockAt(offset).marker != kZoneId) {
        return Con_DevPrintf("Z_Free: freed a pointer without ZONEID\n");
    }

    zoneblock_t block = BlockAt(offset);
    if (!block.in_use) Sys_Error("Z_Free: freed a freed pointer");
    block.in_use = false;
    SetBlock(offset, block);
    platform::Poison(data, block.size - kHeaderSize);

    MergeWithNext(offset);
    if (block.previous_size != 0) MergeWithNext(offset - block.previous_size);
}
