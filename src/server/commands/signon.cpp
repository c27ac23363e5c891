// The client's three answers during its signon, each of which brings on the next stage.
#include <algorithm>

#include "core/cmd.h"
#include "core/console.h"
#include "core/text.h"
#include "model/model.h"
#include "model/terrain.h"
#include "net/net.h"
#include "platform/terminal.h"
#include "server/clients.h"
#include "server/commands.h"
#include "server/messages.h"
#include "server/variables.h"
#include "vm/progs.h"

namespace {

// The sender, when it is at the stage that this command answers. Anything out of order is ignored.
client_t* SenderAt(SignonStage stage, const char* command, const char* when_spawned) {
    // Checked first, because host_client stands for the sender only when the line came from a
    // client.
    if (cmd_source == CommandSource::Local) {
        Con_Printf("%s is not valid from the console\n", command);
        return nullptr;
    }
    if (host_client->spawned()) Con_Print(when_spawned);
    // Each handled answer moves the stage on, so a repeated "prespawn" finds kSignonBaselines
    // where kSignonServerInfo is expected, and is dropped.
    return host_client->stage == stage ? host_client : nullptr;
}

void PutPlayerInLevel(const client_t& client) {
    edict_t& player = client.edict();
    // The reset comes first because it would wipe the fields set below. It also removes what an
    // earlier player of this slot left in the entity.
    ED_ResetRecord(player);
    player.colormap() = static_cast<float>(player.number);
    player.team() = static_cast<float>(client.team());
    player.set_netname(PR_BufferString(client.name));
    // The globals may hold another client's parms, so this client's own are put there before its
    // entry points run.
    std::copy(client.spawn_parms.begin(), client.spawn_parms.end(), pr_globals.spawn_parms().begin());

    SV_RunEntryPoint(EntryPoint::ClientConnect, player);
    // ClientConnect is game logic and may have dropped the client, so active is tested before the
    // connection is read. A client that connected 10 seconds ago in a level 300 seconds old is a
    // newcomer; one connected for 600 seconds came over from an earlier level and is not reported.
    const bool newcomer = client.active && NET_Time() - client.netconnection->connect_time <= sv.time;
    if (newcomer) Sys_Printf("%s entered the game\n", client.name);
    SV_RunEntryPoint(EntryPoint::PutClientInServer, player);
}

void WriteStat(sizebuf_t& message, Stat stat, float value) {
    SZ_WriteByte(message, svc_updatestat);
    SZ_WriteByte(message, stat);
    SZ_WriteLong(message, ToInt(value));
}

// What the others have learnt bit by bit while the level ran.
void WriteGameState(sizebuf_t& message) {
    SZ_WriteByte(message, svc_time);
    SZ_WriteFloat(message, static_cast<float>(sv.time));
    for (const client_t& client : svs.clients()) {
        // Free slots are sent too. The score is the last one announced, not the entity's current
        // one, so a change since then reaches this client through AnnounceFrags, like everybody
        // else.
        SV_WriteScoreboardRow(message, client.slot(), client.name, client.old_frags, client.colors);
    }
    for (int style = 0; style < kMaxLightStyles; style++) SV_WriteLightStyle(message, style);
    WriteStat(message, kStatTotalSecrets, pr_globals.total_secrets());
    WriteStat(message, kStatTotalMonsters, pr_globals.total_monsters());
    WriteStat(message, kStatSecrets, pr_globals.found_secrets());
    WriteStat(message, kStatMonsters, pr_globals.killed_monsters());
}

void SendMapSettings() {
    // The client may have the other setting from an earlier server, and its moves would then be misread.
    Host_ClientStuffText("impaim %i;echo improved aim %s\n", impaim.on(), impaim.on() ? "enabled" : "disabled");

    const char* const map = sv.name.c_str();
    Host_ClientStuffText(
        "OnConnect;echo Running Kestrune Server;set level %s;exec maps/cfgs/%s.cfg; loadenv maps/%s.raw\n", map, map,
        map);
    if (!sv.worldmodel->terrain) Env_LoadFile(COM_TempPrintf("maps/%s.raw", map));
}

void Host_PreSpawn_f() {
    client_t* const client = SenderAt(kSignonServerInfo, "prespawn", "prespawn not valid -- allready spawned\n");
    if (!client) return;
    // Added behind whatever already waits in the buffer; the stage announced next lets it all go
    // out.
    SZ_WriteData(client->message, sv.signon.data);
    SV_AnnounceSignonStage(*client, kSignonBaselines);
}

void Host_Spawn_f() {
    client_t* const client = SenderAt(kSignonBaselines, "spawn", "Spawn not valid -- allready spawned\n");
    if (!client) return;

    // Updates that gathered since the last stage are out of date once the full state below is
    // written.
    SZ_Clear(client->message);
    // A loaded game keeps the player's entity as it stands; PutPlayerInLevel would reset it and
    // start the player afresh.
    if (sv.loadgame) {
        sv.paused = false;
    } else {
        PutPlayerInLevel(*client);
    }

    edict_t& player = client->edict();
    WriteGameState(client->message);
    // Only pitch and yaw are taken over. Roll is sent as 0, so that the view does not start out
    // tilted.
    SV_WriteViewAngles(client->message, {player.angles()[kPitch], player.angles()[kYaw], 0});
    SV_WriteClientdataToMessage(player, client->message);
    SV_AnnounceSignonStage(*client, kSignonSpawned);
    SendMapSettings();
}

void Host_Begin_f() {
    client_t* const client = SenderAt(kSignonSpawned, "begin", "");
    if (!client) return;
    Con_DevPrintf("Begin a game\n");
    // Set directly, without SV_AnnounceSignonStage, because this is the last step: nothing is sent
    // in reply and no further answer is awaited.
    client->stage = kSignonComplete;
}

}  // namespace

void SV_RegisterSignonCommands() {
    Cmd_AddCommands({{"spawn", Host_Spawn_f}, {"begin", Host_Begin_f}, {"prespawn", Host_PreSpawn_f}});
}
