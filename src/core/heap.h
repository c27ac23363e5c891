// What the hunk, the zone and the cache know of each other. Nobody else includes this.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/heap_block.h"

constexpr int64_t RoundUp(int64_t size, int64_t multiple) { return (size + multiple - 1) / multiple * multiple; }

// Block headers stay poisoned, so that the sanitizer stops whoever runs into one; the allocators reach them this way.
template <typename Header>
Header ReadHeader(const uint8_t* address) {
    Header header;
    platform::Unpoison(address, sizeof header);
    std::memcpy(&header, address, sizeof header);
    platform::Poison(address, sizeof header);
    return header;
}

template <typename Header>
void WriteHeader(uint8_t* address, const Header& header) {
    platform::Unpoison(address, sizeof header);
    std::memcpy(address, &header, sizeof header);
    platform::Poison(address, sizeof header);
}

// Opens bytes to their new owner, zero-filled.
inline void* HandOut(uint8_t* address, int64_t size) {
    platform::Unpoison(address, size);
    return std::memset(address, 0, size);
}

void Z_Init(uint8_t* memory, int64_t size);

// Empties the cache without touching any handle.
void Cache_Init();

// Gives the cache the gap between the hunk's ends. Blocks outside it are moved into it, or dropped.
void Cache_SetBounds(uint8_t* low, uint8_t* high);
