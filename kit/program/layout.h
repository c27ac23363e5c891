// The globals and entity fields that the engine finds by position: type, name and word.
#pragma once

// Lists each fixed global and field once as a row, so that other headers can expand the rows into
// C++ members. FixedGlobals, FixedFieldNames and FixedFields each pass a macro as X, which turns
// the row's name into both the member and the text of its symbol. Renaming a row therefore also
// renames what the program declares. The constants below the lists mark where the spawn
// parameters, the entry points and the program's own words begin, and they have to agree with the
// rows. The enums give numbers to store in fields such as movetype, solid and flags.
#define KIT_FIXED_GLOBALS(X)          \
    X(Entity, self, 28)               \
    X(Entity, other, 29)              \
    X(Entity, world, 30)              \
    X(Float, time, 31)                \
    X(Float, frametime, 32)           \
    X(Float, force_retouch, 33)       \
    X(String, mapname, 34)            \
    X(Float, deathmatch, 35)          \
    X(Float, coop, 36)                \
    X(Float, serverflags, 38)         \
    X(Float, total_secrets, 39)       \
    X(Float, total_monsters, 40)      \
    X(Float, found_secrets, 41)       \
    X(Float, killed_monsters, 42)     \
    X(Vector, forward, 59)            \
    X(Vector, up, 62)                 \
    X(Vector, right, 65)              \
    X(Float, trace_allsolid, 68)      \
    X(Float, trace_startsolid, 69)    \
    X(Float, trace_fraction, 70)      \
    X(Vector, trace_endpos, 71)       \
    X(Vector, trace_plane_normal, 74) \
    X(Float, trace_plane_dist, 77)    \
    X(Entity, trace_entity, 78)       \
    X(Float, trace_inopen, 79)        \
    X(Float, trace_inwater, 80)       \
    X(Entity, msg_entity, 81)

// Maps set a field by the name that it has here.
#define KIT_FIXED_FIELDS(X)         \
    X(Float, model_index, 0)        \
    X(Vector, absmin, 1)            \
    X(Vector, absmax, 4)            \
    X(Float, local_time, 7)         \
    X(Float, movetype, 8)           \
    X(Float, solid, 9)              \
    X(Vector, origin, 10)           \
    X(Vector, old_origin, 13)       \
    X(Vector, velocity, 16)         \
    X(Vector, angles, 19)           \
    X(Vector, angular_velocity, 22) \
    X(Vector, punch_angle, 25)      \
    X(String, classname, 28)        \
    X(String, model, 29)            \
    X(Float, frame, 30)             \
    X(Float, skin, 31)              \
    X(Float, effects, 32)           \
    X(Vector, mins, 33)             \
    X(Vector, maxs, 36)             \
    X(Vector, size, 39)             \
    X(Function, touch, 42)          \
    X(Function, use, 43)            \
    X(Function, think, 44)          \
    X(Function, blocked, 45)        \
    X(Float, nextthink, 46)         \
    X(Entity, ground_entity, 47)    \
    X(Float, health, 48)            \
    X(Float, frags, 49)             \
    X(Float, weapon, 50)            \
    X(String, weapon_model, 51)     \
    X(Float, weapon_frame, 52)      \
    X(Float, current_ammo, 53)      \
    X(Float, shells, 54)            \
    X(Float, nails, 55)             \
    X(Float, rockets, 56)           \
    X(Float, cells, 57)             \
    X(Float, items, 58)             \
    X(Float, take_damage, 59)       \
    X(Entity, chain, 60)            \
    X(Vector, view_offset, 62)      \
    X(Float, button0, 65)           \
    X(Float, button1, 66)           \
    X(Float, button2, 67)           \
    X(Float, impulse, 68)           \
    X(Float, fix_angle, 69)         \
    X(Vector, view_angles, 70)      \
    X(Float, ideal_pitch, 73)       \
    X(String, netname, 74)          \
    X(Entity, enemy, 75)            \
    X(Float, flags, 76)             \
    X(Float, colormap, 77)          \
    X(Float, team, 78)              \
    X(Float, teleport_time, 80)     \
    X(Float, armor, 82)             \
    X(Float, water_level, 83)       \
    X(Float, water_type, 84)        \
    X(Float, ideal_yaw, 85)         \
    X(Float, yaw_speed, 86)         \
    X(Entity, aim_entity, 87)       \
    X(Entity, goal_entity, 88)      \
    X(Float, spawnflags, 89)        \
    X(String, target, 90)           \
    X(String, targetname, 91)       \
    X(Float, damage_taken, 92)      \
    X(Float, damage_saved, 93)      \
    X(Entity, damage_inflictor, 94) \
    X(Entity, owner, 95)            \
    X(Vector, move_dir, 96)         \
    X(String, message, 99)          \
    X(Float, sounds, 100)           \
    X(String, noise, 101)           \
    X(Float, fade_mode, 110)        \
    X(Float, attraction, 111)

