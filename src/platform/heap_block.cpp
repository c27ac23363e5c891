/*
 * Maps memory straight from the system and tells the sanitizers, where they are present, which
 * bytes may be touched and which may hold pointers. The weak declarations let one source link with
 * or without them, so each call tests its function's address first.
 */
#include "platform/heap_block.h"

#include <sys/mman.h>

// Null unless a sanitizer's library is linked in.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
[[gnu::weak]] void __asan_poison_memory_region(const volatile void* address, size_t size);
[[gnu::weak]] void __asan_unpoison_memory_region(const volatile void* address, size_t size);
[[gnu::weak]] void __lsan_register_root_region(const void* address, size_t size);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace platform {

// Fresh pages read as zero. A size of zero makes the mapping fail and gives null.
uint8_t* MapBlock(size_t size) {
    void* const block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : static_cast<uint8_t*>(block);
}

void UnmapBlock(uint8_t* block, size_t size) {
    // The marks belong to addresses, not to the mapping, and would otherwise condemn whatever is
    // mapped here next.
    Unpoison(block, size);
    munmap(block, size);
}

void Poison(const void* address, size_t size) {
    if (__asan_poison_memory_region) __asan_poison_memory_region(address, size);
}

void Unpoison(const void* address, size_t size) {
    if (__asan_unpoison_memory_region) __asan_unpoison_memory_region(address, size);
}

void MayOwnAllocations(const void* address, size_t size) {
    if (__lsan_register_root_region) __lsan_register_root_region(address, size);
}

}  // namespace platform
