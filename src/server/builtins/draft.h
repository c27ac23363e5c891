// A message that a builtin puts together before it is sent, so that it goes out whole or not at all.
#pragma once

#include "server/messages.h"

class Draft {
public:
    // A number travels as a byte, unless it is wrapped in this.
    struct Short {
        int value;
    };

    // Only one draft can exist at a time.
    explicit Draft(ServerCode code, const auto&... fields) {
        SZ_Clear(message_);
        Write(code);
        (Write(fields), ...);
    }

    // One that does not fit is left out, rather than cost everybody the rest of the frame's datagram.
    void Broadcast() const {
        if (SV_DatagramHasRoom() && sv.datagram.fits(message_.cursize())) SZ_WriteData(sv.datagram, message_.data);
    }
    void SendTo(client_t& client) const { SZ_WriteData(client.message, message_.data); }

private:
    static void Write(int value) { SZ_WriteByte(message_, value); }
    static void Write(Short number) { SZ_WriteShort(message_, number.value); }
    static void Write(Vec3 point) { SZ_WriteCoords(message_, point); }
    static void Write(const edict_t& entity) { SZ_WriteShort(message_, entity.number); }
    static void Write(std::string_view text) { SV_WriteText(message_, text); }

    static inline sizebuf_t message_{.maxsize = kMaxDatagram};
};
