// The physics frame: what each movement type does, for players and for everything else.
#include <algorithm>
#include <cmath>

#include "core/console.h"
#include "core/error.h"
#include "core/host_state.h"
#include "model/model.h"
#include "server/physics.h"
#include "server/server.h"
#include "server/variables.h"
#include "server/world.h"
#include "vm/progs.h"

namespace {

constexpr float kSurfaceProbeLength = 100;
constexpr float kSurfaceProbeLift = 10;
constexpr float kClimbSpeedPerDegree = 10;
constexpr float kMinClimbSpeed = 100;

void ZeroNonFinite(const edict_t& entity, Vec3& vector, const char* what) {
    for (int axis = 0; axis < 3; axis++) {
        // Infinities are caught as well as NaNs, and the axes that are finite keep their values.
        if (std::isfinite(vector[axis])) continue;
        const std::string_view classname = entity.classname();
        Con_Printf("Got a NaN %s on %.*s\n", what, static_cast<int>(classname.size()), classname.data());
        vector[axis] = 0;
    }
}

// The pull grows with the distance, like that of a spring.
void Attract(edict_t& entity, Vec3 point) {
    // At 100 units from the point, an attraction of 2 and a frame of 0.05 seconds add 10 units per
    // second toward it.
    entity.velocity() += (point - entity.origin()) * entity.attraction() * SV_FrameTime();
}

// Also brings the water level up to date.
bool IsAfloat(edict_t& entity) { return SV_CheckWater(entity) || entity.has(EntityFlag::WaterJump); }

void Walk(edict_t& entity) {
    // The water check has to come before the move, because MayStep reads the water level that it
    // sets. SV_CheckStuck then gives SV_WalkMove a free place to start from, if it can find one.
    if (!IsAfloat(entity)) SV_AddGravity(entity);
    SV_CheckStuck(entity);
    SV_WalkMove(entity);
}

// Turns the move direction toward the surface that it points at.
void ProbeSurface(edict_t& player) {
    // Being a reference, this keeps its result in the entity: the next probe starts from the
    // direction found here, and a miss leaves it as it was.
    Vec3& direction = player.move_dir();
    if (direction == Vec3{}) direction = {0, 0, kSurfaceProbeLength};
    const trace_t trace = Mod_TraceHull(sv.worldmodel->hulls[0], player.origin(), player.origin() + direction);
    if (trace.fraction >= 1) return;

    // The normal points away from the surface, so it is reversed. A wall with the normal (1, 0, 0)
    // gives (-100, 0, 10), which is into the wall and slightly up.
    direction = trace.plane.normal * -kSurfaceProbeLength + Vec3{0, 0, kSurfaceProbeLift};
    Con_Printf(" %f %f %f vec\n", direction.x, direction.y, direction.z);
    player.clear(EntityFlag::OnGround);
}

void WalkOnSurface(edict_t& player) {
    ProbeSurface(player);
    if (!IsAfloat(player)) Attract(player, player.move_dir());
    SV_AddGravity(player);
    SV_CheckStuck(player);
    SV_WalkMove(player);
}

// A ladder sets the movement type anew for as long as it is touched.
void Climb(edict_t& player) {
    // The move comes first, so the velocity worked out below serves the next one.
    SV_FlyMove(player, SV_FrameTime());
    Vec3& velocity = player.velocity();
    if (player.button2() != 0) {
        const float pitch = player.angles()[kPitch];
        const float speed = pitch * kClimbSpeedPerDegree;
        // A pitch of 20 gives a vertical speed of 200. A pitch of 6 would give 60, which is less
        // than kMinClimbSpeed, so the pitch itself is used and the speed is 6. The sideways speed
        // is halved on each frame that the button is held.
        velocity = {velocity.x / 2, velocity.y / 2, std::abs(speed) < kMinClimbSpeed ? pitch : speed};
    } else {
        velocity.z = 0;
    }
    player.set_movetype(MoveType::Walk);
}

void Drift(edict_t& entity) {
    entity.angles() += entity.angular_velocity() * SV_FrameTime();
    // No trace is made, so nothing in the way stops the entity.
    entity.origin() += entity.velocity() * SV_FrameTime();
    SV_LinkEdict(entity, false);
}

// The punch angle holds the leader's angles at the moment of attaching, the view offset and the view angles the
// follower's place and turn relative to it.
void Follow(edict_t& entity) {
    const edict_t& leader = entity.aim_entity();
    Vec3 offset = entity.view_offset();
    // While the leader has not turned since the attaching, the stored offset is right as it stands
    // and the change of axes can be skipped.
    if (leader.angles() != entity.punch_angle()) {
        const auto model_axes = [](Vec3 angles) { return AnglesToVectors({-angles.x, angles.y, angles.z}); };
        const Basis then = model_axes(entity.punch_angle());
        const Basis now = model_axes(leader.angles());
        // The offset is laid out along the old axes and then measured along the new ones, which
        // turns it as far as the leader has turned. A leader attached at yaw 0 and now at yaw 90
        // turns an offset of (10, 0, 0) into (0, 10, 0).
        const Vec3 turned = then.forward * offset.x + then.right * offset.y + then.up * offset.z;
        offset = {Dot(turned, now.forward), Dot(turned, now.right), Dot(turned, now.up)};
    }
    entity.origin() = leader.origin() + offset;
    entity.angles() = leader.angles() + entity.view_angles();
    SV_LinkEdict(entity, true);
}

void Attach(edict_t& entity) {
    entity.origin() = entity.aim_entity().origin() + entity.view_offset();
    SV_LinkEdict(entity, true);
}

void TossTowardPoint(edict_t& entity) {
    // SV_Physics_Toss calls SV_RunThink again after ThinkThen has done so. The second call runs a
    // function only if the first one asked for another think within the same frame.
    Attract(entity, entity.move_dir());
    SV_Physics_Toss(entity);
}

void TossTowardEntity(edict_t& entity) {
    Attract(entity, entity.aim_entity().origin());
    SV_Physics_Toss(entity);
}

void ThinkThen(void (*move)(edict_t&), edict_t& entity) {
    // The caller has picked the move by the movement type from before the think, so a type that
    // the think function sets does not count until the next frame. An entity that the think has
    // freed is not moved.
    if (SV_RunThink(entity)) move(entity);
}

void MovePlayer(edict_t& player) {
    switch (player.movetype()) {
        case MoveType::None: SV_RunThink(player); break;
        case MoveType::Walk: ThinkThen(Walk, player); break;
        case MoveType::SurfaceWalk: ThinkThen(WalkOnSurface, player); break;
        case MoveType::Hover: ThinkThen(Climb, player); break;
        case MoveType::Toss:
        case MoveType::Bounce: SV_Physics_Toss(player); break;
        case MoveType::Fly:
            if (SV_RunThink(player)) SV_FlyMove(player, SV_FrameTime());
            break;
        case MoveType::NoClip:
            // The player passes through everything, and the relinking is left to
            // SV_Physics_client.
            if (SV_RunThink(player)) player.origin() += player.velocity() * SV_FrameTime();
            break;
        default: Sys_Error("SV_Physics_client: bad movetype %i", static_cast<int>(player.movetype()));
    }
}

void MoveEntity(edict_t& entity) {
    switch (entity.movetype()) {
        case MoveType::None: SV_RunThink(entity); break;
        case MoveType::Walk: ThinkThen(Walk, entity); break;
        case MoveType::Step: SV_Physics_Step(entity); break;
        case MoveType::Push: SV_Physics_Pusher(entity); break;
        case MoveType::NoClip: ThinkThen(Drift, entity); break;
        case MoveType::Follow: ThinkThen(Follow, entity); break;
        case MoveType::Attach: ThinkThen(Attach, entity); break;
        case MoveType::AttractToPoint: ThinkThen(TossTowardPoint, entity); break;
        case MoveType::AttractToEntity: ThinkThen(TossTowardEntity, entity); break;
        case MoveType::Fly:
        case MoveType::Toss:
        case MoveType::FlyMissile:
        case MoveType::Bounce:
        case MoveType::BounceMissile:
        case MoveType::Hover: SV_Physics_Toss(entity); break;
        default: Host_Error("SV_Physics: bad movetype %i", static_cast<int>(entity.movetype()));
    }
}

}  // namespace

