// The part of a connection that its driver provides: a way to move messages to and from one peer.
#pragma once

#include <cstdint>

#include "core/message.h"

enum class NetRead { Error = -1, None = 0, Reliable = 1, Unreliable = 2 };

class NetChannel {
public:
    struct Sequences {
        uint32_t send = 0;
        uint32_t receive = 0;
    };

    virtual ~NetChannel() = default;

    virtual NetRead GetMessage(sizebuf_t& message) = 0;

    // False when the peer cannot be reached. Reliable messages arrive once, whole and in order.
    virtual bool SendMessage(ByteSpan message) = 0;
    virtual bool SendUnreliableMessage(ByteSpan message) = 0;

    virtual bool CanSendMessage() const = 0;

    // Lets go of the peer. Only CanSendMessage and sequences may be called afterwards.
    virtual void Close() = 0;

    virtual Sequences sequences() const { return {}; }
};
