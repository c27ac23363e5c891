// Reliable and unreliable messages over a socket that may lose, repeat and reorder its datagrams.
//
// A reliable message goes in numbered pieces, one at a time, each sent again every second until it is acknowledged.
// An unreliable message is one packet, numbered apart, and is dropped when a later one has overtaken it.
#pragma once

#include <vector>

#include "net/channel.h"
#include "net/lan/driver.h"

class DatagramChannel final : public NetChannel {
public:
    DatagramChannel(std::unique_ptr<LanSocket> socket, const netaddr_t& peer);

    // Also does the resending, so a sender calls it too. Error means that the peer has broken the protocol.
    NetRead GetMessage(sizebuf_t& message) override;

    bool SendMessage(ByteSpan message) override;
    bool SendUnreliableMessage(ByteSpan message) override;
    bool CanSendMessage() const override { return outgoing_.empty(); }
    void Close() override { socket_.reset(); }
    Sequences sequences() const override { return {send_sequence_, receive_sequence_}; }

    const netaddr_t& peer() const { return peer_; }
    uint16_t port() const { return socket_->address().port; }
    bool heard_from_peer() const { return heard_from_peer_; }

private:
    bool SendNextPiece();
    bool WritePiece(uint32_t& counter);

    // Each gives none when the packet is dealt with and reading goes on.
    std::optional<NetRead> TakePacket(ByteSpan packet, sizebuf_t& message);
    std::optional<NetRead> TakePiece(uint32_t sequence, ByteSpan data, bool last, sizebuf_t& message);
    NetRead TakeUnreliable(uint32_t sequence, ByteSpan data, sizebuf_t& message);
    void TakeAck(uint32_t sequence);

    std::unique_ptr<LanSocket> socket_;
    netaddr_t peer_;
    bool heard_from_peer_ = false;
    int reads_in_a_row_ = 0;  // Since GetMessage last gave None, which is where a frame's reading ends.

    // The first is in flight. Any others come from a sender that did not wait, and take their turn.
    std::vector<Bytes> outgoing_;
    size_t acknowledged_ = 0;  // Bytes of the first.
    double resend_time_ = 0;
    uint32_t send_sequence_ = 0;  // The piece in flight has the number before this.
    uint32_t unreliable_send_sequence_ = 0;

    Bytes joined_;  // The pieces so far of the message that is coming in.
    uint32_t receive_sequence_ = 0;
    uint32_t unreliable_receive_sequence_ = 0;
};
