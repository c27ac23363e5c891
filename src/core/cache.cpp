// The cache: purgeable blocks in the gap between the hunk's ends. They make way for the hunk, and the least recently
// used make way for each other.
#include <algorithm>
#include <cinttypes>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/error.h"
#include "core/heap.h"
#include "core/memory.h"

namespace {

constexpr int64_t kAlignment = 16;
constexpr int64_t kGuardSize = 16;  // Poisoned bytes behind each block, and behind the hunk.

int64_t Footprint(int64_t size) { return RoundUp(size, kAlignment) + kGuardSize; }

struct cacheblock_t {
    uint8_t* data;
    int64_t size;
    cachehandle_t* owner;
    std::string name;  // For whoever looks at the cache in a debugger.
    uint64_t last_used;

    uint8_t* end() const { return data + Footprint(size); }
};

struct {
    uint8_t* low = nullptr;
    uint8_t* high = nullptr;
    std::vector<cacheblock_t> blocks;  // In address order.
    uint64_t uses = 0;
} cache;

using BlockIterator = std::vector<cacheblock_t>::iterator;

BlockIterator FirstBlockFrom(const void* address) {
    return std::partition_point(cache.blocks.begin(), cache.blocks.end(),
                                [&](const cacheblock_t& block) { return block.data < address; });
}

// The lowest free place, from `start` on and within the bounds, that holds a block of this size.
uint8_t* Cache_TryAlloc(int64_t size, uint8_t* start) {
    for (const cacheblock_t& block : cache.blocks) {
        if (std::min(block.data, cache.high) - start >= Footprint(size)) return start;
        start = std::max(start, block.end());
    }
    return cache.high - start >= Footprint(size) ? start : nullptr;
}

void* Place(cacheblock_t block) {
    void* const data = block.owner->data = HandOut(block.data, block.size);
    cache.blocks.insert(FirstBlockFrom(data), std::move(block));
    return data;
}

void Vacate(BlockIterator block) {
    platform::Poison(block->data, block->size);
    cache.blocks.erase(block);
}

void Drop(BlockIterator block) {
    block->owner->data = nullptr;
    Vacate(block);
}

void Cache_Move(BlockIterator block) {
    // Nothing goes below the first block, where the growing hunk would meet it again at once.
    cacheblock_t moved = *block;
    moved.data = Cache_TryAlloc(block->size, std::max(cache.low, cache.blocks.front().end()));
    if (!moved.data) return Drop(block);

    const uint8_t* const old_data = block->data;
    const int64_t size = block->size;
    std::memcpy(Place(std::move(moved)), old_data, size);
    Vacate(FirstBlockFrom(old_data));
}

}  // namespace

void Cache_Init() { cache = {}; }

void Cache_SetBounds(uint8_t* low, uint8_t* high) {
    cache.low = low + kGuardSize;
    cache.high = high;
    while (!cache.blocks.empty() && cache.blocks.front().data < cache.low) Cache_Move(cache.blocks.begin());
    while (!cache.blocks.empty() && cache.blocks.back().end() > high) Cache_Move(cache.blocks.end() - 1);
}

void* Cache_Alloc(cachehandle_t& handle, int64_t size, std::string_view name) {
    if (handle.data) Sys_Error("Cache_Alloc: allready allocated");
    if (size <= 0) Sys_Error("Cache_Alloc: size %" PRIi64, size);

    for (;;) {
        if (uint8_t* const data = Cache_TryAlloc(size, cache.low)) {
            return Place({data, size, &handle, std::string(name), ++cache.uses});
        }
        if (cache.blocks.empty()) Sys_Error("Cache_TryAlloc: %" PRIi64 " is greater then free hunk", Footprint(size));
        Drop(std::min_element(cache.blocks.begin(), cache.blocks.end(),
                              [](const cacheblock_t& a, const cacheblock_t& b) { return a.last_used < b.last_used; }));
    }
}

void* Cache_Check(cachehandle_t& handle) {
    if (handle.data) FirstBlockFrom(handle.data)->last_used = ++cache.uses;
    return handle.data;
}

void Cache_Free(cachehandle_t& handle) {
    if (!handle.data) Sys_Error("Cache_Free: not allocated");
    Drop(FirstBlockFrom(handle.data));
}

void Cache_Flush() {
    while (!cache.blocks.empty()) Drop(cache.blocks.end() - 1);
}

void Cache_Report() {
    Con_DevPrintf("%4.1f megabyte data cache\n", static_cast<double>(cache.high - cache.low) / (1024 * 1024));
}
