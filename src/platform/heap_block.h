// A large block that its owner manages itself, and what the sanitizers must be told about it. In other builds the
// telling does nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Null when there is not that much memory. A page costs nothing until it is touched.
uint8_t* MapBlock(size_t size);
void UnmapBlock(uint8_t* block, size_t size);

// Whether AddressSanitizer lets the bytes be touched.
void Poison(const void* address, size_t size);
void Unpoison(const void* address, size_t size);

// The leak checker does not search a block for pointers, but for the parts named here.
void MayOwnAllocations(const void* address, size_t size);

}  // namespace platform
