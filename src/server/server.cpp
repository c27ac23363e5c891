// The server's records, its start-up, its frame and its shutdown.
#include "server/server.h"

#include <algorithm>

#include "core/args.h"
#include "core/error.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "core/text.h"
#include "model/model.h"
#include "server/builtins.h"
#include "server/clients.h"
#include "server/commands.h"
#include "server/local_player.h"
#include "server/messages.h"
#include "server/physics.h"
#include "server/player_move.h"
#include "server/spawn.h"
#include "server/variables.h"
#include "vm/progs.h"

// Holds the server's global records and the steps that start it, run a frame and shut it down. sv
// lasts for one map and SV_ClearState resets it whole, while svs keeps its client slots until
// SV_Abandon empties them. SV_Frame takes in new clients, then messages and moves, then runs
// physics, and only then sends the results.
server_t sv;
server_static_t svs;
client_t* host_client = nullptr;
edict_t* sv_player = nullptr;
int current_skill = 0;

namespace {

constexpr int kDefaultMultiplayerClients = 8;

}  // namespace

// The copy stops at kMaxPlayerName characters and the buffer is one larger, so the terminator fits
// after a name that was cut.
void client_t::set_name(std::string_view text) { name[text.copy(name, kMaxPlayerName)] = '\0'; }

client_t* SV_ClientOf(const edict_t& entity) {
    // Entity 0 is the world, so slots are one behind: with 4 slots, entities 1 to 4 give slots 0
    // to 3 and entity 5 gives null.
    return entity.number >= 1 && entity.number <= svs.maxclients ? &svs.slots[entity.number - 1] : nullptr;
}

void Host_InitMaxClients() {
    const bool dedicated = COM_CheckParm("-dedicated") != 0;
    const bool listen = COM_CheckParm("-listen") != 0;
    if (dedicated && listen) Sys_Error("Only one of -dedicated or -listen can be specified");

    svs.maxclients = 1;
    if (dedicated || listen) {
        const int asked = COM_TextToInt(COM_ParmValue(dedicated ? "-dedicated" : "-listen").value_or(""));
        svs.maxclients = asked < 1 ? kDefaultMultiplayerClients : std::min(asked, kMaxClients);
    }
    // Even a server begun with 1 slot keeps a limit of 8, leaving "maxplayers" room to raise it.
    svs.maxclientslimit = std::max(svs.maxclients, kDefaultMultiplayerClients);
    Cvar_SetValue(deathmatch, svs.maxclients > 1 ? 1 : 0);
}

void SV_Init(void (*clear_memory)()) {
    SV_SetMemoryCleaner(clear_memory);
    core_hooks.announce = [](std::string_view text) { SV_PrintToAllClients("%s", std::string(text).c_str()); };
    SV_RegisterVariables();
    SV_RegisterBuiltins();
    SV_RegisterSignonCommands();
    SV_RegisterPlayerCommands();
    SV_RegisterCheatCommands();
}

void SV_ClearState() {
    PR_UnloadServerProgsets();
    sv = {};
    // It points to an entity of the map being dropped. host_client may stay, as it points to a
    // slot.
    sv_player = nullptr;
}

void SV_Frame(bool game_has_keyboard) {
    const bool attended = game_has_keyboard || svs.maxclients > 1;

    pr_globals.frametime() = static_cast<float>(host_frametime);
    SV_ClearDatagram();
    Host_CheckForNewClients();
    SV_RunClients(attended);
    if (attended && !sv.paused) SV_Physics();
    SV_SendClientMessages();
    SV_RunEntityFramePass();
    // Comes last, since game logic run during the frame may have added to the signon buffer.
    SV_CheckSignonOverflow();
}

void Host_ShutdownServer(bool crash) {
    if (!sv.active) return;
    SV_Abandon(crash);
}

// SpawnServer calls this directly: a failed spawn can leave sv.active false, and
// Host_ShutdownServer would then return without dropping the waiting clients.
void SV_Abandon(bool crash) {
    // With the flag down, a local client's disconnecting does not come back here, and game logic is left alone.
    sv.active = false;
    SV_LocalPlayer().Disconnect();
    SV_DropAllClients(crash);
    SV_ClearState();
    svs.slots = {};
    host_client = nullptr;
}

int SV_ModelIndex(std::string_view name) {
    const std::optional<int> index = sv.model_precache.Find(name);
    if (!index) Sys_Error("SV_ModelIndex: model %s not precached", std::string(name).c_str());
    return *index;
}

model_t* SV_ModelOf(const edict_t& entity) {
    const int index = ToInt(entity.model_index());
    // Index 0 is the empty name, and the number comes from an entity field, so both ends are
    // checked.
    return index > 0 && index < kMaxModels ? sv.models[index] : nullptr;
}

bool SV_ShowsPicture(const edict_t& entity) {
    const model_t* const model = SV_ModelOf(entity);
    return model && model->type == ModelType::Picture;
}

// Other keeps whatever the previous call left there.
void SV_RunEntryPoint(EntryPoint entry, const edict_t& self) {
    pr_globals.time() = static_cast<float>(sv.time);
    pr_globals.set_self(self);
    PR_ExecuteProgram(entry);
}

void SV_RunFunction(func_t function, const edict_t& self, const edict_t& other) {
    pr_globals.time() = static_cast<float>(sv.time);
    pr_globals.set_self(self);
    pr_globals.set_other(other);
    PR_ExecuteProgram(function);
}
