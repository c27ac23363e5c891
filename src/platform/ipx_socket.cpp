// The translation between IPX addresses and the UDP addresses that carry them.
#include "platform/ipx_socket.h"

namespace platform {
namespace {

constexpr int kFirstOpenPort = 1024;
constexpr int kFirstRandomPort = 32768;
constexpr int kPortCount = 65536;

// The swap in IpxCarrierPort undoes itself, so the same call leads back from port to socket
// number. A port below 1024 has no counterpart and becomes socket 0.
IpxAddress FromCarrier(UdpAddress address) {
    return {.node = address.ip, .socket = IpxCarrierPort(address.port).value_or(0)};
}

std::optional<UdpAddress> ToCarrier(IpxAddress address) {
    const std::optional<std::uint16_t> port = IpxCarrierPort(address.socket);
    // A node above 32 bits is no IPv4 address and is refused. The one exception is the broadcast
    // node, whose low 32 bits, kept by the cast below, are exactly kBroadcastIp.
    if (!port || (address.node > kBroadcastIp && address.node != kIpxBroadcastNode)) return std::nullopt;
    return UdpAddress{static_cast<IpAddress>(address.node), *port};
}

}  // namespace

std::optional<std::uint16_t> IpxCarrierPort(std::uint16_t socket) {
    if (socket < kFirstOpenPort) return std::nullopt;

    // Within each of the two ranges, the lower and the upper half change places.
    const int first = socket < kFirstRandomPort ? kFirstOpenPort : kFirstRandomPort;
    // The lower range holds 31744 ports, so each number moves by 15872 and wraps. 26000 becomes
    // 1024 + (24976 + 15872) % 31744 = 10128, and 10128 becomes 26000 again.
    const int count = (socket < kFirstRandomPort ? kFirstRandomPort : kPortCount) - first;
    return static_cast<std::uint16_t>(first + (socket - first + count / 2) % count);
}

std::optional<IpxSocket> IpxSocket::Open(std::uint16_t socket) {
    // Zero bypasses the mapping, which would refuse it, and lets bind pick a port.
    const std::optional<std::uint16_t> port = socket == 0 ? socket : IpxCarrierPort(socket);
    if (!port) return std::nullopt;

    std::optional<UdpSocket> carrier = UdpSocket::Open({kAnyIp, *port});
    if (!carrier || !carrier->AllowBroadcast()) return std::nullopt;

    // The carrier is bound to no particular address, so only its port is taken from it.
    const IpxAddress local = FromCarrier({LocalIp(), carrier->LocalAddress().port});
    return IpxSocket(std::move(*carrier), local);
}

bool IpxSocket::Send(std::span<const std::uint8_t> data, IpxAddress to) {
    const std::optional<UdpAddress> address = ToCarrier(to);
    return address && carrier_.Send(data, *address);
}

Received<IpxAddress> IpxSocket::Receive(std::span<std::uint8_t> buffer) {
    const Received<UdpAddress> datagram = carrier_.Receive(buffer);
    return {datagram.status, datagram.size, FromCarrier(datagram.from)};
}

}  // namespace platform
