// The three allocators that share the engine's one heap block.
//
//     | zone | hunk, low end -->   cache blocks   <-- hunk, temporary block |
//
// The hunk holds level data and is released by returning to a mark; the zone holds small records; the cache holds data
// that can be loaded again. None of them runs destructors. Running out of any is a fatal error.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

// Takes a new heap block of this size. Everything allocated before is gone.
void Memory_Init(int64_t heap_size);

// Zero-filled and aligned to 16 bytes.
void* Hunk_AllocName(int64_t size, std::string_view name);

template <typename T>
std::span<T> Hunk_AllocArray(int64_t count, std::string_view name) {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= 16);
    // NOLINTNEXTLINE(bugprone-sizeof-expression): T may itself be a pointer.
    T* const first = static_cast<T*>(Hunk_AllocName(count * static_cast<int64_t>(sizeof(T)), name));
    std::uninitialized_default_construct_n(first, count);
    return {first, static_cast<size_t>(count)};
}

template <typename T>
T& Hunk_New(std::string_view name) {
    return Hunk_AllocArray<T>(1, name).front();
}

// A copy of a vector's or a span's elements.
template <typename Range>
auto Hunk_Copy(const Range& range, std::string_view name) {
    const auto copy = Hunk_AllocArray<typename Range::value_type>(range.size(), name);
    std::copy(range.begin(), range.end(), copy.begin());
    return copy;
}

// The copy is followed by a zero byte.
std::string_view Hunk_CopyText(std::string_view text, std::string_view name);

// The largest block that Hunk_AllocName could give now.
int64_t Hunk_Available();

int64_t Hunk_LowMark();
void Hunk_FreeToLowMark(int64_t mark);

// The one temporary block; taking it again releases the previous one. Null, and a console line, when it does not fit.
void* Hunk_TempAlloc(int64_t size);

// Walks the low end and fails on a damaged header.
void Hunk_Check();

// Zero-filled and aligned to 8 bytes.
void* Z_Malloc(int64_t size);
void Z_Free(void* data);

// Whether Z_Malloc would succeed. Whoever allocates for a script or a peer asks first.
bool Z_HasRoom(int64_t size);

// Points at its owner's cached data, or is null once that has been dropped. The cache keeps the handle's address, so a
// handle that is in use stays where it is.
struct cachehandle_t {
    void* data = nullptr;
};

// Zero-filled and aligned to 16 bytes. Any later hunk or cache allocation may move the block or drop it, so it holds
// offsets and never pointers into itself.
void* Cache_Alloc(cachehandle_t& handle, int64_t size, std::string_view name);

// The data, now the most recently used, or null.
void* Cache_Check(cachehandle_t& handle);

void Cache_Free(cachehandle_t& handle);
void Cache_Flush();
void Cache_Report();
