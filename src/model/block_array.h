// An array inside a cache block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The cache moves its blocks, so the array is found by its distance from this object, which lies in the same block.
// For that reason a copy of one, or of a header that holds one, must never be read.
template <typename T>
class BlockArray {
public:
    const T* begin() const { return reinterpret_cast<const T*>(reinterpret_cast<const std::byte*>(this) + offset_); }
    const T* end() const { return begin() + count_; }
    int size() const { return count_; }
    const T& operator[](int index) const { return begin()[index]; }
    std::span<const T> Slice(int first, int count) const { return {begin() + first, static_cast<size_t>(count)}; }

    void PointAt(const T* items, int count) {
        offset_ = reinterpret_cast<const std::byte*>(items) - reinterpret_cast<const std::byte*>(this);
        count_ = count;
    }

private:
    std::ptrdiff_t offset_ = 0;
    int count_ = 0;
};
