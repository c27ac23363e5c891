// Starting the server on a map.
#include "server/spawn.h"

#include <algorithm>

#include "core/console.h"
#include "core/error.h"
#include "core/files.h"
#include "core/host_state.h"
#include "core/text.h"
#include "model/model.h"
#include "model/terrain.h"
#include "net/net.h"
#include "server/clients.h"
#include "server/local_player.h"
#include "server/map_entities.h"
#include "server/messages.h"
#include "server/physics.h"
#include "server/server.h"
#include "server/world.h"
#include "vm/progs.h"

namespace {

// Replaces the running map or starts the first one. SpawnServer checks the name, tells connected
// clients to reconnect, settles the game rules and calls SpawnMap, which wipes the old map, loads
// the world, runs its entities and sends server info to the active clients. A failure in SpawnMap,
// returned or thrown, ends in SV_Abandon. The memory cleaner must be set before the first spawn,
// as SV_Init does.
constexpr size_t kMaxMapName = 63;
constexpr int kHardestSkill = 3;
constexpr double kSpawnTime = 1.0;
constexpr double kSettleFrameTime = 0.1;
constexpr int kSettleFrames = 2;

void (*clear_map_memory)() = nullptr;

// Says so when there is none.
std::optional<std::string> FindMapFile(std::string_view name) {
    // The first folder that has the file wins, so a map in "maps/" hides one of the same name in
    // the others.
    for (const char* folder : {"maps/", "maps/cs/", "maps/tfc/", "maps/hl/"}) {
        std::string path = folder + std::string(name) + ".bsp";
        if (COM_FileExists(path)) return path;
    }
    Con_Printf("Couldn't spawn server %s.bsp\n", std::string(name).c_str());
    return std::nullopt;
}

void TellClientsToReconnect() {
    // The message takes 12 of the 32 bytes: the command byte, ten characters and the terminator.
    sizebuf_t message{.maxsize = 32};
    SZ_WriteByte(message, svc_stufftext);
    SZ_WriteString(message, "reconnect\n");
    SV_SendToAllNow(message);

    // A signon reply that is still waiting belongs to the old map, and would put the new signon out of step.
    for (client_t& client : svs.clients()) {
        if (client.sendsignon) SZ_Clear(client.message);
    }
    SV_LocalPlayer().Reconnect();
}

void SettleGameRules() {
    // Cooperative play wins when both modes are set.
    if (coop.on()) Cvar_SetValue(deathmatch, 0);
    // Adding 0.5 rounds to the nearest skill: 1.6 becomes 2. Negative values are raised to 0.
    current_skill = std::max(ToInt(skill.value + 0.5), 0);
    if (!mod_turbo.on()) current_skill = std::min(current_skill, kHardestSkill);
    Cvar_SetValue(skill, static_cast<float>(current_skill));
}

bool LoadWorld() {
    const std::optional<std::string> path = FindMapFile(sv.name);
    if (!path) return false;
    sv.modelname = *path;

    model_t* const world = Mod_LoadWorld(sv.modelname, false);
    // The count includes the map itself and place 0 is taken by the empty name, so kMaxModels - 1
    // is the most that fits. PrecacheMapModels leans on this when it uses the places from Add
    // untested.
    if (world && world->numsubmodels >= kMaxModels) {
        Con_Printf("%s has %i models, more than %i\n", path->c_str(), world->numsubmodels, kMaxModels - 1);
    } else if (world && world->type == ModelType::Brush) {
        sv.worldmodel = world;
        return true;
    }
    Con_Printf("Couldn't spawn server %s\n", path->c_str());
    return false;
}

void PrecacheMapModels() {
    // The map has to be added first to get place 1, which is kWorldModelIndex. Submodel n then
    // lands in place n + 1, so "*1" is model 2.
    sv.models[*sv.model_precache.Add(sv.modelname)] = sv.worldmodel;
    for (int submodel = 1; submodel < sv.worldmodel->numsubmodels; submodel++) {
        const std::string name = COM_TempPrintf("*%i", submodel);
        sv.models[*sv.model_precache.Add(name)] = Mod_LoadByName(name, false);
    }
}

void SetUpWorldEntity() {
    edict_t& world = pr_edicts.world();
    world.set_model(sv.modelname.c_str());
    world.model_index() = kWorldModelIndex;
    world.set_solid(Solid::Brush);
    world.set_movetype(MoveType::Push);
}

void SetUpGlobals() {
    if (coop.on()) {
        pr_globals.coop() = coop.value;
    } else {
        pr_globals.deathmatch() = deathmatch.value;
    }
    pr_globals.set_mapname(sv.name.c_str());
    pr_globals.serverflags() = static_cast<float>(svs.serverflags);
}

void SpawnEntities() {
    ED_LoadFromFile(sv.worldmodel->entities);
    // Clears any angles that the map's own text gave the world.
    pr_edicts.world().angles() = {};
    pr_edicts.world_locked = true;
    sv.active = true;
    sv.state = ServerState::Active;

    // Whatever was placed in the air falls a little before the baselines are taken.
    host_frametime = kSettleFrameTime;
    // Two frames of 0.1 s give 0.2 s of settling.
    for (int frame = 0; frame < kSettleFrames; frame++) SV_Physics();
}

bool SpawnMap(const std::string& name) {
    // The cleaner resets sv on its way, so the name and everything else in sv must be filled in
    // after it.
    clear_map_memory();
    sv.name = name;
    if (!LoadWorld()) return false;
    Env_LoadFile("maps/" + name + ".raw");

    PR_LoadServerProgsets();
    sv.time = kSpawnTime;
    // The table keeps the address of sv.time. That stays valid because sv is a global that is
    // assigned over and never moved.
    ED_CreateTable({.client_count = svs.maxclients, .time = &sv.time, .unlink = SV_UnlinkEdict});
    // Has to precede the spawning of entities, which link themselves into this tree.
    SV_ResetAreaTree();
    PrecacheMapModels();
    SetUpWorldEntity();
    SetUpGlobals();
    SpawnEntities();

    SV_CreateBaseline();
    // The baselines have just gone into the signon buffer, so an overflow is caught before any
    // client is sent server info.
    SV_CheckSignonOverflow();
    for (client_t& client : svs.clients()) {
        if (client.active) SV_SendServerInfo(client);
    }
    Con_DevPrintf("Server spawned.\n");
    return true;
}

}  // namespace

