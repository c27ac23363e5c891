// The fixtures of the network tests: a stand-in for the server above net, and packets written out by hand.
#pragma once

#include <functional>

#include "core/args.h"
#include "net/environment.h"
#include "net/hooks.h"
#include "net/net.h"
#include "tests/support/core_test.h"
#include "tests/support/simulated_lan.h"

using namespace std::string_literals;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The header's top byte 80 marks a control packet and its last byte 0c is the whole length: 4
// bytes of header and 8 of body. The s suffix keeps the zero bytes inside.
inline const std::string kConnectRequest = "\x80\0\0\x0c\x01ZARNU\0\x03"s;
inline const std::string kInfoRequest = "\x80\0\0\x0c\x02ZARNU\0\x03"s;

inline std::string BigLong(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// Writes the lowest byte first by reversing BigLong: 1 becomes 01 00 00 00.
inline std::string LittleLong(uint32_t value) {
    const std::string big = BigLong(value);
    return {big.rbegin(), big.rend()};
}

// The length in the header counts the header's own four bytes, hence the 4 in the constant. A body
// of 8 bytes gives 80 00 00 0c, as in the requests above.
inline std::string Control(const std::string& body) { return BigLong(0x80000004 + body.size()) + body; }

inline sizebuf_t Message(std::string_view text) {
    return {.maxsize = text.size(), .data = Bytes(text.begin(), text.end())};
}

// Returns a copy, because net_message is shared by all connections and the next read replaces it.
inline std::string LastMessage() { return std::string(AsText(net_message.data)); }

// Text in which no piece equals another.
inline std::string Pattern(size_t size, int salt = 0) {
    std::string text(size, '\0');
    // A cycle of 251 does not line up with pieces whose size is a power of two: the piece at
    // offset 1024 starts with 1024 % 251 = 20, not 0. The salt shifts the values, so that messages
    // of one size can differ.
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i % 251 + salt);
    return text;
}

// A socket that a test works by hand.
struct RawSocket {
    // The socket is null when the port is taken. Settings::Listens relies on that; a test that
    // sends or drains needs a port that could be opened.
    explicit RawSocket(net_landriver_t& machine, uint16_t port = 0) : socket(machine.OpenSocket(port)) {}

    void Send(std::string_view packet, const netaddr_t& to) const { socket->Write(AsBytes(packet), to); }

    // Reads until nothing more is waiting, and keeps the sender of the last packet for a reply.
    // With nothing to read, last_sender stays as it was.
    std::vector<std::string> Drain() {
        std::vector<std::string> packets;
        Bytes buffer(UINT16_MAX);
        for (LanPacket packet; (packet = socket->Read(buffer)).status == ReceiveStatus::Received;) {
            packets.emplace_back(buffer.begin(), buffer.begin() + packet.size);
            last_sender = packet.from;
        }
        return packets;
    }

    std::unique_ptr<LanSocket> socket;
    netaddr_t last_sender;
};

class NetTest : public CoreTest {
protected:
    NetTest() {
        net_hooks.server_status = [] { return server; };
        net_hooks.set_max_clients = [](int count) { server.max_clients = count; };
        // A slot past the end of the list answers as an empty one.
        net_hooks.player_status = [](int slot) { return slot < std::ssize(slots) ? slots[slot] : std::nullopt; };
        net_hooks.connect_failed = [](std::string_view reason) { verdicts.emplace_back(reason); };
        net_hooks.connect_succeeded = [] { verdicts.emplace_back("success"); };
    }

    void Start(std::vector<std::string> arguments = {}, bool dedicated = false) {
        // The arguments must be in place first, since NET_Init acts on them.
        COM_InitArgv(std::move(arguments));
        NET_Init(dedicated);
    }

    // Done here and not in a destructor, because the simulated network is a member of a derived
    // class and would be gone before the destructor of this one ran.
    void TearDown() override { NET_Shutdown(); }

    // What a server does in each frame. Returns the last connection that it took, if any.
    static zsocket_t* Serve() {
        zsocket_t* last = nullptr;
        // Takes every waiting connection, not just one, and counts each in net_activeconnections,
        // against which the next connects are checked.
        while (zsocket_t* connection = NET_CheckNewConnections()) {
            slots.push_back(PlayerStatus{.name = "player", .connection = connection});
            ++net_activeconnections;
            last = connection;
        }
        return last;
    }

    static inline ServerStatus server = {.active = true, .map = "keep", .max_clients = 4, .client_limit = 16};
    static inline std::vector<std::optional<PlayerStatus>> slots;
    static inline std::vector<std::string> verdicts;  // What the menus were told.
};

class SimulatedNetTest : public NetTest {
protected:
    // Runs frames, with the other machines taking their turn in each, and returns what was printed.
    std::string RunFor(double seconds) {
        // The end is fixed before the first frame. Only the sleep moves the simulated clock, so
        // one second is about a hundred polls.
        for (const double end = NET_Time() + seconds; NET_Time() < end; net_environment.sleep(0.01)) NET_Poll();
        return Printed();
    }

    const netaddr_t engine = SimulatedLan::Address(SimulatedLan::kEngineMachine, 26000);
    SimulatedLan lan;
};
