// Packet headers, written and checked.
#include "net/datagram/packet.h"

#include <algorithm>

namespace {

// Writes and checks the headers of both kinds of packet. WritePacket knows its length from the
// start and fills everything in at once. A ControlWriter only learns its length when its fields
// are complete, so it reserves the header word and has Seal fill it in on sending. ControlReader
// undoes that and passes on only packets whose header agrees with their size.
constexpr size_t kWordSize = 4;
constexpr size_t kMaxControlText = 2047;

void StoreBigLong(std::span<uint8_t> place, uint32_t value) {
    // Shifts by 24, 16, 8 and 0, so 0x00010018 is stored as 00 01 00 18 whatever the machine's
    // byte order.
    for (size_t i = 0; i < kWordSize; ++i) place[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The length includes the header word itself: a packet of 12 bytes gets 0x8000000c.
ByteSpan Seal(sizebuf_t& packet) {
    StoreBigLong(packet.data, kPacketControl | static_cast<uint32_t>(packet.cursize()));
    return packet.data;
}

}  // namespace

uint32_t ReadBigLong(ByteReader& packet) {
    uint32_t value = 0;
    for (const uint8_t byte : packet.Take(kWordSize)) value = value << 8 | byte;
    return value;
}

bool WritePacket(LanSocket& socket, const netaddr_t& to, uint32_t flags, uint32_t sequence, ByteSpan data) {
    PacketBuffer buffer;
    // The data must fit the buffer, which is not checked here. WritePiece cuts its pieces to size,
    // and NET_SendUnreliableMessage refuses anything longer.
    const std::span packet = std::span(buffer).first(kPacketHeaderSize + data.size());
    StoreBigLong(packet, flags | static_cast<uint32_t>(packet.size()));
    StoreBigLong(packet.subspan(kWordSize), sequence);
    std::ranges::copy(data, packet.begin() + kPacketHeaderSize);
    return socket.Write(packet, to);
}

ControlWriter::ControlWriter(ControlCode code) : body{.maxsize = sizeof(PacketBuffer)} {
    SZ_GetSpace(body, kWordSize);
    SZ_WriteByte(body, code);
}

void ControlWriter::AddText(std::string_view text) { SZ_WriteString(body, text.substr(0, kMaxControlText)); }

bool ControlWriter::Write(LanSocket& socket, const netaddr_t& to) { return socket.Write(Seal(body), to); }

bool ControlWriter::Broadcast(LanSocket& socket, uint16_t port) { return socket.Broadcast(Seal(body), port); }

ControlWriter GameRequest(ControlCode code) {
    ControlWriter request(code);
    request.AddText(kGameName);
    SZ_WriteByte(request.body, kControlVersion);
    return request;
}

std::optional<ControlPacket> ControlReader::Next() {
    while (reads_++ < kMaxReadsInARow) {
        const LanPacket packet = socket_.Read(buffer_);
        failed_ = packet.status == ReceiveStatus::Failed;
        if (packet.status != ReceiveStatus::Received) break;

        ByteReader body(ByteSpan(buffer_).first(packet.size));
        const uint32_t header = ReadBigLong(body);
        const ControlCode code{body.U8()};
        // The whole word must match, so a wrong length or a further flag gets the packet skipped.
        if (body.ok() && header == (kPacketControl | packet.size)) return ControlPacket{code, body, packet.from};
    }
    return std::nullopt;
}

// Packets from other senders are read and lost, and they count towards the reader's limit.
std::optional<ControlPacket> ControlReader::NextFrom(const netaddr_t& sender) {
    std::optional<ControlPacket> packet = Next();
    while (packet && !SameAddress(packet->from, sender)) packet = Next();
    return packet;
}