namespace kit::program {

// The sixteen parameters fill words 43 to 58, right up to `forward` at 59. The list above leaves
// these words out because spawn_parm() in FixedGlobals builds their names from an index.
inline constexpr int kFirstSpawnParmWord = 43;
inline constexpr int kSpawnParms = 16;

inline constexpr int kFirstEntryPointWord = 83;
// A name's place in this array sets its word: ClientKill has index 3, so it belongs to word 83 + 3
// = 86. Reordering the names would move the entry points, and the spelling has to match the
// procedures in namespace entry.
inline constexpr const char* kEntryPointNames[] = {"StartFrame",       "PlayerPreThink", "PlayerPostThink",
                                                   "ClientKill",       "ClientConnect",  "PutClientInServer",
                                                   "ClientDisconnect", "SetNewParms",    "SetChangeParms"};

// Nine entry points from word 83 end at word 91, so the program's own globals start right after
// them.
inline constexpr int kFirstOwnGlobalWord = 92;
// The last fixed field, `attraction`, is a single word at 111. A Vector there would take three
// words and push this start to 114.
inline constexpr int kFirstOwnFieldWord = 112;

// Numbers that mean something to the engine. Any enumerator can stand where a Float is wanted.
enum class Move {
    None = 0,
    Walk = 3,
    // Counts on from Walk, so Step is 4 and SurfaceWalk ends the run at 16. A new enumerator in
    // between would shift all those after it up to SurfaceWalk.
    Step,
    Fly,
    Toss,
    Push,
    NoClip,
    FlyMissile,
    Bounce,
    BounceMissile,
    Follow,
    AttractToPoint,
    AttractToEntity,
    Attach,
    SurfaceWalk,
    // Set by hand because the numbering jumps: counting on from SurfaceWalk would give 17.
    Hover = 19
};
// Numbered from 0 by position, so `self->solid = Solidity::Trigger` stores 1 as a float. The order
// must stay as it is.
enum class Solidity { Not, Trigger, Box, SlideBox, Brush, Corpse };
// Each is a single bit, so several fit in one Float: 520 is Client and OnGround, 8 + 512. Set one
// with `|=`, remove it with Clear and test it with `&`, because `==` would compare the whole sum.
enum class Flag {
    Fly = 1,
    Swim = 2,
    // The bits skip 4, so doubling Swim does not give the next one.
    Client = 8,
    InWater = 16,
    Monster = 32,
    GodMode = 64,
    NoTarget = 128,
    Item = 256,
    OnGround = 512,
    PartialGround = 1024,
    WaterJump = 2048
};
// No is 0 and so false in a Condition, while Yes and Aim, 1 and 2, both count as true.
enum class Damage { No, Yes, Aim };
// MsgEntity takes its receiver from the global `msg_entity`, which has to be set before the
// message is written.
enum class SendTo { AllUnreliably, MsgEntity, All, Signon };

}  // namespace kit::program
