// One step of a monster: on foot, flying or swimming.
#include <algorithm>
#include <optional>

#include "model/terrain.h"
#include "server/monsters.h"
#include "server/physics.h"
#include "server/variables.h"
#include "server/world.h"

namespace {

// A flier likes to be between these heights above its target.
constexpr float kLowestHover = 30;
constexpr float kHighestHover = 40;
constexpr float kHoverStep = 8;

// The floor under a point of the entity's underside, by the map and by the terrain. None where it is too far down.
struct FloorHeights {
    float map;
    float lowest;
};

std::optional<FloorHeights> ProbeFloor(edict_t& entity, Vec3 top) {
    const Vec3 bottom = top - Vec3{0, 0, 2 * sv_stepheight.value};
    const trace_t map = SV_TraceLine(top, bottom, TraceType::NoMonsters, &entity);
    if (map.fraction == 1) return std::nullopt;
    if (!Env_IsActive()) return FloorHeights{map.endpos.z, map.endpos.z};

    const trace_t terrain = SV_TraceTerrain(entity, top, bottom);
    if (terrain.fraction == 1) return std::nullopt;
    return FloorHeights{map.endpos.z, std::min(map.endpos.z, terrain.endpos.z)};
}

float HoverChange(const edict_t& entity) {
    const float height = entity.origin().z - SV_RouteTarget(entity).z;
    if (height > kHighestHover) return -kHoverStep;
    return height < kLowestHover ? kHoverStep : 0;
}

bool TryFloatingStep(edict_t& entity, Vec3 move) {
    const Vec3 level_end = entity.origin() + move;
    const bool has_enemy = !entity.enemy().is_world();
    trace_t trace =
        SV_TraceEntity(entity, entity.origin(), level_end + Vec3{0, 0, has_enemy ? HoverChange(entity) : 0});
    if (trace.fraction != 1 && has_enemy) trace = SV_TraceEntity(entity, entity.origin(), level_end);
    if (trace.fraction != 1) return false;

    if (entity.has(EntityFlag::Swim) && CL_PointContents(trace.endpos) == Contents::Empty) return false;
    entity.origin() = trace.endpos;
    return true;
}

// The box is set down from a step above its new place to a step below.
bool TryWalkingStep(edict_t& entity, Vec3 move) {
    const Vec3 old_origin = entity.origin();
    const Vec3 step{0, 0, sv_stepheight.value};
    const Vec3 top = old_origin + move + step;
    const Vec3 bottom = top - step * 2;

    trace_t trace = SV_TraceEntity(entity, top, bottom);
    if (trace.allsolid) return false;
    if (trace.startsolid) trace = SV_TraceEntity(entity, top - step, bottom);
    if (trace.allsolid || trace.startsolid) return false;

    // One that has had its floor pulled away may go anywhere, to get off what is left of it.
    const bool desperate = entity.has(EntityFlag::PartialGround);
    if (!(trace.fraction < 1)) {
        if (!desperate) return false;
        entity.origin() += move;
        entity.clear(EntityFlag::OnGround);
        return true;
    }

    entity.origin() = trace.endpos;
    if (!SV_CheckFooting(entity)) {
        if (!desperate) entity.origin() = old_origin;
        return desperate;
    }
    entity.clear(EntityFlag::PartialGround);
    entity.set_ground_entity(*trace.ent);
    return true;
}

}  // namespace

bool SV_CheckFooting(edict_t& entity) {
    const Vec3 mins = entity.origin() + entity.mins();
    const Vec3 maxs = entity.origin() + entity.maxs();
    const Vec3 corners[] = {mins, {mins.x, maxs.y, mins.z}, {maxs.x, mins.y, mins.z}, {maxs.x, maxs.y, mins.z}};

    const auto rests_on_solid = [](Vec3 corner) { return CL_PointContents(corner - Vec3{0, 0, 1}) == Contents::Solid; };
    if (std::all_of(std::begin(corners), std::end(corners), rests_on_solid)) return true;

    const auto middle = ProbeFloor(entity, {(mins.x + maxs.x) * 0.5f, (mins.y + maxs.y) * 0.5f, mins.z});
    return middle && std::all_of(std::begin(corners), std::end(corners), [&](Vec3 corner) {
               const auto floor = ProbeFloor(entity, corner);
               return floor && middle->map - floor->lowest <= sv_stepheight.value;
           });
}

bool SV_TryMonsterStep(edict_t& entity, Vec3 move, bool relink) {
    const bool floats = entity.has(EntityFlag::Fly) || entity.has(EntityFlag::Swim);
    const bool moved = floats ? TryFloatingStep(entity, move) : TryWalkingStep(entity, move);
    if (moved && relink) SV_LinkEdict(entity, true);
    return moved;
}

float PF_ApproachAngle(float ideal, float speed, float current) {
    current = AngleWrap360(current);
    float turn = ideal - current;
    if (turn >= 180) {
        turn -= 360;
    } else if (turn <= -180) {
        turn += 360;
    }
    return AngleWrap360(current + (turn > 0 ? std::min(turn, speed) : std::max(turn, -speed)));
}

void SV_TurnTowardIdealYaw(edict_t& entity) {
    float& yaw = entity.angles()[kYaw];
    if (AngleWrap360(yaw) != entity.ideal_yaw()) yaw = PF_ApproachAngle(entity.ideal_yaw(), entity.yaw_speed(), yaw);
}

bool SV_StepInYawDirection(edict_t& entity, float yaw, float distance) {
    entity.ideal_yaw() = yaw;
    SV_TurnTowardIdealYaw(entity);

    const Vec3 old_origin = entity.origin();
    const bool open = SV_TryMonsterStep(entity, SV_Heading(yaw) * distance, false);

    // The way counts as found, but the step waits until the monster has turned far enough.
    const float askew = entity.angles()[kYaw] - entity.ideal_yaw();
    if (open && askew > 45 && askew < 315) entity.origin() = old_origin;
    SV_LinkEdict(entity, true);
    return open;
}
