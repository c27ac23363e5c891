// Message buffers and the wire encodings of the game protocol.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/bytes.h"

// A message of bounded size: sizebuf_t message{.maxsize = 1024};
struct sizebuf_t {
    size_t maxsize = 0;

    // A write that does not fit is a fatal error unless this is set; then the buffer loses what it held and says so.
    bool allowoverflow = false;
    bool overflowed = false;

    Bytes data;  // What has been written. Clearing keeps the storage.

    size_t cursize() const { return data.size(); }
    bool empty() const { return data.empty(); }
    bool fits(size_t length) const { return data.size() + length <= maxsize; }
};

void SZ_Clear(sizebuf_t& buffer);
std::span<uint8_t> SZ_GetSpace(sizebuf_t& buffer, size_t length);
void SZ_WriteData(sizebuf_t& buffer, ByteSpan data);

// The integer writers keep the low bits of their argument.
void SZ_WriteChar(sizebuf_t& buffer, int value);
void SZ_WriteByte(sizebuf_t& buffer, int value);
void SZ_WriteShort(sizebuf_t& buffer, int value);
void SZ_WriteLong(sizebuf_t& buffer, int value);
void SZ_WriteFloat(sizebuf_t& buffer, float value);
void SZ_WriteString(sizebuf_t& buffer, std::string_view text);
void SZ_WriteCoord(sizebuf_t& buffer, float value);    // Eighths of a unit in a short.
void SZ_WriteCoords(sizebuf_t& buffer, Vec3 point);    // Three of them.
void SZ_WriteAngle(sizebuf_t& buffer, float degrees);  // 256ths of a turn in a byte.

template <typename Code>
    requires std::is_enum_v<Code>
void SZ_WriteByte(sizebuf_t& buffer, Code code) {
    SZ_WriteByte(buffer, static_cast<int>(code));
}

// A read past the end fails the cursor and gives -1, in the reader's own unit.
int SZ_ReadChar(ByteReader& message);
int SZ_ReadByte(ByteReader& message);
int SZ_ReadShort(ByteReader& message);
int SZ_ReadLong(ByteReader& message);
float SZ_ReadFloat(ByteReader& message);
float SZ_ReadCoord(ByteReader& message);
Vec3 SZ_ReadCoords(ByteReader& message);
float SZ_ReadAngle(ByteReader& message);

// Reads through the next 0x00 or 0xFF and keeps the first 2047 characters.
std::string SZ_ReadString(ByteReader& message);
