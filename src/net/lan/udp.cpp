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

// Wraps platform UDP sockets as LAN sockets and turns names, dotted texts and addresses into one
// another. Init settles which address to bind to and what this machine's address is, and
// OpenSocket uses both. The sockets share the driver's LocalAddress by reference, so a lookup made
// by one of them, or by the driver, shows in all. They must therefore not outlive the driver.
constexpr size_t kMaxPeerName = 63;
constexpr char kAnyAddressText[] = "INADDR_ANY";

netaddr_t MakeAddress(IpAddress ip, uint16_t port) { return {.family = AddressFamily::Ip, .host = ip, .port = port}; }

// This machine's address. Unless "-ip" names it, the text says "any" until a server listens or a search goes out.
struct LocalAddress {
    IpAddress ip = platform::kLoopbackIp;
    std::string text;

    // The placeholder text doubles as the flag for work still to do. The lookup replaces it, so
    // later calls return at once, and an address given with "-ip" is never looked up.
    void LookUp() {
        if (text != kAnyAddressText) return;
        ip = platform::LocalIp();
        text = IpAddressText(MakeAddress(ip, 0));
        text.resize(text.rfind(':'));
    }
};

class UdpLanSocket final : public LanSocket {
public:
    UdpLanSocket(platform::UdpSocket socket, LocalAddress& local) : socket_(std::move(socket)), local_(local) {}

    LanPacket Read(std::span<uint8_t> buffer) override {
        const auto [status, size, from] = socket_.Receive(buffer);
        return {status, size, MakeAddress(from.ip, from.port)};
    }

    bool Write(ByteSpan data, const netaddr_t& to) override {
        return socket_.Send(data, {static_cast<IpAddress>(to.host), to.port});
    }

    bool Broadcast(ByteSpan data, uint16_t port) override {
        local_.LookUp();
        // The system refuses to send to the broadcast address from a socket that has not been
        // allowed to.
        if (socket_.AllowBroadcast()) return socket_.Send(data, {platform::kBroadcastIp, port});
        Con_Printf("Unable to make socket broadcast capable\n");
        return false;
    }

    // A socket bound to "any" has no single address of its own, so the machine's address is joined
    // with the socket's port.
    netaddr_t address() const override { return MakeAddress(local_.ip, socket_.LocalAddress().port); }

private:
    platform::UdpSocket socket_;
    LocalAddress& local_;
};

IpAddress IpFromCommandLine() {
    if (!COM_CheckParm("-ip")) return platform::kAnyIp;

    const std::string text(COM_ParmValue("-ip").value_or(""));
    if (text.empty()) Sys_Error("NET_Init: you must specify an IP address after -ip");
    const std::optional<IpAddress> ip = ParseDottedIp(text, 0);
    // ParseDottedIp also takes fewer than four groups and would fill the rest from base 0, turning
    // "1.20" into 0.0.1.20. Three dots make sure that all four were given.
    if (!ip || std::ranges::count(text, '.') != 3) Sys_Error("%s is not a valid IP address", text.c_str());
    return *ip;
}

class Udp final : public net_landriver_t {
public:
    Transport transport() const override { return Transport::TcpIp; }

    std::unique_ptr<LanSocket> Init() override {
        if (COM_CheckParm("-noudp")) return nullptr;
        NameServerAfterMachine();

        // Must be set before OpenSocket below, which binds to it.
        bound_ip_ = IpFromCommandLine();
        if (bound_ip_ == platform::kAnyIp) {
            local_ = {.ip = platform::LocalIp(), .text = kAnyAddressText};
        } else {
            // IpFromCommandLine has already found a value that is not empty here, so the
            // dereference holds. The text is shown as it was typed.
            local_ = {.ip = bound_ip_, .text = std::string(*COM_ParmValue("-ip"))};
        }

        std::unique_ptr<LanSocket> control = OpenSocket(0);
        Con_Print(control ? "Winsock TCP/IP Initialized\n" : "WINS_Init: Unable to open control socket\n");
        return control;
    }

    std::unique_ptr<LanSocket> OpenSocket(uint16_t port) override {
        std::optional<platform::UdpSocket> socket = platform::UdpSocket::Open({bound_ip_, port});
        // Passes the driver's own record and not a copy, so that the socket sees later lookups.
        if (socket) return std::make_unique<UdpLanSocket>(std::move(*socket), local_);
        Con_Printf("Unable to bind to %s\n", IpAddressText(MakeAddress(bound_ip_, port)).c_str());
        return nullptr;
    }

    const char* listen_failure() const override { return "WINS_Listen: Unable to open accept socket\n"; }

    void LookUpLocalAddress() override { local_.LookUp(); }

    std::string LocalAddressText(const LanSocket&) const override { return local_.text; }

    std::string AddrToString(const netaddr_t& address) const override { return IpAddressText(address); }

    std::optional<netaddr_t> GetAddrFromName(std::string_view name) const override {
        const size_t colon = name.find(':');
        // Without a colon the current host port applies. A port that is written but invalid fails
        // the whole name instead of falling back.
        const std::optional<uint16_t> port =
            colon == std::string_view::npos ? static_cast<uint16_t>(NET_HostPort()) : ParsePort(name.substr(colon + 1));
        if (!port) return std::nullopt;

        // The resolver would make some address out of any number, an IPX node included.
        const std::string_view host = name.substr(0, colon);
        const auto ip = IsDigitsAndDots(host) ? ParseDottedIp(host, local_.ip) : platform::ResolveName(host);
        if (!ip) return std::nullopt;
        return MakeAddress(*ip, *port);
    }

    std::string GetNameFromAddr(const netaddr_t& address) const override {
        const std::optional<std::string> name = platform::ResolveAddress(static_cast<IpAddress>(address.host));
        // A resolved name carries no port and is cut to 63 characters; the fallback text does
        // include the port.
        return name ? name->substr(0, kMaxPeerName) : IpAddressText(address);
    }

private:
    // A socket that is bound to one address hears no broadcasts, so only "-ip" makes this anything but "any".
    IpAddress bound_ip_ = platform::kAnyIp;
    LocalAddress local_;
};

}  // namespace

net_landriver_t& UdpDriver() {
    static Udp driver;
    return driver;
}
