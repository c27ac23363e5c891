// The server's records and its life: start-up, a map's spawning, the frame and the shutdown.
// The entities are in pr_edicts (vm/edict.h).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/message.h"
#include "core/player_colors.h"
#include "net/protocol.h"
#include "server/precache.h"
#include "vm/globals.h"

struct model_t;
struct zsocket_t;

inline constexpr float kServerVersion = 1.09f;
inline constexpr int kPingSamples = 16;
inline constexpr int kWorldModelIndex = 1;

// What carries a player's state from one map to the next.
using SpawnParms = std::array<float, kSpawnParmCount>;

// The speeds that a player asks for, in units a second.
struct MoveCommand {
    float forward = 0;
    float side = 0;
    float up = 0;
};

// One client slot.
struct client_t {
    bool active = false;              // The slot holds a connection.
    SignonStage stage = kSignonNone;  // The last stage announced to the client; complete once it said "begin".
    bool sendsignon = false;          // A signon reply is waiting to be sent.
    double last_message = 0;          // The real time of the last reliable send or keep-alive.
    zsocket_t* netconnection = nullptr;
    MoveCommand cmd;
    sizebuf_t message{.maxsize = kMaxReliableMessage, .allowoverflow = true};  // Overflowing it drops the client.
    char name[kMaxPlayerName + 1] = {};  // The player entity's net name refers to this buffer.
    int colors = 0;                      // Shirt x 16 + trousers.
    std::array<float, kPingSamples> ping_times = {};
    unsigned num_pings = 0;
    SpawnParms spawn_parms = {};
    int old_frags = 0;  // As last announced.

    // Whether game logic has put the player into the level, and whether the client takes part in the game.
    bool has_player() const { return active && stage >= kSignonSpawned; }
    bool spawned() const { return active && stage == kSignonComplete; }

    // The colour of the trousers decides.
    int team() const { return TrousersColor(colors) + 1; }

    int slot() const;
    edict_t& edict() const { return EDICT_NUM(slot() + 1); }
    void set_name(std::string_view text);
};

// What lasts from map to map.
struct server_static_t {
    int maxclients = 1;       // The players that a server takes.
    int maxclientslimit = 8;  // The most that "maxplayers" may ask for.
    std::array<client_t, kMaxClients> slots;
    int serverflags = 0;              // The episode flags.
    bool changelevel_issued = false;  // Game logic may ask for the next level once a map.

    std::span<client_t> clients() { return std::span(slots).first(maxclients); }
};

enum class ServerState { Loading, Active };

// What lasts for one map.
struct server_t {
    bool active = false;
    bool paused = false;
    bool loadgame = false;  // The entities came from a savegame, and a connecting client keeps its slot's parameters.
    ServerState state = ServerState::Loading;
    double time = 0;

    int lastcheck = 0;  // The player whom monsters are looking for, and since when.
    double lastchecktime = 0;

    std::string name;               // "start"
    std::string modelname;          // "maps/start.bsp"
    model_t* worldmodel = nullptr;  // Set while a map is spawning or running.

    PrecacheList model_precache;  // 1 is the map, and its submodels follow.
    PrecacheList sound_precache;
    std::array<model_t*, kMaxModels> models = {};
    std::array<std::optional<std::string>, kMaxLightStyles> lightstyles;

    // For every client, this frame only. When it overflows, nobody gets any of it.
    sizebuf_t datagram{.maxsize = kMaxDatagram, .allowoverflow = true};
    // For every client, reliably. Written through SV_ReliableBroadcast. Game logic writes a message field by field,
    // and handing over half of one would garble the stream, so this holds all that a client could take.
    sizebuf_t reliable_datagram{.maxsize = kMaxReliableMessage, .allowoverflow = true};
    // For each client as it signs on. Overflowing it ends the game.
    sizebuf_t signon{.maxsize = kMaxSignonMessage, .allowoverflow = true};
};

extern server_t sv;
extern server_static_t svs;

// The slot whose messages are being read, for the commands that they run, and its entity. Null before the first.
extern client_t* host_client;
extern edict_t* sv_player;

// The skill of the running map.
extern int current_skill;

inline int client_t::slot() const { return static_cast<int>(this - svs.slots.data()); }

// The slot of a player entity, active or not; null for any other entity.
client_t* SV_ClientOf(const edict_t& entity);

// Sizes the slots from "-dedicated" and "-listen".
void Host_InitMaxClients();

// `clear_memory` frees everything of the previous map, and calls SV_ClearState on the way.
void SV_Init(void (*clear_memory)());

// Forgets the map, its programs and its entities. The slots stay.
void SV_ClearState();

// Whether a name is safe to paste into command lines, and whether a map of that name exists as well. Each says why not
// on the console.
bool SV_CheckMapName(std::string_view name);
bool SV_CheckMapExists(std::string_view name);

// Starts a server on a map. Connected clients stay and sign on again; when the spawn fails they are dropped.
bool SpawnServer(std::string mapname);

// A single-player game stands still unless it has the keyboard.
void SV_Frame(bool game_has_keyboard);

// With `crash`, clients get no goodbye of their own and game logic does not hear of their leaving.
void Host_ShutdownServer(bool crash);

// 0 for the empty name; fatal for one that is not precached.
int SV_ModelIndex(std::string_view name);

// The loaded model of an entity's model index; null for any other index.
model_t* SV_ModelOf(const edict_t& entity);

// Whether that model is a picture, which lies on the screen and not in the map.
bool SV_ShowsPicture(const edict_t& entity);

// Run game logic at the server's time. Self and other are not put back.
void SV_RunEntryPoint(EntryPoint entry, const edict_t& self);
void SV_RunFunction(func_t function, const edict_t& self, const edict_t& other);
