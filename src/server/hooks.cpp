// What the layers below ask of a server: its state for a searcher, and its clients' attention for an announcement.
#include "core/hooks.h"

#include "net/hooks.h"
#include "server/messages.h"

namespace {

ServerStatus StatusOfServer() {
    return {.active = sv.active, .map = sv.name, .max_clients = svs.maxclients, .client_limit = svs.maxclientslimit};
}

std::optional<PlayerStatus> StatusOfPlayer(int slot) {
    if (!sv.active || slot < 0 || slot >= svs.maxclients || !svs.slots[slot].active) return std::nullopt;
    const client_t& client = svs.slots[slot];
    return PlayerStatus{.name = client.name,
                        .colors = client.colors,
                        .frags = ToInt(client.edict().frags()),
                        .connection = client.netconnection};
}

void Announce(std::string_view text) {
    if (sv.active) SV_PrintToAllClients("%s", std::string(text).c_str());
}

}  // namespace

void SV_FillHooks() {
    net_hooks.server_status = StatusOfServer;
    net_hooks.player_status = StatusOfPlayer;
    net_hooks.set_max_clients = [](int count) { svs.maxclients = count; };
    core_hooks.announce = Announce;
}
