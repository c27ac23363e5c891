// The checked little-endian cursor through which every file and packet is read.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/vec3.h"

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

inline ByteSpan AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view AsText(ByteSpan bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// A read that does not fit gives zero or nothing, leaves the position alone and makes ok() false for good, so that a
// loader can read a whole record and check once. Positions and counts are signed and wide, so that values from a file
// can be passed, and multiplied, as they come.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(ByteSpan data) : data_(data) {}

    bool ok() const { return ok_; }
    size_t size() const { return data_.size(); }
    size_t position() const { return position_; }
    size_t remaining() const { return data_.size() - position_; }

    uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
    int8_t I8() { return static_cast<int8_t>(Unsigned(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
    int16_t I16() { return static_cast<int16_t>(Unsigned(2)); }
    uint32_t U32() { return Unsigned(4); }
    int32_t I32() { return static_cast<int32_t>(Unsigned(4)); }
    float F32() { return std::bit_cast<float>(Unsigned(4)); }
    Vec3 Vector() { return {F32(), F32(), F32()}; }

    ByteSpan Take(int64_t count) {
        if (!Require(count >= 0 && static_cast<size_t>(count) <= remaining())) return {};
        position_ += count;
        return data_.subspan(position_ - count, count);
    }

    // A zero-padded field of fixed width, which need not hold a terminator.
    std::string_view Name(int width) {
        const std::string_view field = AsText(Take(width));
        return field.substr(0, field.find('\0'));
    }

    void Skip(int64_t count) { Take(count); }

    void Seek(int64_t position) {
        if (Require(position >= 0 && static_cast<size_t>(position) <= size())) position_ = position;
    }

    // A cursor over a part of the data, counted from its start; an empty, failed one when the part is not inside.
    ByteReader Slice(int64_t offset, int64_t length) const {
        ByteReader whole(data_);
        whole.Seek(offset);
        ByteReader part(whole.ok() ? whole.Take(length) : ByteSpan{});
        part.Require(whole.ok());
        return part;
    }

    // Fails the cursor unless the condition holds, and returns the condition.
    bool Require(bool condition) {
        ok_ = ok_ && condition;
        return condition;
    }

private:
    uint32_t Unsigned(int width) {
        uint32_t value = 0;
        int shift = 0;
        for (const uint8_t byte : Take(width)) {
            value |= uint32_t{byte} << shift;
            shift += 8;
        }
        return value;
    }

    ByteSpan data_;
    size_t position_ = 0;
    bool ok_ = true;
};
