// The client slots, from the connection's arrival to its drop.
#include "server/clients.h"

#include <algorithm>
#include <vector>

#include "core/console.h"
#include "core/host_state.h"
#include "core/text.h"
#include "net/net.h"
#include "platform/system.h"
#include "platform/terminal.h"
#include "server/messages.h"
#include "vm/progs.h"

namespace {

// Carries a client slot from connection to drop. A waiting connection takes the first inactive
// slot, which is wiped, given spawn parms and greeted with the server info; a drop wipes it again.
// Reliable data gathers in the slot's own buffer until the connection can take it, while the state
// of the level goes out as unreliable datagrams. The sending helpers return false on failure, and
// SV_SendClientMessages turns that into a drop without a goodbye.
constexpr double kKeepAliveSeconds = 5;
constexpr double kFlushSeconds = 3;
constexpr double kSendToAllSeconds = 5;
constexpr double kFlushPollSeconds = 0.001;

// No score can equal it, so the slot is announced afresh.
constexpr int kUnannouncedFrags = -999999;

// The globals hold one set of parms at a time. This must directly follow the entry point that
// fills them, before a run for another player overwrites them.
void TakeSpawnParms(client_t& client) {
    const auto parms = pr_globals.spawn_parms();
    std::copy(parms.begin(), parms.end(), client.spawn_parms.begin());
}

// Entry 0 is left out, so the list must hold at least that one. Names carry no number: the first
// one sent is index 1, the next index 2, and a zero byte ends the list.
void WriteNames(sizebuf_t& message, const PrecacheList& list) {
    for (const std::string& name : list.names().subspan(1)) SZ_WriteString(message, name);
    SZ_WriteByte(message, 0);
}

void SayGoodbye(client_t& client) {
    if (NET_CanSendMessage(client.netconnection)) {
        // Text still waiting, such as the reason for a kick, goes out ahead of the disconnect.
        // Only an overflowed buffer is emptied, to make room for it.
        if (client.message.overflowed) SZ_Clear(client.message);
        SZ_WriteByte(client.message, svc_disconnect);
        NET_SendMessage(client.netconnection, client.message);
    }
    if (sv.active && client.has_player()) {
        const SelfOtherGuard guard;
        SV_RunEntryPoint(EntryPoint::ClientDisconnect, client.edict());
    }
    Sys_Printf("Client %s removed\n", client.name);
}

// True when nothing is left to send to this client.
bool TryFlush(client_t& client) {
    // Slots that have nothing usable to send count as done, so that they cannot hold up the flush
    // until its deadline.
    if (!client.active || client.message.empty() || client.message.overflowed) return true;
    // A connection that reports an error also counts as done, since nothing more will reach it.
    // Any other result asks for another round.
    if (!NET_CanSendMessage(client.netconnection)) return NET_GetMessage(client.netconnection) == NetRead::Error;
    NET_SendMessage(client.netconnection, client.message);
    SZ_Clear(client.message);
    return true;
}

void FlushAllMessages() {
    const double deadline = Sys_Seconds() + kFlushSeconds;
    while (true) {
        bool flushed = true;
        // The &= does not short-circuit, so every slot gets its try in each round, even after one
        // has reported that it must wait.
        for (client_t& client : svs.clients()) flushed &= TryFlush(client);
        if (flushed || Sys_Seconds() > deadline) return;
        platform::Sleep(kFlushPollSeconds);
    }
}

// Every slot is compared, free ones too. After a drop the marker in old_frags differs from the
// entity's score, so the next pass sends one update and then falls silent until the score changes.
void AnnounceFrags() {
    for (client_t& scorer : svs.clients()) {
        const int frags = ToInt(scorer.edict().frags());
        if (frags == scorer.old_frags) continue;
        scorer.old_frags = frags;
        for (client_t& client : svs.clients()) {
            if (client.active) SV_WriteFrags(client.message, scorer.slot(), frags);
        }
    }
}

bool SendDatagram(client_t& client) {
    static sizebuf_t message{.maxsize = kMaxDatagram};  // Keeps its storage from frame to frame.
    // The buffer is shared by all clients and still holds the previous datagram.
    SZ_Clear(message);
    SZ_WriteByte(message, svc_time);
    SZ_WriteFloat(message, static_cast<float>(sv.time));
    SV_WriteClientdataToMessage(client.edict(), message);
    SV_WriteEntitiesToClient(client.edict(), message);
    // The shared events come last and go in whole or not at all: a client whose entities fill the
    // datagram misses them for this frame. A sum equal to maxsize is already refused.
    if (!sv.datagram.overflowed && message.cursize() + sv.datagram.cursize() < message.maxsize) {
        SZ_WriteData(message, sv.datagram.data);
    }
    return NET_SendUnreliableMessage(client.netconnection, message);
}

// A client that takes long to load the map must not think that the server has gone.
bool SendKeepAlive(client_t& client) {
    // SendReliable restarts this timer too. After a send at 10.0 seconds, the nop is due only once
    // the clock has passed 15.0.
    if (realtime - client.last_message <= kKeepAliveSeconds) return true;
    client.last_message = realtime;
    sizebuf_t message{.maxsize = 1};
    SZ_WriteByte(message, svc_nop);
    return NET_SendUnreliableMessage(client.netconnection, message);
}

// False means an overflow or a failed send, and costs the client its slot. A busy connection is no
// failure: the buffer stays as it is and is tried again in a later frame.
bool SendReliable(client_t& client) {
    if (client.message.overflowed) return false;
    if (client.message.empty() || !NET_CanSendMessage(client.netconnection)) return true;
    if (!NET_SendMessage(client.netconnection, client.message)) return false;
    SZ_Clear(client.message);
    client.last_message = realtime;
    // The announced stage is on its way, so SendFrame goes back to keep-alives until the next
    // stage is announced.
    client.sendsignon = false;
    return true;
}

// False when the client can no longer be served.
bool SendFrame(client_t& client) {
    // During signon the reliable buffer is held back until SV_AnnounceSignonStage sets sendsignon.
    // Whatever gathered in the meantime then leaves together with the stage.
    if (client.spawned()) return SendDatagram(client) && SendReliable(client);
    return client.sendsignon ? SendReliable(client) : SendKeepAlive(client);
}

}  // namespace

