// Non-blocking UDP sockets over IPv4, and this machine's own address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/descriptor.h"

namespace platform {

// An IPv4 address as a number: 127.0.0.1 is 0x7f000001.
using IpAddress = std::uint32_t;

inline constexpr IpAddress kAnyIp = 0;
inline constexpr IpAddress kLoopbackIp = 0x7f000001;
inline constexpr IpAddress kBroadcastIp = 0xffffffff;

struct UdpAddress {
    IpAddress ip = kAnyIp;
    std::uint16_t port = 0;
};

enum class ReceiveStatus { Nothing, Received, Failed };

// The outcome of one read. A datagram may be empty, so a size of 0 does not mean that nothing came.
template <typename Address>
struct Received {
    ReceiveStatus status = ReceiveStatus::Nothing;
    std::size_t size = 0;
    Address from;
};

class UdpSocket {
public:
    // Port 0 takes any free port. Fails when the port is busy or the address is not one of this machine's.
    static std::optional<UdpSocket> Open(UdpAddress local);

    UdpAddress LocalAddress() const;
    bool AllowBroadcast();

    // A datagram for which the system has no room counts as sent: the network could have lost it just as well.
    bool Send(std::span<const std::uint8_t> data, UdpAddress to);

    // Takes one datagram, cut to the size of the buffer.
    Received<UdpAddress> Receive(std::span<std::uint8_t> buffer);

private:
    friend IpAddress LocalIp();

    explicit UdpSocket(int descriptor) : descriptor_(descriptor) {}

    Descriptor descriptor_;
};

// The address by which the local network knows this machine; the loopback address when there is no such network.
IpAddress LocalIp();

}  // namespace platform
