// Connections between a client and a server, over whichever driver reaches the other side.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/cvar.h"
#include "core/message.h"
#include "net/channel.h"

// One end of a connection. It belongs to whoever was handed it until that owner calls NET_Close, even when the
// connection has broken in the meantime.
struct zsocket_t {
    bool in_use = false;
    bool disconnected = true;
    bool local = false;            // The peer is in this process.
    double connect_time = 0;       // On the clock of NET_Time().
    double last_message_time = 0;  // Likewise.
    std::string address;           // The peer, for people to read.
    std::unique_ptr<NetChannel> channel;
};

// The message that NET_GetMessage received last.
extern sizebuf_t net_message;

// The number of connected clients; the server raises and lowers it.
extern int net_activeconnections;

extern cvar_t hostname;

// The client slots must exist by now; see net_hooks.
void NET_Init(bool dedicated);
void NET_Shutdown();

// Seconds.
double NET_Time();

// Advances searches and queries. Called every frame, and by whoever waits for a search.
void NET_Poll();

// Connects to "local", an address, a machine's name or the name of a server that a search found; with an empty name,
// to the only server on the local network. Blocks for some seconds, and gives null when nobody accepts.
zsocket_t* NET_Connect(std::string_view host);

// The next client that has been accepted, or null.
zsocket_t* NET_CheckNewConnections();

// Null is allowed, here and below, and behaves like a broken connection.
void NET_Close(zsocket_t* connection);

// Puts the next message into net_message. A loop that runs until None ends however fast the peer sends.
NetRead NET_GetMessage(zsocket_t* connection);

// Whether the last reliable message has arrived. Acknowledgements come in through NET_GetMessage.
bool NET_CanSendMessage(zsocket_t* connection);

// False when the connection is broken, or the message longer than kMaxReliableMessage or kMaxDatagram.
bool NET_SendMessage(zsocket_t* connection, const sizebuf_t& message);
bool NET_SendUnreliableMessage(zsocket_t* connection, const sizebuf_t& message);

// Sends a reliable message on each connection and waits for the remote ones to acknowledge it, dropping whatever they
// send meanwhile. Returns how many had not done so after `seconds`. Null entries are skipped.
int NET_SendToAll(std::span<zsocket_t* const> connections, const sizebuf_t& message, double seconds);

enum class Transport { TcpIp, Ipx };

// This machine's address without a port; none when the transport is not available.
std::optional<std::string> NET_LocalAddress(Transport transport);

// The port on which a server listens and a client looks for one. A change holds from the next "listen 1". The default
// is what the command line or the "port" command chose.
int NET_HostPort();
void NET_SetHostPort(int port);
int NET_DefaultHostPort();
