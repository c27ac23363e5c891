// A client's end of a connection that takes nothing from the engine's own pool and never blocks, so that any number
// of them can play against a server in the same process, over any LAN driver.
#pragma once

#include <vector>

#include "core/vec3.h"
#include "net/datagram/channel.h"

// A client's move, answering the update of that time. The speeds are forward, sideways and up.
Bytes MoveMessage(float time, Vec3 angles, Vec3 speeds, int buttons);

class RemoteClient {
public:
    struct Message {
        NetRead kind;
        Bytes data;

        bool operator==(const Message&) const = default;
    };

    RemoteClient(net_landriver_t& machine, const netaddr_t& server);

    // Asks for a connection, once a second, until the server has answered. From then on it returns what has arrived.
    std::vector<Message> Poll();

    bool connected() const { return channel_ != nullptr; }
    const std::string& rejection() const { return rejection_; }

    netaddr_t address() const { return address_; }

    // For sending, once connected.
    NetChannel& channel() { return *channel_; }

private:
    void Knock();

    netaddr_t server_;
    std::unique_ptr<LanSocket> socket_;  // Until the channel takes it over.
    netaddr_t address_;
    std::unique_ptr<DatagramChannel> channel_;
    double next_request_time_;
    std::string rejection_;
};
