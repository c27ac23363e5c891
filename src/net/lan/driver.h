// The LAN drivers: one kind of datagram socket each, with the texts of its addresses.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "net/address.h"
#include "net/net.h"
#include "platform/udp_socket.h"

using platform::ReceiveStatus;
using LanPacket = platform::Received<netaddr_t>;

// No operation blocks, and destroying the socket closes it.
class LanSocket {
public:
    virtual ~LanSocket() = default;

    // Takes one datagram, cut to the size of the buffer.
    virtual LanPacket Read(std::span<uint8_t> buffer) = 0;

    // True promises only that the datagram was tried.
    virtual bool Write(ByteSpan data, const netaddr_t& to) = 0;
    virtual bool Broadcast(ByteSpan data, uint16_t port) = 0;

    // As other machines see it.
    virtual netaddr_t address() const = 0;
};

class net_landriver_t {
public:
    virtual ~net_landriver_t() = default;

    virtual Transport transport() const = 0;

    // Returns the control socket, from which searches go out, or null to stay switched off.
    virtual std::unique_ptr<LanSocket> Init() = 0;

    // Port 0 takes any free one. Null on failure.
    virtual std::unique_ptr<LanSocket> OpenSocket(uint16_t port) = 0;

    // The console's line for a failure to open the socket on which a server listens.
    virtual const char* listen_failure() const = 0;

    // Listening and broadcasting need this machine's address, which may be unknown until one of them looks it up.
    virtual void LookUpLocalAddress() {}

    // This machine's address without the port, as "status" and the network menus show it.
    virtual std::string LocalAddressText(const LanSocket& control) const {
        const std::string address = AddrToString(control.address());
        return address.substr(0, address.rfind(':'));
    }

    // The port comes last, after a colon.
    virtual std::string AddrToString(const netaddr_t& address) const = 0;

    // These two may ask a name server, for two seconds at most. A name without a port stands for the host port.
    virtual std::optional<netaddr_t> GetAddrFromName(std::string_view name) const = 0;
    virtual std::string GetNameFromAddr(const netaddr_t& address) const { return AddrToString(address); }
};

net_landriver_t& UdpDriver();
net_landriver_t& IpxDriver();
