// The two ways to move through the world, sliding and stopping dead, and what happens on impact.
#include <array>
#include <optional>
#include <span>

#include "core/cvar.h"
#include "core/error.h"
#include "core/random.h"
#include "model/terrain.h"
#include "server/local_player.h"
#include "server/physics.h"
#include "server/server.h"
#include "server/world.h"

namespace {

constexpr int kMaxBumps = 4;
constexpr float kStopSpeed = 0.1f;

CvarHandle extra_fx("extra_fx");

void Touch(const edict_t& entity, const edict_t& other) {
    // An entity that is not solid has no say in a collision, even when it has a touch function.
    if (entity.touch() && entity.solid() != Solid::Not) SV_RunFunction(entity.touch(), entity, other);
}

bool RaisesDust(const edict_t& mover, const edict_t& struck) {
    if (mover.movetype() == MoveType::None || struck.movetype() == MoveType::None) return false;
    // One of these flags on the mover is enough to rule the dust out. The struck entity's flags
    // are not looked at.
    for (const auto flag : {EntityFlag::OnGround, EntityFlag::Client, EntityFlag::InWater, EntityFlag::NoTarget}) {
        if (mover.has(flag)) return false;
    }
    const auto is_hard = [](const edict_t& entity) { return static_cast<int>(entity.solid()) % 2 == 0; };
    const auto sum = [](Vec3 v) { return static_cast<double>(v.x + v.y + v.z); };
    return is_hard(mover) && is_hard(struck) && ToInt(ToInt(sum(mover.velocity())) + sum(struck.velocity())) > 0;
}

const char* RicochetSound() {
    // Four hits in five only clink. In the rest, remainders 0 and 3 share the last sound, so it
    // comes up twice as often as either of the other two.
    if (Random() % 5 != 0) return "weapons/tink1.wav";
    switch (Random() % 4) {
        case 1: return "weapons/ric1.wav";
        case 2: return "weapons/ric2.wav";
        default: return "weapons/ric3.wav";
    }
}

void ShowImpact(const edict_t& mover, const edict_t& struck) {
    LocalPlayer& player = SV_LocalPlayer();
    player.DustPuff((mover.origin() + struck.origin()) * 0.5f);
    for (const edict_t* entity : {&mover, &struck}) {
        // The world gets no puff of its own, as its origin says nothing about where it was struck.
        if (entity->model_index() != kWorldModelIndex) player.DustPuff(entity->origin());
    }
    if (mover.classname() == "spike") player.PlaySound(RicochetSound(), mover.origin(), 1, 1);
}

// Where a leg of a fly move ends: on the terrain when that lifts it, nowhere when it made no headway.
std::optional<Vec3> Headway(const trace_t& trace, const std::optional<trace_t>& terrain) {
    if (terrain && terrain->fraction > 0 && terrain->endpos.x == trace.endpos.x && terrain->endpos.z > trace.endpos.z) {
        return terrain->endpos;
    }
    // With no headway the origin stays put, and SV_FlyMove keeps the surfaces it has gathered so
    // far.
    return trace.fraction > 0 ? std::optional(trace.endpos) : std::nullopt;
}

// The velocity along one of the surfaces that leads into none of the others.
std::optional<Vec3> SlideAlongOne(Vec3 velocity, std::span<const Vec3> normals) {
    for (const Vec3& normal : normals) {
        const Vec3 clipped = SV_ClipVelocity(velocity, normal, 1);
        bool open = true;
        // The surface itself is left out by address, since rounding could make its own product
        // slightly negative. With a floor (0, 0, 1) and a wall (-1, 0, 0), the velocity (100, 0,
        // -50) finds no way: along the floor it runs into the wall, along the wall into the floor.
        for (const Vec3& other : normals) open &= &other == &normal || Dot(clipped, other) >= 0;
        if (open) return clipped;
    }
    return std::nullopt;
}

TraceType PushTraceType(const edict_t& entity) {
    if (entity.movetype() == MoveType::FlyMissile) return TraceType::Missile;
    // Triggers and things that are not solid pass through monsters.
    return entity.solid() == Solid::Trigger || entity.solid() == Solid::Not ? TraceType::NoMonsters : TraceType::Normal;
}

}  // namespace

void SV_Impact(edict_t& first, edict_t& second) {
    {
        // The guard spans both touch functions. Either of them may free an entity, so SV_FlyMove
        // tests for that after the call.
        const SelfOtherGuard guard;
        Touch(first, second);
        Touch(second, first);
    }
    if (RaisesDust(first, second) && extra_fx.on()) ShowImpact(first, second);
}

