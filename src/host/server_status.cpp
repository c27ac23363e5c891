// The server's answers to the network layer's questions.
#include "host/server_status.h"

#include "net/hooks.h"
#include "server/server.h"

namespace {

// Answers the network layer from the server's live state through functions stored in net_hooks, so
// an answer reflects the moment of the call.
ServerStatus DescribeServer() {
    return {.active = sv.active, .map = sv.name, .max_clients = svs.maxclients, .client_limit = svs.maxclientslimit};
}

std::optional<PlayerStatus> DescribePlayer(int slot) {
    const client_t& client = svs.slots[slot];
    // An unused slot has no player to describe, so its edict is not read. The caller must keep
    // `slot` in range.
    if (!client.active) return std::nullopt;
    return PlayerStatus{client.name, client.colors, ToInt(client.edict().frags()), client.netconnection};
}

}  // namespace

void Host_DescribeServerToNet() {
    net_hooks.server_status = DescribeServer;
    net_hooks.player_status = DescribePlayer;
    net_hooks.set_max_clients = [](int count) { svs.maxclients = count; };
}
