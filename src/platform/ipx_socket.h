// Datagram sockets with IPX addresses. The kernel has no IPX, so each is carried by a UDP socket of its own.
//
// All machines are on network 0, and a node number is the machine's IPv4 address with two zero bytes in front. The
// datagrams travel bare. This reaches other copies of Kestrune, not equipment that speaks native IPX.
#pragma once

#include <utility>

#include "platform/udp_socket.h"

namespace platform {

inline constexpr std::uint64_t kIpxBroadcastNode = 0xffff'ffff'ffff;

struct IpxAddress {
    std::uint32_t network = 0;
    std::uint64_t node = 0;  // 48 bits
    std::uint16_t socket = 0;
};

// The UDP port that carries a socket number, and the other way round. It is never the number itself, so one port
// setting serves UDP and IPX side by side, and it lies among the ports that the system hands out at random only when
// the number does. Numbers below 1024 are reserved and have none.
std::optional<std::uint16_t> IpxCarrierPort(std::uint16_t socket);

class IpxSocket {
public:
    // Socket number 0 takes any free one. Every socket may broadcast.
    static std::optional<IpxSocket> Open(std::uint16_t socket);

    IpxAddress LocalAddress() const { return local_; }
    bool Send(std::span<const std::uint8_t> data, IpxAddress to);
    Received<IpxAddress> Receive(std::span<std::uint8_t> buffer);

private:
    IpxSocket(UdpSocket carrier, IpxAddress local) : carrier_(std::move(carrier)), local_(local) {}

    UdpSocket carrier_;
    IpxAddress local_;
};

}  // namespace platform
