// UDP sockets on the POSIX socket calls.
#include "platform/udp_socket.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

namespace platform {
namespace {

// Gives the socket calls their generic view of an IPv4 address without a pointer cast.
union SystemAddress {
    sockaddr generic;
    sockaddr_in internet;
};

SystemAddress ToSystem(UdpAddress address) {
    // Address and port are in host order everywhere else; this function and FromSystem are where
    // they change to network order and back.
    return {.internet = {.sin_family = AF_INET, .sin_port = htons(address.port), .sin_addr = {htonl(address.ip)}}};
}

UdpAddress FromSystem(const SystemAddress& address) {
    return {ntohl(address.internet.sin_addr.s_addr), ntohs(address.internet.sin_port)};
}

// A refused connection is the late echo of an earlier datagram to a closed port; the socket itself is sound.
bool IsTransient(int error) { return error == EAGAIN || error == EINTR || error == ENOBUFS || error == ECONNREFUSED; }

std::optional<IpAddress> FirstInterfaceIp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return std::nullopt;

    std::optional<IpAddress> found;
    for (const ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
        const bool usable = (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
        // An interface without an address is listed with a null pointer, so that is tested before
        // the family.
        if (usable && entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET) {
            found = FromSystem({.generic = *entry->ifa_addr}).ip;
        }
    }
    freeifaddrs(interfaces);
    return found;
}

}  // namespace

std::optional<UdpSocket> UdpSocket::Open(UdpAddress local) {
    // Non-blocking, so that Receive can report Nothing instead of waiting for a datagram.
    UdpSocket result(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const SystemAddress address = ToSystem(local);
    if (!result.descriptor_.open() || bind(result.descriptor_.number(), &address.generic, sizeof address) != 0)
        return std::nullopt;
    return result;
}

// After binding to port 0 this tells which port the system chose. If the query fails, the zeroed
// address comes back as kAnyIp and port 0.
UdpAddress UdpSocket::LocalAddress() const {
    SystemAddress address{};
    socklen_t size = sizeof address;
    getsockname(descriptor_.number(), &address.generic, &size);
    return FromSystem(address);
}

// Without this option the system refuses to send or connect to the broadcast address.
bool UdpSocket::AllowBroadcast() {
    const int on = 1;
    return setsockopt(descriptor_.number(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
}

bool UdpSocket::Send(std::span<const std::uint8_t> data, UdpAddress to) {
    const SystemAddress address = ToSystem(to);
    // errno is consulted only when sendto has failed; after a success it could hold an older
    // error.
    return sendto(descriptor_.number(), data.data(), data.size(), 0, &address.generic, sizeof address) >= 0 ||
           IsTransient(errno);
}

Received<UdpAddress> UdpSocket::Receive(std::span<std::uint8_t> buffer) {
    SystemAddress from{};
    socklen_t from_size = sizeof from;
    const ssize_t size = recvfrom(descriptor_.number(), buffer.data(), buffer.size(), 0, &from.generic, &from_size);
    // Transient errors look like an empty queue, so the caller may simply try again later. The
    // size and sender keep their defaults.
    if (size < 0) return {IsTransient(errno) ? ReceiveStatus::Nothing : ReceiveStatus::Failed};
    // Zero is a valid size here, which is why only negative results are treated as errors above.
    return {ReceiveStatus::Received, static_cast<std::size_t>(size), FromSystem(from)};
}

IpAddress LocalIp() {
    // Connecting a UDP socket sends nothing, but makes the system choose the address that a broadcast would leave from.
    const SystemAddress everyone = ToSystem({kBroadcastIp, 1});
    std::optional<UdpSocket> probe = UdpSocket::Open({});
    // Broadcast must be allowed first, or the connect would be refused.
    if (probe && probe->AllowBroadcast() &&
        connect(probe->descriptor_.number(), &everyone.generic, sizeof everyone) == 0) {
        // The probe was bound to kAnyIp; once connected, its local address is the one the system
        // picked for that route.
        if (const IpAddress ip = probe->LocalAddress().ip; ip != kAnyIp) return ip;
    }
    // Reached when there is no route for a broadcast, for instance. The first active IPv4
    // interface other than loopback is taken then, and loopback only if there is none.
    return FirstInterfaceIp().value_or(kLoopbackIp);
}

}  // namespace platform
