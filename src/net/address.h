// The address of a socket on any LAN driver.
#pragma once

#include <cstdint>

enum class AddressFamily : uint16_t { None = 0, Ip = 2, Ipx = 6 };

struct netaddr_t {
    AddressFamily family = AddressFamily::None;
    uint32_t network = 0;  // IPX only; 0 stands for the local network, whatever its number.
    uint64_t host = 0;     // An IPv4 address, or the 48 bits of an IPX node.
    uint16_t port = 0;
};

constexpr bool SameHost(const netaddr_t& a, const netaddr_t& b) {
    return a.family == b.family && a.host == b.host && (a.network == b.network || a.network == 0 || b.network == 0);
}

constexpr bool SameAddress(const netaddr_t& a, const netaddr_t& b) { return SameHost(a, b) && a.port == b.port; }
