// The TCP/IP driver: UDP datagrams over IPv4.
#include <algorithm>

#include "core/args.h"
#include "core/console.h"
#include "core/error.h"
#include "net/lan/driver.h"
#include "net/lan/names.h"
#include "platform/resolver.h"

namespace {

using platform::IpAddress;

constexpr size_t kMaxPeerName = 63;

netaddr_t MakeAddress(IpAddress ip, uint16_t port) { return {.family = AddressFamily::Ip, .host = ip, .port = port}; }

class UdpLanSocket final : public LanSocket {
public:
    UdpLanSocket(platform::UdpSocket socket, IpAddress local_ip) : socket_(std::move(socket)), local_ip_(local_ip) {}

    LanPacket Read(std::span<uint8_t> buffer) override {
        const auto [status, size, from] = socket_.Receive(buffer);
        return {status, size, MakeAddress(from.ip, from.port)};
    }

    bool Write(ByteSpan data, const netaddr_t& to) override {
        return socket_.Send(data, {static_cast<IpAddress>(to.host), to.port});
    }

    bool Broadcast(ByteSpan data, uint16_t port) override {
        if (socket_.AllowBroadcast()) return socket_.Send(data, {platform::kBroadcastIp, port});
        Con_Printf("Unable to make socket broadcast capable\n");
        return false;
    }

    netaddr_t address() const override { return MakeAddress(local_ip_, socket_.LocalAddress().port); }

private:
    platform::UdpSocket socket_;
    IpAddress local_ip_;
};

IpAddress IpFromCommandLine() {
    if (!COM_CheckParm("-ip")) return platform::kAnyIp;

    const std::string text(COM_ParmValue("-ip").value_or(""));
    if (text.empty()) Sys_Error("NET_Init: you must specify an IP address after -ip");
    const std::optional<IpAddress> ip = ParseDottedIp(text, 0);
    if (!ip || std::ranges::count(text, '.') != 3) Sys_Error("%s is not a valid IP address", text.c_str());
    return *ip;
}

class Udp final : public net_landriver_t {
public:
    Transport transport() const override { return Transport::TcpIp; }

    std::unique_ptr<LanSocket> Init() override {
        if (COM_CheckParm("-noudp")) return nullptr;
        NameServerAfterMachine();

        bound_ip_ = IpFromCommandLine();
        local_ip_ = bound_ip_ == platform::kAnyIp ? platform::LocalIp() : bound_ip_;

        std::unique_ptr<LanSocket> control = OpenSocket(0);
        Con_Print(control ? "Winsock TCP/IP Initialized\n" : "WINS_Init: Unable to open control socket\n");
        return control;
    }

    std::unique_ptr<LanSocket> OpenSocket(uint16_t port) override {
        std::optional<platform::UdpSocket> socket = platform::UdpSocket::Open({bound_ip_, port});
        if (socket) return std::make_unique<UdpLanSocket>(std::move(*socket), local_ip_);
        Con_Printf("Unable to bind to %s\n", IpAddressText(MakeAddress(bound_ip_, port)).c_str());
        return nullptr;
    }

    const char* listen_failure() const override { return "WINS_Listen: Unable to open accept socket\n"; }

    std::string AddrToString(const netaddr_t& address) const override { return IpAddressText(address); }

    std::optional<netaddr_t> GetAddrFromName(std::string_view name) const override {
        const size_t colon = name.find(':');
        const std::optional<uint16_t> port =
            colon == std::string_view::npos ? static_cast<uint16_t>(NET_HostPort()) : ParsePort(name.substr(colon + 1));
        if (!port) return std::nullopt;

        // The resolver would make some address out of any number, an IPX node included.
        const std::string_view host = name.substr(0, colon);
        const auto ip = IsDigitsAndDots(host) ? ParseDottedIp(host, local_ip_) : platform::ResolveName(host);
        if (!ip) return std::nullopt;
        return MakeAddress(*ip, *port);
    }

    std::string GetNameFromAddr(const netaddr_t& address) const override {
        const std::optional<std::string> name = platform::ResolveAddress(static_cast<IpAddress>(address.host));
        return name ? name->substr(0, kMaxPeerName) : IpAddressText(address);
    }

private:
    // A socket that is bound to one address hears no broadcasts, so only "-ip" makes this anything but "any".
    IpAddress bound_ip_ = platform::kAnyIp;
    IpAddress local_ip_ = platform::kLoopbackIp;
};

}  // namespace

net_landriver_t& UdpDriver() {
    static Udp driver;
    return driver;
}
