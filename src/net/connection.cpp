// The connection records and the operations on them, which are the same for every driver.
#include "net/connection.h"

#include <algorithm>
#include <vector>

#include "core/console.h"
#include "net/driver.h"
#include "net/environment.h"
#include "net/hooks.h"
#include "net/stats.h"

// Keeps a fixed pool of connection records and puts the checks, timeouts and statistics that all
// drivers share in front of each record's channel. A driver takes a record with NET_NewZSocket and
// gives it a channel; reads then go through NET_GetMessage, which leaves the bytes in the shared
// net_message until the next read. A failed read closes the channel but leaves the record in use,
// so its holder must still call NET_Close to give the slot back. NET_SendToAll drives these same
// functions in a loop until a deadline.
sizebuf_t net_message{.maxsize = kMaxReliableMessage};
int net_activeconnections = 0;
cvar_t net_messagetimeout{"net_messagetimeout", "300"};

namespace {

std::vector<zsocket_t> pool;

// Closes the channel at most once, since a closed channel may not be used for much else. NET_Close
// relies on this after NET_GetMessage has already disconnected the record.
void Disconnect(zsocket_t& connection) {
    if (!connection.disconnected) connection.channel->Close();
    connection.disconnected = true;
}

bool HasTimedOut(const zsocket_t& connection) {
    // The comparison is strict: with a setting of 300, a silence of exactly 300 seconds still
    // passes.
    return !connection.local && NET_Time() - connection.last_message_time > net_messagetimeout.value;
}

bool MaySend(const zsocket_t* connection, const sizebuf_t& message, size_t limit) {
    if (!connection) return false;
    if (connection->disconnected) {
        Con_Printf("NET_SendMessage: disconnected socket\n");
        return false;
    }
    // A message of exactly the limit passes; a longer one is refused whole, never cut.
    if (message.cursize() > limit) {
        Con_Printf("NET_SendMessage: %zu bytes is more than a message can hold\n", message.cursize());
        return false;
    }
    return true;
}

// One connection's progress through NET_SendToAll.
struct Delivery {
    // Unsent waits for room in the channel and Sent waits for the channel to empty again; Done and
    // Failed are final.
    enum class Stage { Unsent, Sent, Done, Failed };

    zsocket_t* connection;
    Stage stage = Stage::Unsent;

    void Advance(const sizebuf_t& message) {
        if (stage == Stage::Done || stage == Stage::Failed) return;

        if (connection->local) {
            // A local peer cannot run while this waits, and leaves before its own server says goodbye.
            NET_SendMessage(connection, message);
            stage = Stage::Done;
        } else if (!NET_CanSendMessage(connection)) {
            // Reading is what lets a datagram channel take in acknowledgements and resend, so
            // without it the wait would not end. The messages that turn up are thrown away. The
            // starting value only gets the loop going.
            NetRead read = NetRead::Reliable;
            while (read != NetRead::None && read != NetRead::Error) read = NET_GetMessage(connection);
            if (read == NetRead::Error) stage = Stage::Failed;
        } else if (stage == Stage::Sent) {
            // The channel can send again, so the peer has acknowledged the whole message.
            stage = Stage::Done;
        } else if (NET_SendMessage(connection, message)) {
            stage = Stage::Sent;
        } else {
            stage = Stage::Failed;
        }
    }

    bool waiting() const { return stage == Stage::Unsent || stage == Stage::Sent; }
    bool undone() const { return stage != Stage::Done; }
};

}  // namespace

// Replaces every record, so pointers handed out earlier become invalid. Nothing else here resizes
// the pool, which keeps them valid in between.
void NET_AllocZSockets(int count) { pool = std::vector<zsocket_t>(count); }

std::span<zsocket_t> NET_ZSockets() { return pool; }

zsocket_t* NET_NewZSocket() {
    const auto free = std::ranges::find(pool, false, &zsocket_t::in_use);
    // Either limit refuses: a free record is no use once the active count has reached max_clients.
    if (free == pool.end() || net_activeconnections >= net_hooks.server_status().max_clients) return nullptr;

    const double now = NET_Time();
    *free = {.in_use = true, .disconnected = false, .connect_time = now, .last_message_time = now};
    return &*free;
}

void NET_FreeZSocket(zsocket_t& connection) {
    connection.in_use = false;
    connection.disconnected = true;
}

void NET_Close(zsocket_t* connection) {
    if (!connection) return;
    Disconnect(*connection);
    NET_FreeZSocket(*connection);
}

NetRead NET_GetMessage(zsocket_t* connection) {
    if (!connection) return NetRead::Error;
    if (connection->disconnected) {
        Con_Printf("NET_GetMessage: disconnected socket\n");
        return NetRead::Error;
    }

    const NetRead read = connection->channel->GetMessage(net_message);
    // Silence counts only when nothing was read, so a message that comes in late still saves the
    // connection.
    if (read == NetRead::Error || (read == NetRead::None && HasTimedOut(*connection))) {
        Disconnect(*connection);
        return NetRead::Error;
    }
    if (read != NetRead::None && !connection->local) {
        connection->last_message_time = NET_Time();
        ++(read == NetRead::Reliable ? net_stats.reliable_received : net_stats.unreliable_received);
    }
    return read;
}

bool NET_CanSendMessage(zsocket_t* connection) {
    return connection && !connection->disconnected && connection->channel->CanSendMessage();
}

bool NET_SendMessage(zsocket_t* connection, const sizebuf_t& message) {
    if (!MaySend(connection, message, kMaxReliableMessage)) return false;
    if (!connection->channel->SendMessage(message.data)) return false;
    if (!connection->local) ++net_stats.reliable_sent;
    return true;
}

bool NET_SendUnreliableMessage(zsocket_t* connection, const sizebuf_t& message) {
    if (!MaySend(connection, message, kMaxDatagram)) return false;
    if (!connection->channel->SendUnreliableMessage(message.data)) return false;
    if (!connection->local) ++net_stats.unreliable_sent;
    return true;
}

// Returns how many connections did not finish, whether they failed or were still waiting at the
// deadline. With one done, one failed and one silent it gives 2. Null entries are skipped and not
// counted.
int NET_SendToAll(std::span<zsocket_t* const> connections, const sizebuf_t& message, double seconds) {
    std::vector<Delivery> deliveries;
    for (zsocket_t* connection : connections) {
        if (connection) deliveries.push_back({connection});
    }

    const double deadline = NET_Time() + seconds;
    while (true) {
        for (Delivery& delivery : deliveries) delivery.Advance(message);
        // The deadline is tested after a pass, so each connection is tried once even when no time
        // is allowed.
        if (std::ranges::none_of(deliveries, &Delivery::waiting) || NET_Time() > deadline) break;
        NET_Idle();
    }
    return static_cast<int>(std::ranges::count_if(deliveries, &Delivery::undone));
}