Vec3 SV_ClipVelocity(Vec3 velocity, Vec3 normal, float overbounce) {
    // The normal must have length 1. On a level floor, (100, 0, -200) becomes (100, 0, 0) with an
    // overbounce of 1 and (100, 0, 100) with 1.5.
    Vec3 clipped = velocity - normal * (Dot(velocity, normal) * overbounce);
    for (int axis = 0; axis < 3; axis++) {
        // Tiny remainders are dropped so that an entity comes to rest instead of creeping on.
        if (clipped[axis] > -kStopSpeed && clipped[axis] < kStopSpeed) clipped[axis] = 0;
    }
    return clipped;
}

Flags<Blocked> SV_FlyMove(edict_t& entity, float time, trace_t* wall) {
    Vec3& velocity = entity.velocity();
    const Vec3 primal_velocity = velocity;
    // The velocity of the last leg that made headway. Slides are worked out from this one, not
    // from a velocity already clipped by an earlier surface, so each surface in a corner is
    // weighed against the same motion.
    Vec3 leg_velocity = velocity;
    // A bump adds at most one normal, so kMaxBumps places are enough.
    std::array<Vec3, kMaxBumps> normals;  // Of the surfaces met since the entity last made headway.
    size_t normal_count = 0;
    Flags<Blocked> blocked;

    for (int bump = 0; bump < kMaxBumps && velocity != Vec3{}; bump++) {
        const Vec3 end = entity.origin() + velocity * time;
        const trace_t trace = SV_TraceEntity(entity, entity.origin(), end);
        std::optional<trace_t> terrain;
        if (!trace.allsolid && Env_IsActive()) terrain = SV_TraceTerrain(entity, entity.origin(), end);
        // A box that is inside solid all the way has no surface to slide along, so it stops here.
        if (trace.allsolid || (terrain && terrain->allsolid)) {
            velocity = {};
            return {Blocked::Floor, Blocked::Wall};
        }

        if (const std::optional<Vec3> reached = Headway(trace, terrain)) {
            entity.origin() = *reached;
            leg_velocity = velocity;
            normal_count = 0;
        }
        if (!(trace.fraction < 1)) break;
        if (!trace.ent) Sys_Error("SV_FlyMove: !trace.ent");

        if (trace.plane.normal.z > kMinFloorNormalZ) {
            blocked.set(Blocked::Floor);
            SV_Land(entity, *trace.ent);
        } else if (trace.plane.normal.z == 0) {
            // Only an exactly upright surface counts as a wall. A slope too steep to stand on sets
            // neither flag, so SV_WalkMove does not try to step up it.
            blocked.set(Blocked::Wall);
            if (wall) *wall = trace;
        }
        SV_Impact(entity, *trace.ent);
        if (entity.free) break;

        // Only the unused part of the time is left for the next leg: 0.05 seconds with a hit at
        // 0.4 of the way leave 0.03.
        time -= time * trace.fraction;
        normals[normal_count++] = trace.plane.normal;
        if (const std::optional<Vec3> slide = SlideAlongOne(leg_velocity, std::span(normals).first(normal_count))) {
            velocity = *slide;
        } else if (normal_count == 2) {
            // Two surfaces that block each other's slide leave only the line where they meet. For
            // the floor and wall normals (0, 0, 1) and (-1, 0, 0) that is the y axis, and (100,
            // 30, 0) becomes (0, 30, 0).
            const Vec3 crease = Cross(normals[0], normals[1]);
            velocity = crease * Dot(crease, velocity);
        } else {
            // A single surface always allows a slide, so three or more have been met here without
            // headway.
            velocity = {};
            return {Blocked::Floor, Blocked::Wall, Blocked::Wedged};
        }

        // Turning back would make the entity tremble in a corner.
        if (Dot(velocity, primal_velocity) <= 0) velocity = {};
    }
    return blocked;
}

trace_t SV_PushEntity(edict_t& entity, Vec3 move) {
    const trace_t trace = SV_TraceEntity(entity, entity.origin(), entity.origin() + move, PushTraceType(entity));
    entity.origin() = trace.endpos;
    SV_LinkEdict(entity, true);
    // Relinking may already have freed the entity. The trace returned dates from before the touch
    // functions, so a caller that goes on with the entity has to look at free first.
    if (trace.ent && !entity.free) SV_Impact(entity, *trace.ent);
    return trace;
}
