// Tells AddressSanitizer which bytes of a self-managed block may be touched. Costs nothing in other builds.
#pragma once

#include <cstddef>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) static_cast<void>(0)
#define ASAN_UNPOISON_MEMORY_REGION(address, size) static_cast<void>(0)
#endif

namespace platform {

inline void Poison([[maybe_unused]] const void* address, [[maybe_unused]] size_t size) {
    ASAN_POISON_MEMORY_REGION(address, size);
}

inline void Unpoison([[maybe_unused]] const void* address, [[maybe_unused]] size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(address, size);
}

}  // namespace platform
