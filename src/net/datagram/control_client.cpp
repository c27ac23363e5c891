// A client's side of the control conversation: finding servers and asking one for a connection.
#include "core/console.h"
#include "net/datagram/channel.h"
#include "net/datagram/control.h"
#include "net/datagram/packet.h"
#include "net/driver.h"
#include "net/environment.h"
#include "net/hooks.h"
#include "net/search.h"

namespace {

// Finds servers and turns a server's address into an open connection. A search is spread over
// calls to Datagram_SearchForHosts, each of which lists the answers that have come in by then.
// Connecting blocks instead: Datagram_Connect opens a socket, AskToConnect sends requests from it
// and AwaitVerdict polls for the answer. On success that same socket goes to the channel, because
// the server knows the client by its address and port.
constexpr int kConnectAttempts = 3;
constexpr double kAttemptSeconds = 2.5;
constexpr size_t kMaxFailureReason = 31;

void ListServer(net_landriver_t& lan, ControlPacket& reply) {
    // A server's idea of its own address is wrong behind a router, and a hostile one could name any machine.
    SZ_ReadString(reply.body);
    hostcache_t host{.connect_name = lan.AddrToString(reply.from), .lan = &lan, .address = reply.from};

    host.name = SZ_ReadString(reply.body);
    host.map = SZ_ReadString(reply.body);
    host.users = SZ_ReadByte(reply.body);
    host.max_users = SZ_ReadByte(reply.body);
    // A server of another protocol version is still listed, with a star before its name.
    if (SZ_ReadByte(reply.body) != kControlVersion) host.name.insert(0, "*");
    if (reply.body.ok()) NET_AddHost(std::move(host));
}

// How a request to connect ended: with the port of the connection, or else the reason why not.
struct Verdict {
    uint16_t port = 0;
    std::string reason;
};

Verdict ReadVerdict(ControlPacket& reply) {
    if (reply.code == ControlCode::Reject) {
        std::string reason = SZ_ReadString(reply.body);
        // The caller prints its own line end, so "Server is full.\n" becomes "Server is full."
        // here.
        if (reason.ends_with('\n')) reason.pop_back();
        return {.reason = reason};
    }
    if (reply.code != ControlCode::Accept) return {.reason = "Bad Response"};

    const int port = SZ_ReadLong(reply.body);
    // Port 0 marks failure in a Verdict, so it cannot be accepted. Without the upper bound the
    // cast would turn 65537 into port 1.
    if (port < 1 || port > UINT16_MAX) return {.reason = "Connect to Game failed"};
    return {.port = static_cast<uint16_t>(port)};
}

// An empty result means that time ran out and the caller may ask again. A network error comes back
// as a verdict, which ends the attempts.
std::optional<Verdict> AwaitVerdict(LanSocket& socket, const netaddr_t& server) {
    for (const double deadline = NET_Time() + kAttemptSeconds; NET_Time() < deadline; NET_Idle()) {
        ControlReader replies(socket);
        if (std::optional<ControlPacket> reply = replies.NextFrom(server)) return ReadVerdict(*reply);
        if (replies.failed()) return Verdict{.reason = "Network Error"};
    }
    return std::nullopt;
}

// Gives up after about 7.5 seconds, three waits of 2.5. All requests leave from one socket, so a
// late answer to the first still counts during the second wait.
Verdict AskToConnect(LanSocket& socket, const netaddr_t& server) {
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        Con_Print(attempt == 0 ? "trying...\n" : "still trying...\n");
        net_hooks.show_progress();
        GameRequest(ControlCode::Connect).Write(socket, server);
        if (const std::optional<Verdict> verdict = AwaitVerdict(socket, server)) return *verdict;
    }
    return {.reason = "No Response"};
}

}  // namespace

void Datagram_SearchForHosts(Lan& lan, bool ask) {
    if (ask) GameRequest(ControlCode::ServerInfoRequest).Broadcast(*lan.control, static_cast<uint16_t>(NET_HostPort()));

    const netaddr_t self = lan.control->address();
    ControlReader replies(*lan.control);
    while (std::optional<ControlPacket> reply = replies.Next()) {
        // A broadcast may also be answered by a server on this machine. SameHost ignores ports, so
        // its reply is left out whichever port it came from.
        if (reply->code == ControlCode::ServerInfo && !SameHost(reply->from, self)) ListServer(*lan.driver, *reply);
    }
}

zsocket_t* Datagram_Connect(net_landriver_t& lan, const netaddr_t& server) {
    std::unique_ptr<LanSocket> socket = lan.OpenSocket(0);
    if (!socket) return nullptr;

    const Verdict verdict = AskToConnect(*socket, server);
    if (verdict.port == 0) {
        Con_Printf("%s\n", verdict.reason.c_str());
        net_hooks.connect_failed(verdict.reason.substr(0, kMaxFailureReason));
        return nullptr;
    }

    std::string name = lan.GetNameFromAddr(server);
    // The record is taken last, so none of the failures above has a slot to give back.
    zsocket_t* connection = NET_NewZSocket();
    if (!connection) return nullptr;

    netaddr_t peer = server;
    // Requests went to the port the server listens on; the connection's traffic goes to the port
    // it opened for this client, on the same host.
    peer.port = verdict.port;
    connection->channel = std::make_unique<DatagramChannel>(std::move(socket), peer);
    connection->address = std::move(name);
    Con_Printf("Connection accepted\n");
    net_hooks.connect_succeeded();
    return connection;
}
