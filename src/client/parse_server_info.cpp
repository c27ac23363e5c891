// The server's greeting: the game's rules, and the models and sounds that the map needs.
#include <vector>

#include "client/client.h"
#include "client/connection.h"
#include "client/locations.h"
#include "client/parse.h"
#include "client/programs.h"
#include "core/console.h"
#include "core/memory.h"
#include "model/model.h"
#include "render/render.h"
#include "scene/client_state.h"
#include "scene/screen_state.h"
#include "sound/sound.h"

namespace {

constexpr size_t kMaxLevelNameLength = 39;
constexpr int kWorldModelIndex = 1;

// By precache index, so entry 0 is empty.
std::vector<std::string> ReadPrecacheList(MessageReader& message, size_t limit, const char* kind) {
    // The empty first entry makes a name's position equal to the index that later messages use. It
    // counts toward the limit, so a limit of 4 lets 3 names in. An empty string ends the list.
    std::vector<std::string> names(1);
    for (std::string name = message.String(); !name.empty(); name = message.String()) {
        if (names.size() == limit) Host_Error("Server sent too many %s precaches\n", kind);
        names.push_back(std::move(name));
    }
    return names;
}

bool ReadGameRules(MessageReader& message) {
    const int version = message.Long();
    if (version != kProtocolVersion) {
        Con_Printf("Server returned version %i, not %i\n", version, kProtocolVersion);
        return false;
    }
    const int maxclients = message.Byte();
    if (maxclients < 1 || maxclients > kMaxClients) {
        Con_Printf("Bad maxclients (%u) from server\n", maxclients);
        return false;
    }
    // Allocated only after the count has been checked. CL_ClearClientState must have run before,
    // or it would wipe what is set here.
    cl.scores = Hunk_AllocArray<scoreboard_t>(maxclients, "scores");
    cl.maxclients = maxclients;
    cl.gametype = GameType{message.Byte()};
    return true;
}

void ReadLevelName(MessageReader& message) {
    const std::string title = message.String();
    // Only the stored name is cut; the console shows the title in full.
    cl.levelname = title.substr(0, kMaxLevelNameLength);
    Con_Printf("\n\n%s\n\n", Con_Rule(35).c_str());
    Con_Printf("%c%s\n", kHighlightMarker, title.c_str());
}

bool LoadModels(const std::vector<std::string>& names) {
    if (names.size() <= kWorldModelIndex) {
        Con_Printf("Server sent no map\n");
        return false;
    }
    for (size_t index = kWorldModelIndex; index < names.size(); ++index) {
        const std::string& name = names[index];
        // Entry 1 is the map itself and has its own loader. The first model that fails ends the
        // whole load, as later messages refer to models by index.
        cl.model_precache[index] = index == kWorldModelIndex ? Mod_LoadWorld(name, false) : Mod_LoadByName(name, false);
        if (!cl.model_precache[index]) {
            Con_Printf("Model %s not found\n", name.c_str());
            return false;
        }
        // Loading can take long, so the server hears from the client after each model, or it might
        // take the connection for dead.
        CL_KeepaliveMessage();
    }
    return true;
}

void LoadSounds(const std::vector<std::string>& names) {
    for (size_t index = 1; index < names.size(); ++index) {
        // The result is not checked: unlike a model, a sound that fails to load does not stop the
        // map.
        cl.sound_precache[index] = S_PrecacheSound(names[index]);
        CL_KeepaliveMessage();
    }
}

// Whatever is already in the cache is touched first, so that loading the rest does not push it out.
bool Precache(MessageReader& message) {
    const std::vector<std::string> models = ReadPrecacheList(message, kMaxModels, "model");
    // The list may be empty here, since a missing map is reported only in LoadModels.
    if (models.size() > kWorldModelIndex) CL_LoadMapLocations(models[kWorldModelIndex]);
    for (const std::string& name : std::span(models).subspan(1)) Mod_TouchByName(name);
    // Runs between the two lists, before any model of the new map is loaded.
    CL_RunPrecacheProgram();

    const std::vector<std::string> sounds = ReadPrecacheList(message, kMaxSounds, "sound");
    for (const std::string& name : std::span(sounds).subspan(1)) S_TouchSound(name);

    if (!LoadModels(models)) return false;
    LoadSounds(sounds);
    return true;
}

// Runs only when everything is loaded. Setting cl.worldmodel is what lets entity messages and
// signons through, so it must not happen earlier.
void EnterMap() {
    cl.worldmodel = cl.model_precache[kWorldModelIndex];
    cl_entities[0].model = cl.worldmodel;
    R_NewMap();
    Hunk_Check();
    noclip_anglehack = false;
}

}  // namespace

void CL_ParseServerInfo(MessageReader& message) {
    Con_DevPrintf("Serverinfo packet received.\n");
    // The old state has to go first, because everything below fills cl anew.
    CL_ClearClientState();
    if (ReadGameRules(message)) {
        ReadLevelName(message);
        if (Precache(message)) return EnterMap();
    }
    // Reached when the rules or the precache fail. The client may then be half set up, so it
    // leaves the server, stops the demo loop and ends the loading screen.
    CL_Disconnect();
    cls.demonum = kDemoLoopOff;
    SCR_EndLoading();
}
