// The rules of the sample game: what its files share. kit/program/program.h explains how C++ becomes bytecode.
#pragma once

#include "kit/program/builtins.h"
#include "sample/models/catalog.h"

namespace sample::rules {

using namespace kit::program;
using namespace kit::program::builtin;

inline const auto& now = globals.time;

inline constexpr Vec3 kBodyMins{-16, -16, -24}, kBodyMaxs{16, 16, 32};  // The box that maps are clipped for.
inline constexpr float kFrameSeconds = 0.1f;

// What a player can carry. The embers that the weapon fires are kept in the engine's `shells`.
inline constexpr float kFullHealth = 100, kFullArmor = 100, kMostEmbers = 50;

// What stops a TraceLine.
enum class Trace { Everything, WallsOnly };

// A new sound on an entity's channel cuts the old one off.
enum class Channel { Any, Weapon, Voice, Body };

// Each file's functions, defined into the current program.
void DefineWorld();
void DefineMatch();
void DefinePlayers();
void DefinePlayerMotion();
void DefineWeapon();
void DefineCombat();
void DefineMonsters();
void DefineMovers();
void DefineZones();
void DefinePickups();

// world.cpp
void Play(const Entity& source, Channel channel, const char* sound);
void ThinkIn(const Entity& thinker, FloatIn seconds, CallbackIn think);
Float Has(const Entity& entity, Flag flag);
Float IsLivePlayer(const Entity& entity);
Vector CenterOf(const Entity& entity);
inline const Function<Float(Float value, Float limit)> AtMost{"AtMost"};
inline const Function<Entity(Vector origin, String model)> SpawnAt{"SpawnAt"};
// Self shows the clip's next frame, or its first when it is in another clip or at the end of this one.
void Advance(Clip clip);

// match.cpp
inline const Global<Float> intermission_start{"intermission_start"};  // 0 while the level is being played.
inline const Field<String> next_map{"map"};
inline const Function<void(String next_map)> EndLevel{"EndLevel"};
inline const Function<void(Entity player)> WatchIntermission{"WatchIntermission"};
inline const Procedure AwaitNextLevel{"AwaitNextLevel"};

// players.cpp
inline const Function<void(Entity player, Entity place)> Arrive{"Arrive"};

// player_motion.cpp
inline const Procedure BeforeMoving{"BeforeMoving"}, AfterMoving{"AfterMoving"}, AnimatePlayer{"AnimatePlayer"};

// weapon.cpp
inline const Procedure GiveWeapon{"GiveWeapon"}, RunWeapon{"RunWeapon"};

// combat.cpp. The two callbacks run with the victim as self and the attacker as other.
inline const Field<Callback> on_pain{"on_pain"}, on_death{"on_death"};
inline const Field<Float> ready_time{"ready_time"};  // When the next attack may begin.
inline const Function<void(Entity victim, Entity inflictor, Entity attacker, Float damage)> Hurt{"Hurt"};
inline const Function<void(Entity source, Float damage, Float radius)> HurtAround{"HurtAround"};
// Self shoots something that runs `hit` when it meets anything.
inline const Function<Entity(Vector from, Vector velocity, String model, Callback hit)> Launch{"Launch"};

}  // namespace sample::rules
