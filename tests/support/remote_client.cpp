// The handshake and the reading of a scripted client.
#include "tests/support/remote_client.h"

#include "net/datagram/packet.h"
#include "net/protocol.h"

// The fields carry no tags, so their order and widths must match what the server reads. Speeds go
// out as whole 16-bit numbers.
Bytes MoveMessage(float time, Vec3 angles, Vec3 speeds, int buttons) {
    sizebuf_t move{.maxsize = kMaxDatagram};
    SZ_WriteByte(move, clc_move);
    SZ_WriteFloat(move, time);
    for (int axis = 0; axis < 3; ++axis) SZ_WriteAngle(move, angles[axis]);
    for (int axis = 0; axis < 3; ++axis) SZ_WriteShort(move, ToInt(speeds[axis]));
    SZ_WriteByte(move, buttons);
    SZ_WriteByte(move, 0);
    return move.data;
}

// The request time starts at now, so the first Poll can send at once.
RemoteClient::RemoteClient(net_landriver_t& machine, const netaddr_t& server)
    : server_(server), socket_(machine.OpenSocket(0)), address_(socket_->address()), next_request_time_(NET_Time()) {}

std::vector<RemoteClient::Message> RemoteClient::Poll() {
    // An accepted reply opens the channel within this call, and reading starts straight away.
    // After a rejection with a text, Poll neither asks again nor returns messages.
    if (!channel_ && rejection_.empty()) Knock();

    std::vector<Message> messages;
    sizebuf_t message{.maxsize = kMaxReliableMessage};
    while (channel_) {
        const NetRead kind = channel_->GetMessage(message);
        if (kind == NetRead::None || kind == NetRead::Error) break;
        messages.push_back({kind, message.data});
    }
    return messages;
}

void RemoteClient::Knock() {
    ControlReader replies(*socket_);
    std::optional<ControlPacket> reply = replies.NextFrom(server_);
    if (reply && reply->code == ControlCode::Accept) {
        netaddr_t peer = server_;
        peer.port = static_cast<uint16_t>(SZ_ReadLong(reply->body));
        // The accept names the port for all further traffic. The socket moves into the channel, so
        // Knock must not run again; Poll's check of the channel ensures that.
        channel_ = std::make_unique<DatagramChannel>(std::move(socket_), peer);
    } else if (reply) {
        rejection_ = SZ_ReadString(reply->body);
    } else if (NET_Time() >= next_request_time_) {
        GameRequest(ControlCode::Connect).Write(*socket_, server_);
        // Without a reply, the request is repeated at most once a second.
        next_request_time_ = NET_Time() + 1;
    }
}
