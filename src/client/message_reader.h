// The cursor over a message from the server.
#pragma once

#include <string>

#include "core/error.h"
#include "core/message.h"

// A field that is cut short, or a float that is not finite, ends the game before anybody can use it.
class MessageReader {
public:
    explicit MessageReader(ByteSpan message) : bytes_(message) {}

    bool AtEnd() const { return bytes_.remaining() == 0; }

    uint8_t Byte() { return Checked(bytes_.U8()); }
    int8_t Char() { return Checked(bytes_.I8()); }
    int16_t Short() { return Checked(bytes_.I16()); }
    uint16_t UnsignedShort() { return Checked(bytes_.U16()); }
    int32_t Long() { return Checked(bytes_.I32()); }
    float Coord() { return Checked(SZ_ReadCoord(bytes_)); }
    Vec3 Coords() { return Checked(SZ_ReadCoords(bytes_)); }
    float Angle() { return Checked(SZ_ReadAngle(bytes_)); }
    std::string String() { return Checked(SZ_ReadString(bytes_)); }

    float Float() {
        const float value = bytes_.F32();
        bytes_.Require(std::isfinite(value));
        return Checked(value);
    }

private:
    template <typename T>
    T Checked(T value) const {
        if (!bytes_.ok()) Host_Error("CL_ParseServerMessage: Bad server message");
        return value;
    }

    ByteReader bytes_;
};
