// What the local player knows about the connection and the game: the two records `cls` and `cl`.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/flags.h"
#include "core/vec3.h"
#include "net/protocol.h"
#include "scene/entity.h"

struct model_t;
struct sfx_t;
struct zsocket_t;

inline constexpr int kMaxLoopDemos = 8;
inline constexpr int kDemoLoopOff = -1;
inline constexpr int kNoForcedTrack = -1;

enum class ConnectionState { Dedicated, Disconnected, Connected };

// Lasts from map to map and from server to server.
struct client_static_t {
    ConnectionState state = ConnectionState::Disconnected;  // a demo that plays counts as connected
    SignonStage signon = kSignonNone;
    zsocket_t* netcon = nullptr;

    std::string mapstring;   // the command that started this game
    std::string spawnparms;  // sent with "spawn"

    int demonum = 0;  // the next entry of the loop, or kDemoLoopOff
    std::array<std::string, kMaxLoopDemos> demos;
    bool demorecording = false;
    bool demoplayback = false;
    bool timedemo = false;
    int forcetrack = kNoForcedTrack;

    bool connected() const { return state == ConnectionState::Connected; }
    bool dedicated() const { return state == ConnectionState::Dedicated; }
    bool signed_on() const { return signon == kSignonComplete; }
};

// The item bits of the base game. The expansions give some of them other meanings.
enum class Item : uint32_t {
    Shotgun = 1u << 0,
    SuperShotgun = 1u << 1,
    Nailgun = 1u << 2,
    SuperNailgun = 1u << 3,
    GrenadeLauncher = 1u << 4,
    RocketLauncher = 1u << 5,
    LightningGun = 1u << 6,
    Shells = 1u << 8,
    Nails = 1u << 9,
    Rockets = 1u << 10,
    Cells = 1u << 11,
    Axe = 1u << 12,
    Armor1 = 1u << 13,
    Armor2 = 1u << 14,
    Armor3 = 1u << 15,
    Key1 = 1u << 17,
    Key2 = 1u << 18,
    Invisibility = 1u << 19,
    Invulnerability = 1u << 20,
    Suit = 1u << 21,
    Quad = 1u << 22,
    Sigil1 = 1u << 28,
    Sigil2 = 1u << 29,
    Sigil3 = 1u << 30,
    Sigil4 = 1u << 31,
};

enum class Intermission { None, Scores, Finale, Cutscene };

struct scoreboard_t {
    std::array<char, kMaxPlayerName + 1> name{};  // zero-terminated; empty for a free slot
    int frags = 0;
    int colors = 0;  // shirt x 16 + trousers
    ColorTranslation translations{};
};

// Wished speeds, in units per second.
struct movecmd_t {
    float forwardmove = 0;
    float sidemove = 0;
    float upmove = 0;
};

// A tint over the view. Colour and strength run from 0 to 255.
struct cshift_t {
    int r = 0;
    int g = 0;
    int b = 0;
    int percent = 0;

    bool operator==(const cshift_t&) const = default;
};

struct ColorShifts {
    cshift_t contents;
    cshift_t damage;
    cshift_t bonus;
    cshift_t powerup;
};

// Lasts from one server-info message to the next. Of each pair of received values, the newer comes first.
struct client_state_t {
    // The clocks. `time` runs between the two message times, and every effect is timed by it.
    std::array<double, 2> mtime{};
    double time = 0;
    double oldtime = 0;
    double last_received_message = 0;  // real time
    bool paused = false;

    // The map. Entry 0 and the entries that the server did not fill are null. Indices travel as one
    // byte, so none that a message holds lies outside the tables.
    std::array<model_t*, kMaxModels> model_precache{};
    std::array<sfx_t*, kMaxSounds> sound_precache{};
    model_t* worldmodel = nullptr;
    std::string levelname;
    int num_entities = 0;  // one above the highest entity number seen
    int cdtrack = 0;
    int looptrack = 0;

    // The game.
    int maxclients = 0;
    GameType gametype = GameType::Cooperative;
    std::span<scoreboard_t> scores;  // `maxclients` of them, on the hunk
    Intermission intermission = Intermission::None;
    int completed_time = 0;

    // The player.
    int viewentity = 0;                  // always a valid index into cl_entities, but not always a player
    std::array<int, kMaxStats> stats{};  // by Stat
    Flags<Item> items;
    std::array<float, 32> item_gettime{};  // by bit number
    float faceanimtime = 0;                // the status bar's face shows pain until then
    bool onground = false;
    bool inwater = false;
    std::array<Vec3, 2> mvelocity{};
    Vec3 velocity;
    movecmd_t cmd;  // the last move built
    int movemessages = 0;

    // The player's view.
    Vec3 viewangles;
    std::array<Vec3, 2> mviewangles{};  // from a demo's records
    Vec3 punchangle;
    float viewheight = kDefaultViewHeight;
    ColorShifts cshifts;
    entity_t viewent;  // the weapon in front of the eye
    float gunsway_phase = 0;
    float gunsway_amount = 0;

    // The drift of the pitch back to the slope of the floor.
    float idealpitch = 0;
    float pitchvel = 0;
    bool nodrift = false;
    float driftmove = 0;
    double laststop = 0;
};

extern client_static_t cls;
extern client_state_t cl;

// True while the "noclip" command has the local player flying through walls.
extern bool noclip_anglehack;
