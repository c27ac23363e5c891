/*
 * Appends values to a bounded buffer, low byte first, and reads the same encodings back through a
 * cursor. The writers get their bytes from SZ_GetSpace, which alone decides what an overflow does,
 * while the readers share one length check. Nothing in a message tells the type of a value, so
 * reads must follow the order of the writes.
 */
#include "core/message.h"

#include <algorithm>

#include "core/error.h"
#include "core/math.h"

namespace {

constexpr size_t kMaxStringLength = 2047;
constexpr float kCoordSteps = 8;
constexpr float kAngleStepsPerDegree = 256.0f / 360;
constexpr float kDegreesPerAngleStep = 360.0f / 256;

void WriteLittleEndian(sizebuf_t& buffer, uint32_t value, size_t width) {
    for (uint8_t& byte : SZ_GetSpace(buffer, width)) {
        byte = static_cast<uint8_t>(value);
        value >>= 8;
    }
}

// The length is tested before the read, so a short message yields -1 instead of a partial value. A
// stored -1 looks the same to signed and float readers; only the cursor's state tells the two
// apart.
template <typename Value>
Value ReadOrMinusOne(ByteReader& message, size_t width, auto read) {
    return message.Require(message.remaining() >= width) ? static_cast<Value>((message.*read)()) : -1;
}

}  // namespace

void SZ_Clear(sizebuf_t& buffer) {
    buffer.data.clear();
    buffer.overflowed = false;
}

// The span points into the buffer's storage, so it has to be filled before the next write. With
// maxsize 1024, 1000 bytes held and allowoverflow set, a request for 30 drops the 1000 and returns
// the first 30 bytes. The overflowed flag then stays up until SZ_Clear.
std::span<uint8_t> SZ_GetSpace(sizebuf_t& buffer, size_t length) {
    if (!buffer.fits(length)) {
        if (!buffer.allowoverflow) Sys_Error("SZ_GetSpace: overflow without allowoverflow set");
        // Emptying the buffer could not make room for this, so it is fatal even when overflow is
        // allowed.
        if (length > buffer.maxsize) Sys_Error("SZ_GetSpace: %zu is > full buffer size", length);
        buffer.data.clear();
        buffer.overflowed = true;
    }
    buffer.data.resize(buffer.data.size() + length);
    return std::span(buffer.data).last(length);
}

void SZ_WriteData(sizebuf_t& buffer, ByteSpan data) {
    std::copy(data.begin(), data.end(), SZ_GetSpace(buffer, data.size()).begin());
}

void SZ_WriteChar(sizebuf_t& buffer, int value) { WriteLittleEndian(buffer, value, 1); }
void SZ_WriteByte(sizebuf_t& buffer, int value) { WriteLittleEndian(buffer, value, 1); }
void SZ_WriteShort(sizebuf_t& buffer, int value) { WriteLittleEndian(buffer, value, 2); }
void SZ_WriteLong(sizebuf_t& buffer, int value) { WriteLittleEndian(buffer, value, 4); }
void SZ_WriteFloat(sizebuf_t& buffer, float value) { WriteLittleEndian(buffer, std::bit_cast<uint32_t>(value), 4); }

void SZ_WriteString(sizebuf_t& buffer, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    // The extra byte is the terminator, already zero from the resize.
    std::copy(text.begin(), text.end(), SZ_GetSpace(buffer, text.size() + 1).begin());
}

// Truncation is toward zero: 100.3 goes out as 802 and comes back as 100.25. From 4096 on, the
// short wraps to negative.
void SZ_WriteCoord(sizebuf_t& buffer, float value) { SZ_WriteShort(buffer, ToInt(value * kCoordSteps)); }

void SZ_WriteCoords(sizebuf_t& buffer, Vec3 point) {
    for (int axis = 0; axis < 3; ++axis) SZ_WriteCoord(buffer, point[axis]);
}

void SZ_WriteAngle(sizebuf_t& buffer, float degrees) {
    // Rounds to the nearest step on either side of zero. 90 is sent as 64; 180 is sent as 128 and
    // read back as -180, the same direction.
    SZ_WriteByte(buffer, ToInt(degrees * kAngleStepsPerDegree + (degrees >= 0 ? 0.5 : -0.5)));
}

int SZ_ReadChar(ByteReader& message) { return ReadOrMinusOne<int>(message, 1, &ByteReader::I8); }
int SZ_ReadByte(ByteReader& message) { return ReadOrMinusOne<int>(message, 1, &ByteReader::U8); }
int SZ_ReadShort(ByteReader& message) { return ReadOrMinusOne<int>(message, 2, &ByteReader::I16); }
int SZ_ReadLong(ByteReader& message) { return ReadOrMinusOne<int>(message, 4, &ByteReader::I32); }
float SZ_ReadFloat(ByteReader& message) { return ReadOrMinusOne<float>(message, 4, &ByteReader::F32); }

float SZ_ReadCoord(ByteReader& message) { return static_cast<float>(SZ_ReadShort(message)) / kCoordSteps; }

Vec3 SZ_ReadCoords(ByteReader& message) {
    // Braces guarantee evaluation from left to right, which keeps x, y and z in wire order.
    return {SZ_ReadCoord(message), SZ_ReadCoord(message), SZ_ReadCoord(message)};
}

float SZ_ReadAngle(ByteReader& message) { return static_cast<float>(SZ_ReadChar(message)) * kDegreesPerAngleStep; }

std::string SZ_ReadString(ByteReader& message) {
    std::string text;
    // A byte 0xFF reads as -1, like the end of the message.
    for (int c = SZ_ReadChar(message); c != 0 && c != -1; c = SZ_ReadChar(message)) {
        // Characters past the limit are still consumed, so the next read begins after the string.
        if (text.size() < kMaxStringLength) text += static_cast<char>(c);
    }
    return text;
}
