// A server's answers to control requests. What it cannot parse, it does not answer.
#include <algorithm>

#include "net/datagram/channel.h"
#include "net/datagram/control.h"
#include "net/datagram/packet.h"
#include "net/driver.h"
#include "net/hooks.h"

namespace {

// For this many seconds, a second request to connect from the same socket is taken for a copy of the first.
constexpr double kRepeatWindow = 2;

// The version that a request for this game names; none for another game or a broken request.
std::optional<int> ReadGameVersion(ByteReader& body) {
    // The version is read even when the name is wrong, so that one check of the body covers both
    // fields.
    const bool ours = SZ_ReadString(body) == kGameName;
    const int version = SZ_ReadByte(body);
    if (!ours || !body.ok()) return std::nullopt;
    return version;
}

void AnswerServerInfo(Lan& lan, ControlPacket& request) {
    // Only the game has to match. A client of another version gets its answer too and sees the
    // mismatch from the version in the reply.
    if (!ReadGameVersion(request.body)) return;

    const ServerStatus server = net_hooks.server_status();
    ControlWriter reply(ControlCode::ServerInfo);
    reply.AddText(lan.driver->AddrToString(lan.accept->address()));
    reply.AddText(hostname.string);
    reply.AddText(server.map);
    SZ_WriteByte(reply.body, net_activeconnections);
    SZ_WriteByte(reply.body, server.max_clients);
    SZ_WriteByte(reply.body, kControlVersion);
    reply.Write(*lan.accept, request.from);
}

// Counts occupied slots only: with players in slots 0 and 3, number 1 gives slot 3. The order of
// the test matters, since the number may go down only when a slot has a player.
std::optional<PlayerStatus> NthPlayer(int number) {
    const int slots = net_hooks.server_status().max_clients;
    for (int slot = 0; slot < slots; ++slot) {
        std::optional<PlayerStatus> player = net_hooks.player_status(slot);
        if (player && number-- == 0) return player;
    }
    return std::nullopt;
}

void AnswerPlayerInfo(Lan& lan, ControlPacket& request) {
    const int number = SZ_ReadByte(request.body);
    const std::optional<PlayerStatus> player = NthPlayer(number);
    // No reply is sent for a number past the last player, or for a player without a connection.
    if (!player || !player->connection) return;

    ControlWriter reply(ControlCode::PlayerInfo);
    SZ_WriteByte(reply.body, number);
    reply.AddText(player->name);
    SZ_WriteLong(reply.body, player->colors);
    SZ_WriteLong(reply.body, player->frags);
    SZ_WriteLong(reply.body, ToInt(NET_Time() - player->connection->connect_time));
    reply.AddText(player->connection->address);
    reply.Write(*lan.accept, request.from);
}

// The rules are the variables whose changes are announced, newest first.
void AnswerRuleInfo(Lan& lan, ControlPacket& request) {
    // Each request gets one rule, and the client sends back the name it last received to get the
    // next. If a, b and c were added in that order and only b lacks the Server flag, an empty name
    // gives c, c gives a, and a gives the empty reply that ends the list.
    const std::string previous = SZ_ReadString(request.body);
    if (!request.body.ok()) return;

    const std::vector<cvar_t*>& variables = Cvar_All();
    auto next = variables.rbegin();
    if (!previous.empty()) {
        next = std::find(next, variables.rend(), Cvar_FindVar(previous));
        // A name that is not in the list gets no answer, as there is no place to go on from.
        if (next == variables.rend()) return;
        ++next;
    }
    next = std::find_if(next, variables.rend(), [](cvar_t* variable) { return variable->flags.has(CvarFlag::Server); });

    ControlWriter reply(ControlCode::RuleInfo);
    if (next != variables.rend()) {
        reply.AddText((*next)->name);
        reply.AddText((*next)->string);
    }
    reply.Write(*lan.accept, request.from);
}

void Reject(Lan& lan, const netaddr_t& client, std::string_view reason) {
    ControlWriter reply(ControlCode::Reject);
    reply.AddText(reason);
    reply.Write(*lan.accept, client);
}

// Goes out from the accept socket although it names the new one's port: the client takes answers
// only from the address it asked.
void Accept(Lan& lan, const DatagramChannel& channel) {
    ControlWriter reply(ControlCode::Accept);
    SZ_WriteLong(reply.body, channel.port());
    reply.Write(*lan.accept, channel.peer());
}

// The connection that an earlier copy of this client's request made. A client that has never used its connection has
// missed the answer, however long ago that was, and must not be given a second slot.
const DatagramChannel* AlreadyGranted(const netaddr_t& client) {
    for (const zsocket_t& connection : NET_ZSockets()) {
        // This check must come first. A disconnected record's channel may have let go of its
        // socket, which port() would read, and a local one has no DatagramChannel. The cast below
        // relies on every other live connection having one.
        if (connection.disconnected || connection.local) continue;
        const auto& channel = static_cast<const DatagramChannel&>(*connection.channel);
        const bool recent = NET_Time() - connection.connect_time < kRepeatWindow;
        // Once the client has used the connection and 2 seconds have passed, a request from the
        // same address counts as a new attempt and gets a slot of its own.
        if (SameAddress(channel.peer(), client) && (recent || !channel.heard_from_peer())) return &channel;
    }
    return nullptr;
}

zsocket_t* Admit(Lan& lan, const netaddr_t& client) {
    zsocket_t* connection = NET_NewZSocket();
    // Covers both a pool without a free record and a server at max_clients.
    if (!connection) {
        Reject(lan, client, "Server is full.\n");
        return nullptr;
    }
    std::unique_ptr<LanSocket> socket = lan.driver->OpenSocket(0);
    if (!socket) {
        // The record has no channel yet, so it is freed directly; NET_Close would try to close
        // one.
        NET_FreeZSocket(*connection);
        return nullptr;
    }

    auto channel = std::make_unique<DatagramChannel>(std::move(socket), client);
    // Must come before the move below, which leaves `channel` empty. The port it sends is that of
    // the socket just opened.
    Accept(lan, *channel);
    connection->channel = std::move(channel);
    connection->address = lan.driver->AddrToString(client);
    return connection;
}

// Returns a connection only when Admit has made one. For a repeated request the earlier answer is
// sent again, with the same port, and the result is null so that the connection is not reported
// twice.
zsocket_t* AnswerConnect(Lan& lan, ControlPacket& request) {
    const std::optional<int> version = ReadGameVersion(request.body);
    if (!version) return nullptr;

    if (*version != kControlVersion) {
        Reject(lan, request.from, "Incompatible version.\n");
    } else if (const DatagramChannel* channel = AlreadyGranted(request.from)) {
        Accept(lan, *channel);
    } else {
        return Admit(lan, request.from);
    }
    return nullptr;
}

}  // namespace

zsocket_t* Datagram_AnswerRequest(Lan& lan) {
    ControlReader requests(*lan.accept);
    while (std::optional<ControlPacket> request = requests.Next()) {
        switch (request->code) {
            case ControlCode::Connect: return AnswerConnect(lan, *request);
            case ControlCode::ServerInfoRequest: AnswerServerInfo(lan, *request); break;
            case ControlCode::PlayerInfoRequest: AnswerPlayerInfo(lan, *request); break;
            case ControlCode::RuleInfoRequest: AnswerRuleInfo(lan, *request); break;
            // Goes on to the next packet, so an unknown code does not use up this call's one
            // answer.
            default: continue;
        }
        break;
    }
    return nullptr;
}
