// The IPX driver. Every packet begins with a count of those that its socket has sent before, which receivers ignore.
#include <algorithm>
#include <cinttypes>

#include "core/args.h"
#include "core/console.h"
#include "core/text.h"
#include "net/lan/driver.h"
#include "net/lan/names.h"
#include "net/protocol.h"
#include "platform/ipx_socket.h"

namespace {

// Wraps platform IPX sockets as LAN sockets and converts between their addresses, netaddr_t and
// text. The driver's Init and OpenSocket create the sockets, and a file-wide count of the live
// ones limits how many can exist. Each socket adds the leading counter when it writes and strips
// it when it reads, so callers see nothing but their own data. Address texts have fixed widths,
// and the parser finds the parts by position.
constexpr int kMaxSockets = kMaxClients + 2;  // With the control socket and the accept socket.
constexpr size_t kCounterSize = 4;

// An address is written "network:node:port", the first two in hexadecimal.
constexpr size_t kNetworkDigits = 8;
constexpr size_t kNodeDigits = 12;
// In "00000001:0000000000ab:26000" the node starts at 9 and ends before 21, where the second colon
// stands.
constexpr size_t kNodeStart = kNetworkDigits + 1;
constexpr size_t kNodeEnd = kNodeStart + kNodeDigits;

int open_sockets = 0;

// The node travels in `host` and the IPX socket number in `port`; Write turns them back.
netaddr_t MakeAddress(platform::IpxAddress address) {
    return {AddressFamily::Ipx, address.network, address.node, address.socket};
}

std::optional<netaddr_t> StringToAddr(std::string_view text) {
    // Passing this means at least 22 characters, so the substr calls below stay in range.
    if (text.size() <= kNodeEnd) return std::nullopt;
    const auto network = ParseDigits(text.substr(0, kNetworkDigits), 16, kNetworkDigits);
    const auto node = ParseDigits(text.substr(kNodeStart, kNodeDigits), 16, kNodeDigits);
    const auto port = ParsePort(text.substr(kNodeEnd + 1));
    if (!network || !node || !port) return std::nullopt;
    return MakeAddress({static_cast<uint32_t>(*network), *node, *port});
}

class IpxLanSocket final : public LanSocket {
public:
    // The count follows the object's lifetime, so destroying a socket makes room under kMaxSockets
    // again.
    explicit IpxLanSocket(platform::IpxSocket socket) : socket_(std::move(socket)) { ++open_sockets; }
    ~IpxLanSocket() override { --open_sockets; }

    LanPacket Read(std::span<uint8_t> buffer) override {
        // The extra four bytes make room for the counter, so a datagram can still fill the
        // caller's whole buffer.
        incoming_.resize(kCounterSize + buffer.size());
        const auto [status, size, from] = socket_.Receive(incoming_);
        if (status != ReceiveStatus::Received) return {};

        // A datagram shorter than the counter counts as empty: 3 bytes give 4 - 4 = 0, where a
        // plain subtraction would wrap around.
        const size_t data_size = std::max(size, kCounterSize) - kCounterSize;
        std::copy_n(incoming_.begin() + kCounterSize, data_size, buffer.begin());
        return {status, data_size, MakeAddress(from)};
    }

    bool Write(ByteSpan data, const netaddr_t& to) override {
        SZ_Clear(outgoing_);
        // The counter advances even when the send fails, and wraps to 0 after 32 bits.
        SZ_WriteLong(outgoing_, static_cast<int>(counter_++));
        SZ_WriteData(outgoing_, data);
        return socket_.Send(outgoing_.data, {to.network, to.host, to.port});
    }

    bool Broadcast(ByteSpan data, uint16_t port) override {
        // Going through Write gives broadcasts the same leading counter, which Read expects on
        // every packet.
        return Write(data, MakeAddress({.node = platform::kIpxBroadcastNode, .socket = port}));
    }

    netaddr_t address() const override { return MakeAddress(socket_.LocalAddress()); }

private:
    platform::IpxSocket socket_;
    uint32_t counter_ = 0;
    Bytes incoming_;
    sizebuf_t outgoing_{.maxsize = UINT16_MAX};
};

class Ipx final : public net_landriver_t {
public:
    Transport transport() const override { return Transport::Ipx; }

    std::unique_ptr<LanSocket> Init() override {
        // IPX is off unless asked for, unlike UDP, which is on unless refused.
        if (!COM_CheckParm("-ipx")) return nullptr;
        NameServerAfterMachine();

        std::unique_ptr<LanSocket> control = OpenSocket(0);
        Con_Print(control ? "Winsock IPX Initialized\n" : "WIPX_Init: Unable to open control socket\n");
        return control;
    }

    std::unique_ptr<LanSocket> OpenSocket(uint16_t port) override {
        // Reaching the limit returns null without a message; a failed bind prints one.
        if (open_sockets == kMaxSockets) return nullptr;
        std::optional<platform::IpxSocket> socket = platform::IpxSocket::Open(port);
        if (socket) return std::make_unique<IpxLanSocket>(std::move(*socket));
        Con_Printf("Winsock IPX bind failed\n");
        return nullptr;
    }

    const char* listen_failure() const override { return "WIPX_Listen: Unable to open accept socket\n"; }

    std::string AddrToString(const netaddr_t& address) const override {
        // The zero padding matters, because StringToAddr reads the network and node at fixed
        // positions.
        return COM_TempPrintf("%08x:%012" PRIx64 ":%u", address.network, address.host, address.port);
    }

    // The network, or the network and the port, may be left out.
    std::optional<netaddr_t> GetAddrFromName(std::string_view name) const override {
        std::string text(name);
        // The order of these two steps counts. A bare node of 12 characters grows by 9 to 21,
        // which is the length that the next line completes with the host port.
        if (text.size() == kNodeDigits) text.insert(0, "00000000:");
        if (text.size() == kNodeEnd) text += COM_TempPrintf(":%u", NET_HostPort());
        return StringToAddr(text);
    }
};

}  // namespace

net_landriver_t& IpxDriver() {
    static Ipx driver;
    return driver;
}