void SV_SetMemoryCleaner(void (*clear_memory)()) { clear_map_memory = clear_memory; }

void SV_CheckSignonOverflow() {
    if (sv.signon.overflowed) Host_Error("Too many entities and static sounds for the signon message");
}

// The name is pasted into command lines that every client runs.
bool SV_CheckMapName(std::string_view name) {
    if (name.size() <= kMaxMapName && IsPlainArgument(name) && COM_SafeName(name)) return true;
    Con_Printf("Bad map name\n");
    return false;
}

bool SV_CheckMapExists(std::string_view name) { return SV_CheckMapName(name) && FindMapFile(name); }

// By value, for a restart passes sv.name, which the spawn clears before it reads the name again.
bool SpawnServer(std::string mapname) {  // NOLINT(performance-unnecessary-value-param)
    if (!SV_CheckMapName(mapname)) return false;

    SV_LocalPlayer().PrepareForMap(mapname);
    if (hostname.string.empty()) Cvar_Set(hostname, "UNNAMED");
    Con_DevPrintf("SpawnServer: %s\n", mapname.c_str());
    svs.changelevel_issued = false;
    // Must happen before SpawnMap, whose wipe clears sv.active and with it the sign that a map was
    // running.
    if (sv.active) TellClientsToReconnect();
    // Skill and mode must be final before the map's entities spawn and SetUpGlobals copies the
    // mode to game logic.
    SettleGameRules();

    // From here on the old map is gone, so the clients that wait for the new one must hear of a failure.
    try {
        if (SpawnMap(mapname)) return true;
    } catch (...) {
        SV_Abandon(false);
        // The error still travels on to the caller once the clients have been dropped.
        throw;
    }
    SV_Abandon(false);
    return false;
}
