// Advancing the entities by one frame: thinking, moving and colliding, by movement type.
#pragma once

#include "core/flags.h"
#include "core/host_state.h"
#include "model/trace.h"
#include "vm/edict.h"

// A surface whose normal rises more steeply than this can be stood on.
inline constexpr float kMinFloorNormalZ = 0.7f;

// The water levels above 0.
inline constexpr float kFeetWet = 1;
inline constexpr float kWaistDeep = 2;
inline constexpr float kSubmerged = 3;

enum class Blocked { Floor = 1, Wall = 2, Wedged = 4 };

inline float SV_FrameTime() { return static_cast<float>(host_frametime); }

// To the physics, everything that is neither empty nor solid is a liquid.
constexpr bool SV_IsWet(Contents contents) { return contents < Contents::Solid; }

// The level unit vector of a yaw.
inline Vec3 SV_Heading(float yaw) { return AnglesToVectors({0, yaw, 0}).forward; }

// Whether a monster stands, flies or swims. One that does not is falling, and cannot step.
inline bool SV_IsHeldUp(const edict_t& entity) {
    return entity.has(EntityFlag::OnGround) || entity.has(EntityFlag::Fly) || entity.has(EntityFlag::Swim);
}

inline void SV_Land(edict_t& entity, const edict_t& ground) {
    entity.set(EntityFlag::OnGround);
    entity.set_ground_entity(ground);
}

// Runs every entity for host_frametime and advances the server's clock.
void SV_Physics();
void SV_Physics_client(edict_t& player);
void SV_Physics_Pusher(edict_t& pusher);
void SV_Physics_Toss(edict_t& entity);
void SV_Physics_Step(edict_t& entity);

// Thinks if that is due within this frame. False when the entity is gone afterwards.
bool SV_RunThink(edict_t& entity);

// Mends an origin or a velocity that is no number, and limits the speed.
void SV_CheckVelocity(edict_t& entity);
void SV_AddGravity(edict_t& entity);

// Runs the touch functions of two entities that have collided.
void SV_Impact(edict_t& first, edict_t& second);

// The velocity that is left after meeting a surface: 1 slides along it, more bounces off.
Vec3 SV_ClipVelocity(Vec3 velocity, Vec3 normal, float overbounce);

// Moves by the velocity, sliding along whatever is hit. `wall` receives the last upright surface. Does not relink.
Flags<Blocked> SV_FlyMove(edict_t& entity, float time, trace_t* wall = nullptr);

// Moves as far as possible without sliding, relinks and touches.
trace_t SV_PushEntity(edict_t& entity, Vec3 move);

// Sets the water level and type. True when the entity is in up to its waist.
bool SV_CheckWater(edict_t& entity);
void SV_CheckStuck(edict_t& entity);

// A fly move that also climbs steps.
void SV_WalkMove(edict_t& entity);
