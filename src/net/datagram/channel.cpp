// The delivery rules of a connection over datagrams.
#include "net/datagram/channel.h"

#include <algorithm>

#include "core/console.h"
#include "net/datagram/packet.h"
#include "net/stats.h"

namespace {

// Cuts outgoing messages into pieces and joins incoming ones, with GetMessage as the engine for
// both directions. SendMessage queues a message and writes its first piece only if nothing is in
// flight; later pieces leave from TakeAck, when GetMessage has read the acknowledgement of the one
// before. Incoming packets pass through TakePacket to the handler for their kind. There is no
// timer or thread, so a channel that is not read makes no progress.
constexpr double kResendDelay = 1;
constexpr size_t kMaxOutgoingMessages = 16;

}  // namespace

DatagramChannel::DatagramChannel(std::unique_ptr<LanSocket> socket, const netaddr_t& peer)
    : socket_(std::move(socket)), peer_(peer) {}

bool DatagramChannel::SendMessage(ByteSpan message) {
    if (outgoing_.size() == kMaxOutgoingMessages) return false;
    // The bytes are copied because later pieces and resends need them after the caller has reused
    // its buffer.
    outgoing_.emplace_back(message.begin(), message.end());
    return outgoing_.size() > 1 || SendNextPiece();
}

bool DatagramChannel::SendUnreliableMessage(ByteSpan message) {
    if (!WritePacket(*socket_, peer_, kPacketUnreliable, unreliable_send_sequence_++, message)) return false;
    ++net_stats.packets_sent;
    return true;
}

bool DatagramChannel::SendNextPiece() {
    // The number rises once for each piece and not for each write, so a resent piece keeps its
    // number and the receiver can tell it is a copy.
    ++send_sequence_;
    return WritePiece(net_stats.packets_sent);
}

bool DatagramChannel::WritePiece(uint32_t& counter) {
    const ByteSpan rest = ByteSpan(outgoing_.front()).subspan(acknowledged_);
    const ByteSpan piece = rest.first(std::min(rest.size(), kMaxPieceSize));
    // A message of two and a half pieces goes as two full ones and a half one that carries the end
    // flag. One of exactly two pieces has the flag on the second, and an empty message is a single
    // empty piece with the flag.
    const uint32_t flags = piece.size() == rest.size() ? kPacketData | kPacketEndOfMessage : kPacketData;

    // After a failed write there is no acknowledgement to wait for.
    const bool written = WritePacket(*socket_, peer_, flags, send_sequence_ - 1, piece);
    resend_time_ = NET_Time() + (written ? kResendDelay : 0);
    if (written) ++counter;
    return written;
}

NetRead DatagramChannel::GetMessage(sizebuf_t& message) {
    if (!outgoing_.empty() && NET_Time() > resend_time_) WritePiece(net_stats.packets_resent);

    PacketBuffer buffer;
    std::optional<NetRead> result;
    // The count carries over between calls that return a message, so a caller that reads until
    // None is stopped after 256 packets in all. An empty result keeps the loop going, but a None
    // inside it, as a stale datagram gives, ends this call.
    while (!result && reads_in_a_row_++ < kMaxReadsInARow) {
        const LanPacket packet = socket_->Read(buffer);
        // A failed read is not passed on as Error: the connection lives on until it times out.
        if (packet.status == ReceiveStatus::Failed) Con_Printf("Read Error - Survive!\n");
        if (packet.status != ReceiveStatus::Received) break;
        if (SameAddress(packet.from, peer_)) result = TakePacket(ByteSpan(buffer).first(packet.size), message);
    }

    const NetRead read = result.value_or(NetRead::None);
    if (read == NetRead::None) reads_in_a_row_ = 0;
    return read;
}

std::optional<NetRead> DatagramChannel::TakePacket(ByteSpan packet, sizebuf_t& message) {
    ByteReader reader(packet);
    const uint32_t header = ReadBigLong(reader);
    const uint32_t sequence = ReadBigLong(reader);
    if (reader.ok() && (header & kPacketControl)) return std::nullopt;

    const int length = static_cast<int>(header & kPacketLengthMask);
    // The header's length decides how much is data: a low half of 24 means 16 bytes after the 8 of
    // the header.
    const ByteSpan data = reader.Take(length - static_cast<int>(kPacketHeaderSize));
    if (!reader.ok()) {
        ++net_stats.short_packets;
        return std::nullopt;
    }
    ++net_stats.packets_received;
    heard_from_peer_ = true;

    if (header & kPacketUnreliable) return TakeUnreliable(sequence, data, message);
    if (header & kPacketAck) {
        TakeAck(sequence);
    } else if (header & kPacketData) {
        return TakePiece(sequence, data, header & kPacketEndOfMessage, message);
    }
    return std::nullopt;
}

NetRead DatagramChannel::TakeUnreliable(uint32_t sequence, ByteSpan data, sizebuf_t& message) {
    if (sequence < unreliable_receive_sequence_) {
        Con_DevPrintf("Got a stale datagram\n");
        return NetRead::None;
    }
    // If 5 is expected and 8 arrives, 5 to 7 count as dropped and 9 is expected next. A 6 that
    // turns up later is stale.
    if (const uint32_t dropped = sequence - unreliable_receive_sequence_; dropped > 0) {
        net_stats.dropped_datagrams += dropped;
        Con_DevPrintf("Dropped %u datagram(s)\n", dropped);
    }
    unreliable_receive_sequence_ = sequence + 1;

    SZ_Clear(message);
    SZ_WriteData(message, data);
    return NetRead::Unreliable;
}

void DatagramChannel::TakeAck(uint32_t sequence) {
    if (sequence != send_sequence_ - 1) return Con_DevPrintf("Stale ACK received\n");
    // The number still matches after the last piece is acknowledged, as it moves on only with the
    // next piece. The empty queue is what gives a repeat away, and front() below needs this check.
    if (outgoing_.empty()) return Con_DevPrintf("Duplicate ACK received\n");

    // A short last piece is counted as a full one. Overshooting the size just ends the message,
    // and the count is then reset.
    acknowledged_ += kMaxPieceSize;
    if (acknowledged_ >= outgoing_.front().size()) {
        outgoing_.erase(outgoing_.begin());
        acknowledged_ = 0;
    }
    if (!outgoing_.empty()) SendNextPiece();
}

std::optional<NetRead> DatagramChannel::TakePiece(uint32_t sequence, ByteSpan data, bool last, sizebuf_t& message) {
    // A duplicate is acknowledged too: it means that the first acknowledgement was lost.
    WritePacket(*socket_, peer_, kPacketAck, sequence);
    if (sequence != receive_sequence_) {
        ++net_stats.duplicates;
        return std::nullopt;
    }
    ++receive_sequence_;

    // Checked before joining, so joined_ never grows past the limit. The Error makes
    // NET_GetMessage disconnect the peer.
    if (joined_.size() + data.size() > kMaxReliableMessage) {
        Con_Printf("NET_GetMessage: reliable message of more than %d bytes\n", kMaxReliableMessage);
        return NetRead::Error;
    }
    joined_.insert(joined_.end(), data.begin(), data.end());
    if (!last) return std::nullopt;

    SZ_Clear(message);
    SZ_WriteData(message, joined_);
    joined_.clear();
    return NetRead::Reliable;
}