void SV_Physics() {
    const edict_t& world = pr_edicts.world();
    SV_RunFunction(pr_globals.entry_point(EntryPoint::StartFrame), world, world);

    // Entities that are spawned on the way take part in this frame.
    for (int number = 0; number < pr_edicts.count; number++) {
        edict_t& entity = pr_edicts.records[number];
        // As long as the counter is not 0, every entity in use is relinked, even one that does not
        // move. Relinking may free it, which is why the test for that follows. The counter drops
        // by one per frame, after the loop.
        if (!entity.free && pr_globals.force_retouch() != 0) SV_LinkEdict(entity, true);
        if (entity.free) continue;

        // An entity that belongs to an inactive client is passed over altogether: it neither
        // thinks nor moves.
        if (const client_t* const client = SV_ClientOf(entity); !client) {
            MoveEntity(entity);
        } else if (client->active) {
            SV_Physics_client(entity);
        }
    }
    if (pr_globals.force_retouch() != 0) pr_globals.force_retouch()--;
    // The clock moves on last. Until then sv.time is the start of the frame, and SV_RunThink adds
    // host_frametime itself to find what falls due.
    sv.time += host_frametime;
}

void SV_Physics_client(edict_t& player) {
    SV_RunEntryPoint(EntryPoint::PlayerPreThink, player);
    // This follows PlayerPreThink so that a velocity set by game logic is limited before it is
    // used.
    SV_CheckVelocity(player);
    MovePlayer(player);
    if (player.free) return;
    SV_LinkEdict(player, true);
    SV_RunEntryPoint(EntryPoint::PlayerPostThink, player);
}

