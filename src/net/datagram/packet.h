// The datagram protocol's packets.
//
// Each begins with a big-endian word: flags in the high half, the length of the whole packet in the low. The packets
// of a connection go on with a big-endian sequence number and their data. Control packets, which are exchanged without
// a connection, go on with a code byte and fields in the encodings of the game protocol.
#pragma once

#include <array>

#include "net/lan/driver.h"
#include "net/protocol.h"

enum PacketFlag : uint32_t {
    kPacketData = 0x10000,  // A piece of a reliable message.
    kPacketAck = 0x20000,
    kPacketEndOfMessage = 0x80000,
    kPacketUnreliable = 0x100000,
    kPacketControl = 0x80000000,
};

inline constexpr uint32_t kPacketLengthMask = 0xffff;
inline constexpr size_t kPacketHeaderSize = 8;
inline constexpr size_t kMaxPieceSize = kMaxDatagram;

using PacketBuffer = std::array<uint8_t, kPacketHeaderSize + kMaxPieceSize>;

// How many packets are taken from one socket before the frame goes on, so that a flood cannot hold it.
inline constexpr int kMaxReadsInARow = 256;

uint32_t ReadBigLong(ByteReader& packet);

// Sends at most kMaxPieceSize bytes of a connection.
bool WritePacket(LanSocket& socket, const netaddr_t& to, uint32_t flags, uint32_t sequence, ByteSpan data = {});

inline constexpr std::string_view kGameName = "ZARNU";
inline constexpr int kControlVersion = 3;

enum class ControlCode : uint8_t {
    Connect = 1,            // string game name, byte version
    ServerInfoRequest = 2,  // string game name, byte version
    PlayerInfoRequest = 3,  // byte player, counting active slots only
    RuleInfoRequest = 4,    // string the variable before, empty for the first

    Accept = 0x81,      // long the port of the new connection
    Reject = 0x82,      // string reason
    ServerInfo = 0x83,  // strings address, name and map; bytes players, slots and version
    PlayerInfo = 0x84,  // byte player, string name, longs colours, frags and seconds connected, string address
    RuleInfo = 0x85,    // strings name and value, or nothing after the last
};

// A control packet being written: the caller adds its fields to `body`.
struct ControlWriter {
    explicit ControlWriter(ControlCode code);

    // Cuts the text to what the other side would keep of it, so that no setting can make the packet overflow.
    void AddText(std::string_view text);

    bool Write(LanSocket& socket, const netaddr_t& to);
    bool Broadcast(LanSocket& socket, uint16_t port);

    sizebuf_t body;
};

// A request to connect or for the server's information, which both name the game and its version.
ControlWriter GameRequest(ControlCode code);

struct ControlPacket {
    ControlCode code;
    ByteReader body;  // Good until the next packet is read.
    netaddr_t from;
};

// Takes the valid control packets that wait on a socket, passing over everything else. It gives up after
// kMaxReadsInARow datagrams, so each frame makes a new one.
class ControlReader {
public:
    explicit ControlReader(LanSocket& socket) : socket_(socket) {}

    std::optional<ControlPacket> Next();
    std::optional<ControlPacket> NextFrom(const netaddr_t& sender);

    // Whether the socket reported an error.
    bool failed() const { return failed_; }

private:
    LanSocket& socket_;
    PacketBuffer buffer_;
    int reads_ = 0;
    bool failed_ = false;
};
