// Little-endian output, on which every writer of the kit is built.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/vec3.h"

namespace kit {

using Bytes = std::vector<uint8_t>;

// A growing run of bytes. The integer writers keep the low bits of their argument.
class Writer {
public:
    Writer& U8(int64_t value) { return Integer(value, 1); }
    Writer& I16(int64_t value) { return Integer(value, 2); }
    Writer& I32(int64_t value) { return Integer(value, 4); }
    Writer& F32(float value);
    Writer& Vector(Vec3 value);
    Writer& Raw(std::span<const uint8_t> data);
    Writer& Text(std::string_view text);                // Without a terminator.
    Writer& Name(std::string_view name, size_t width);  // Cut or zero-padded to the width.
    Writer& Zeros(size_t count);
    Writer& AlignTo(size_t boundary);

    // Fills in an offset or a count that was not known when its place was written.
    void PatchI32(size_t position, int64_t value);

    size_t size() const { return bytes_.size(); }
    const Bytes& bytes() const { return bytes_; }

private:
    Writer& Integer(int64_t value, int width);

    Bytes bytes_;
};

Bytes TextBytes(std::string_view text);

// Writes a file and the folders that lead to it. Throws std::runtime_error when that fails.
void Save(const std::string& path, std::span<const uint8_t> data);

}  // namespace kit