bool SV_RunThink(edict_t& entity) {
    const float due = entity.nextthink();
    // Zero or less means that no think is wanted. At a time of 10 and a frame of 0.05 seconds, a
    // think set for 10.04 runs now and one set for 10.06 waits.
    if (!(due > 0 && due <= sv.time + host_frametime)) return true;

    // The function sees the time that it asked for, so that a chain of thinks does not drift with the frame rate.
    entity.nextthink() = 0;
    // A think that is overdue sees the present time, not its own past one. Because nextthink is
    // cleared before the call, the function can set its next time itself.
    pr_globals.time() = std::max(due, static_cast<float>(sv.time));
    pr_globals.set_self(entity);
    pr_globals.set_other(pr_edicts.world());
    PR_ExecuteProgram(entity.think());
    return !entity.free;
}

void SV_CheckVelocity(edict_t& entity) {
    ZeroNonFinite(entity, entity.velocity(), "velocity");
    ZeroNonFinite(entity, entity.origin(), "origin");
    // The order matters: a NaN left in the velocity would make the speed a NaN too, and the
    // comparison below would let it through. Scaling the whole vector keeps its direction.
    const float speed = VectorLength(entity.velocity());
    if (speed > sv_maxvelocity.value && speed > 0) entity.velocity() *= sv_maxvelocity.value / speed;
}

void SV_AddGravity(edict_t& entity) {
    const float scale = entity.value_or(OptionalField::Gravity, 0);
    // A scale of 0 counts as 1, just like a missing field, so it does not make an entity
    // weightless. A scale of 0.5 at a gravity of 800 takes off 20 in a frame of 0.05 seconds.
    entity.velocity().z -= (scale != 0 ? scale : 1) * sv_gravity.value * SV_FrameTime();
}
