// Things that fly and fall: missiles, grenades, dropped items, and monsters that have lost their footing.
#include "core/cvar.h"
#include "server/local_player.h"
#include "server/messages.h"
#include "server/physics.h"
#include "server/variables.h"
#include "server/world.h"

namespace {

constexpr float kBounceFactor = 1.5f;
constexpr float kMinBounceSpeed = 60;
constexpr float kHardLandingSeconds = 0.1f;  // Of free fall.
constexpr Vec3 kLandingDustOffset{0, 0, 16};

CvarHandle extra_fx("extra_fx");

void MakeNoise(const edict_t& entity, std::string_view sample) {
    SV_StartSound(entity, 0, sample, kDefaultSoundVolume, kDefaultSoundAttenuation);
}

void CheckWaterTransition(edict_t& entity) {
    constexpr auto kDry = static_cast<float>(Contents::Empty);
    const Contents contents = CL_PointContents(entity.origin());
    const bool fresh = entity.water_type() == 0;
    const bool was_wet = entity.water_type() != kDry;
    // A fresh entity has no earlier state to compare with, so it takes its first water type
    // silently. A point in solid counts as dry here, because SV_IsWet accepts only values below
    // Contents::Solid.
    if (!fresh && SV_IsWet(contents) != was_wet) MakeNoise(entity, "misc/h2ohit1.wav");

    if (fresh || SV_IsWet(contents)) {
        entity.water_type() = static_cast<float>(contents);
        entity.water_level() = kFeetWet;
    } else {
        entity.water_type() = kDry;
        entity.water_level() = static_cast<float>(contents);
    }
}

bool IsWeightless(MoveType type) {
    return type == MoveType::Fly || type == MoveType::FlyMissile || type == MoveType::BounceMissile ||
           type == MoveType::Hover;
}

void Fall(edict_t& monster) {
    // Measured before the move, since SV_FlyMove takes away the downward speed on landing. At a
    // gravity of 800 the limit is 80 units per second downward.
    const bool fast = monster.velocity().z < -kHardLandingSeconds * sv_gravity.value;
    SV_AddGravity(monster);
    SV_CheckVelocity(monster);
    SV_FlyMove(monster, SV_FrameTime());
    SV_LinkEdict(monster, true);
    if (!fast || monster.free || !monster.has(EntityFlag::OnGround)) return;

    MakeNoise(monster, "demon/dland2.wav");
    if (extra_fx.value() > 1) SV_LocalPlayer().DustPuff(monster.origin() + kLandingDustOffset);
}

}  // namespace

void SV_Physics_Toss(edict_t& entity) {
    // An entity at rest does nothing but think until something clears OnGround, as MovePusher does
    // for what it carries.
    if (!SV_RunThink(entity) || entity.has(EntityFlag::OnGround)) return;
    SV_CheckVelocity(entity);
    if (!IsWeightless(entity.movetype())) SV_AddGravity(entity);

    entity.angles() += entity.angular_velocity() * SV_FrameTime();
    const trace_t trace = SV_PushEntity(entity, entity.velocity() * SV_FrameTime());
    if (!(trace.fraction < 1) || entity.free) return;

    const bool bounces = entity.movetype() == MoveType::Bounce;
    // With a factor of 1.5, a fall of 200 onto a level floor returns as 100 upward and goes on
    // bouncing, while one of 100 returns as 50, which is under kMinBounceSpeed, and ends there.
    entity.velocity() = SV_ClipVelocity(entity.velocity(), trace.plane.normal, bounces ? kBounceFactor : 1);
    if (trace.plane.normal.z > kMinFloorNormalZ && (!bounces || entity.velocity().z < kMinBounceSpeed)) {
        SV_Land(entity, *trace.ent);
        entity.velocity() = {};
        entity.angular_velocity() = {};
    }
    CheckWaterTransition(entity);
}

void SV_Physics_Step(edict_t& entity) {
    // Velocity and gravity act here only on a monster that nothing holds up; the others change
    // place by steps such as SV_TryMonsterStep. A touch function run during the fall may free the
    // monster, hence the test before thinking.
    if (!SV_IsHeldUp(entity)) Fall(entity);
    if (!entity.free && SV_RunThink(entity)) CheckWaterTransition(entity);
}
