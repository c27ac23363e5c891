// The net drivers, which make connections, and what the layer offers them.
#pragma once

#include "net/net.h"

class net_driver_t {
public:
    virtual ~net_driver_t() = default;

    // False leaves the driver switched off.
    virtual bool Init(bool dedicated) = 0;
    virtual void Shutdown() {}

    // Starts or stops taking remote clients. Returns what went wrong, if anything.
    virtual std::string Listen(bool) { return {}; }

    // Adds the servers that have answered to the host cache; `ask` sends the question (again) first.
    virtual void SearchForHosts(bool ask) = 0;

    virtual zsocket_t* Connect(std::string_view host) = 0;
    virtual zsocket_t* CheckNewConnections() = 0;
};

net_driver_t& LoopbackDriver();
net_driver_t& DatagramDriver();

// The name by which a client reaches the server in its own process.
inline constexpr std::string_view kLocalHost = "local";

// What "hostname" holds until somebody names the server.
inline constexpr std::string_view kUnnamedHost = "UNNAMED";

// The drivers that started, the loopback driver first.
std::span<net_driver_t* const> NET_Drivers();

// Every connection record, in use or not.
std::span<zsocket_t> NET_ZSockets();

// Takes a record for the caller to give a channel and an address. Null when there is none, or the server is full.
zsocket_t* NET_NewZSocket();
void NET_FreeZSocket(zsocket_t& connection);
