/*
 * Builds files in memory and saves them. Writers append at the end and return the Writer, so a
 * chain of calls reads in file order; PatchI32 alone changes bytes already written.
 */
#include "kit/bytes.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kit {

Writer& Writer::Integer(int64_t value, int width) {
    // The lowest byte goes first: 0x1234 in two bytes becomes 34 12.
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
}

Writer& Writer::F32(float value) { return I32(std::bit_cast<uint32_t>(value)); }

Writer& Writer::Vector(Vec3 value) { return F32(value.x).F32(value.y).F32(value.z); }

Writer& Writer::Raw(std::span<const uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
}

Writer& Writer::Text(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

Writer& Writer::Name(std::string_view name, size_t width) {
    name = name.substr(0, width);
    return Text(name).Zeros(width - name.size());
}

Writer& Writer::Zeros(size_t count) {
    bytes_.resize(bytes_.size() + count);
    return *this;
}

// The outer remainder makes an aligned size add nothing: with a boundary of 4, 17 gets three zeros
// and 20 gets none.
Writer& Writer::AlignTo(size_t boundary) { return Zeros((boundary - size() % boundary) % boundary); }

void Writer::PatchI32(size_t position, int64_t value) {
    // Throws std::out_of_range if the four bytes have not been written yet.
    for (int i = 0; i < 4; ++i) bytes_.at(position + i) = static_cast<uint8_t>(value >> (8 * i));
}

Bytes TextBytes(std::string_view text) { return {text.begin(), text.end()}; }

void Save(const std::string& path, std::span<const uint8_t> data) {
    // A bare file name has no parent path until it is made absolute.
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Closing flushes the data, so a failure may show only after it.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace kit