void Host_CheckForNewClients() {
    while (zsocket_t* const connection = NET_CheckNewConnections()) {
        const auto clients = svs.clients();
        const auto free = std::find_if(clients.begin(), clients.end(), [](const client_t& c) { return !c.active; });
        if (free == clients.end()) {
            Con_Printf("Host_CheckForNewClients: no free clients\n");
            NET_Close(connection);
        } else {
            SV_ConnectClient(*free, connection);
        }
    }
}

void SV_ConnectClient(client_t& client, zsocket_t* connection) {
    Con_DevPrintf("Client %s connected\n", connection->address.c_str());
    // Every field not named here falls back to its default, which clears what the last occupant
    // left. The parms are carried over because the block below, which would replace them, is
    // skipped for a loaded game.
    client = {.active = true, .netconnection = connection, .spawn_parms = client.spawn_parms};
    client.set_name("unconnected");
    net_activeconnections++;

    if (!sv.loadgame) {
        PR_ExecuteProgram(EntryPoint::SetNewParms);
        TakeSpawnParms(client);
    }
    SV_SendServerInfo(client);
}

void SV_SendServerInfo(client_t& client) {
    SV_SendText(client, svc_print,
                COM_TempPrintf("%c\nVERSION %4.2f SERVER (%i CRC)\n", kHighlightMarker, kServerVersion, pr_crc));

    sizebuf_t& message = client.message;
    const edict_t& world = pr_edicts.world();
    SZ_WriteByte(message, svc_serverinfo);
    SZ_WriteLong(message, kProtocolVersion);
    SZ_WriteByte(message, svs.maxclients);
    // Coop wins when both settings are on, and with neither on the game is announced as
    // cooperative as well.
    SZ_WriteByte(message, !coop.on() && deathmatch.on() ? GameType::Deathmatch : GameType::Cooperative);
    SV_WriteText(message, world.message());
    WriteNames(message, sv.model_precache);
    WriteNames(message, sv.sound_precache);

    SZ_WriteByte(message, svc_cdtrack);
    SZ_WriteByte(message, ToInt(world.sounds()));
    SZ_WriteByte(message, ToInt(world.sounds()));

    SZ_WriteByte(message, svc_setview);
    SZ_WriteShort(message, client.edict().number);

    SV_AnnounceSignonStage(client, kSignonServerInfo);
}

// Call this after writing the data that belongs to the stage, since it releases the buffer for
// sending. The stage stored here is also what SenderAt compares with the client's next answer.
void SV_AnnounceSignonStage(client_t& client, SignonStage stage) {
    SZ_WriteByte(client.message, svc_signonnum);
    SZ_WriteByte(client.message, stage);
    client.stage = stage;
    client.sendsignon = true;
}

void SV_DropClient(client_t& client, bool crash) {
    if (!client.active) return;
    // The goodbye needs the connection and the entity, so it comes before the close and the reset.
    if (!crash) SayGoodbye(client);

    NET_Close(client.netconnection);
    net_activeconnections--;
    // This also makes the slot inactive, so the loop below passes it over and writes the blank row
    // only to those who stay.
    client = {.spawn_parms = client.spawn_parms, .old_frags = kUnannouncedFrags};

    for (client_t& other : svs.clients()) {
        if (other.active) SV_WriteScoreboardRow(other.message, client.slot(), "", 0, 0);
    }
}

void SV_DropAllClients(bool crash) {
    // What is already queued gets its chance first, because the disconnect sent below ends the
    // conversation.
    FlushAllMessages();

    sizebuf_t goodbye{.maxsize = 1};
    SZ_WriteByte(goodbye, svc_disconnect);
    if (const unsigned unreached = SV_SendToAllNow(goodbye)) {
        Con_Printf("Host_ShutdownServer: NET_SendToAll failed for %u clients\n", unreached);
    }
    for (client_t& client : svs.clients()) SV_DropClient(client, crash);
}

int SV_SendToAllNow(const sizebuf_t& message) {
    std::vector<zsocket_t*> connections;
    for (const client_t& client : svs.clients()) connections.push_back(client.netconnection);
    return NET_SendToAll(connections, message, kSendToAllSeconds);
}

void SV_SaveSpawnparms() {
    svs.serverflags = ToInt(pr_globals.serverflags());
    for (client_t& client : svs.clients()) {
        // A client that is still signing on has no state in this level, and keeps what it came with.
        if (!client.has_player()) continue;
        SV_RunEntryPoint(EntryPoint::SetChangeParms, client.edict());
        TakeSpawnParms(client);
    }
}

void SV_SendClientMessages() {
    // Scores are written into the clients' buffers before the loop sends them. Done afterwards,
    // they would wait for the next frame.
    AnnounceFrags();
    SV_FlushReliableBroadcast();
    for (client_t& client : svs.clients()) {
        if (client.active && !SendFrame(client)) SV_DropClient(client, true);
    }
}

void SV_SetClientColors(client_t& client, int colors) {
    client.colors = colors;
    // The colours are set first, so that team() answers for the new ones.
    client.edict().team() = static_cast<float>(client.team());
    SV_WriteColors(SV_ReliableBroadcast(3), client.slot(), colors);
}
