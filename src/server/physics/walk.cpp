// Walking: climbing steps, wading, and getting out of walls.
#include <cmath>

#include "core/console.h"
#include "core/random.h"
#include "server/physics.h"
#include "server/variables.h"
#include "server/world.h"

namespace {

constexpr float kNoHeadway = 0.03125f;
constexpr float kNudgeSeconds = 0.1f;
constexpr float kNudgeHeadway = 4;
constexpr Vec3 kNudges[] = {{2, 0, 0}, {0, 2, 0},  {-2, 0, 0}, {0, -2, 0},
                            {2, 2, 0}, {-2, 2, 0}, {2, -2, 0}, {-2, -2, 0}};
constexpr int kLowestEscape = -32;
constexpr int kHighestEscape = 63;

// Only a random half of the places is tried, which spreads the cost of a hopeless case over several frames.
bool FindFreePlace(edict_t& entity, Vec3 around) {
    // From the lowest height upward, this covers 96 heights of 9 places, or 864 in all. When none
    // will do, the origin is left at the last place, and the caller must put it back.
    for (int z = kLowestEscape; z <= kHighestEscape; z++) {
        for (int x = -1; x <= 1; x++) {
            for (int y = -1; y <= 1; y++) {
                entity.origin() = around + Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
                // The coin is tossed first, so a place that is passed over costs no test.
                if (Coin() && !SV_TestEntityPosition(entity)) return true;
            }
        }
    }
    return false;
}

// The more squarely a walker faces a wall, the more it is slowed along it.
void SV_WallFriction(edict_t& entity, Vec3 normal) {
    // Looking straight at the wall gives -0.5 and halves the speed along it. From 60 degrees off
    // that line the sum is 0 or more, and nothing is slowed. The vertical speed is left alone in
    // either case.
    const float facing = Dot(AnglesToVectors(entity.view_angles()).forward, normal) + 0.5f;
    if (facing >= 0) return;
    Vec3& velocity = entity.velocity();
    const Vec3 along = velocity - normal * Dot(velocity, normal);
    velocity.x = along.x * (1 + facing);
    velocity.y = along.y * (1 + facing);
}

// Rounding can catch a box on the seam between two slanted faces; a small nudge frees it.
Flags<Blocked> SV_TryUnstick(edict_t& entity, Vec3 level_velocity) {
    const Vec3 start = entity.origin();
    for (const Vec3 nudge : kNudges) {
        SV_PushEntity(entity, nudge);
        // Set anew for every nudge, because the trial move before it has changed the velocity. A
        // trial counts only if it gets more than 4 units away on one level axis, which the nudge
        // of 2 cannot do alone; otherwise the entity goes back to the start.
        entity.velocity() = level_velocity;
        const Flags<Blocked> blocked = SV_FlyMove(entity, kNudgeSeconds);
        const Vec3 moved = entity.origin() - start;
        if (std::abs(moved.x) > kNudgeHeadway || std::abs(moved.y) > kNudgeHeadway) return blocked;
        entity.origin() = start;
    }
    entity.velocity() = {};
    return {Blocked::Floor, Blocked::Wall, Blocked::Wedged};
}

bool MayStep(const edict_t& entity, bool was_on_ground) {
    if (sv_nostep.on() || entity.has(EntityFlag::WaterJump)) return false;
    if (entity.movetype() == MoveType::Fly) return true;
    // A walker in mid-air does not step up unless it is in water or sv_jumpstep is on.
    return entity.movetype() == MoveType::Walk && (was_on_ground || entity.water_level() != 0 || sv_jumpstep.on());
}

// Makes the frame's move again, a step higher. False when that ends on no floor.
bool StepUp(edict_t& entity, Vec3 start, Vec3 velocity, trace_t& wall) {
    // The vertical part is kept out of the raised move and added to the push down at the end.
    const Vec3 level_velocity{velocity.x, velocity.y, 0};
    entity.origin() = start;
    // Under a low ceiling the push stops early, and the rest of the move is made from that lesser
    // height.
    SV_PushEntity(entity, {0, 0, sv_stepheight.value});

    entity.velocity() = level_velocity;
    Flags<Blocked> blocked = SV_FlyMove(entity, SV_FrameTime(), &wall);
    const Vec3 moved = entity.origin() - start;
    if (!blocked.empty() && std::abs(moved.x) < kNoHeadway && std::abs(moved.y) < kNoHeadway) {
        blocked = SV_TryUnstick(entity, level_velocity);
    }
    if (blocked.has(Blocked::Wall)) SV_WallFriction(entity, wall.plane.normal);

    // This takes back the lift and adds the frame's own fall: with a step height of 18, a vertical
    // speed of -100 and a frame of 0.05 seconds, the push is 23 units down.
    const trace_t down = SV_PushEntity(entity, {0, 0, velocity.z * SV_FrameTime() - sv_stepheight.value});
    if (down.plane.normal.z <= kMinFloorNormalZ) return false;
    if (entity.solid() == Solid::Brush && down.ent) SV_Land(entity, *down.ent);
    return true;
}

}  // namespace

bool SV_CheckWater(edict_t& entity) {
    const auto contents_at = [&](float height) { return CL_PointContents(entity.origin() + Vec3{0, 0, height}); };
    // Starting out dry lets the early return below leave a correct state. Each higher point is
    // probed only when the one beneath it is wet.
    entity.water_level() = 0;
    entity.water_type() = static_cast<float>(Contents::Empty);

    // One unit above the underside, so that the probe is not in the floor the entity stands on.
    // For a box from -24 to 32, the probes at the feet and the middle are at -23 and 4.
    const Contents at_feet = contents_at(entity.mins().z + 1);
    if (!SV_IsWet(at_feet)) return false;
    entity.water_type() = static_cast<float>(at_feet);
    entity.water_level() = kFeetWet;

    if (!SV_IsWet(contents_at((entity.mins().z + entity.maxs().z) * 0.5f))) return false;
    entity.water_level() = SV_IsWet(contents_at(entity.view_offset().z)) ? kSubmerged : kWaistDeep;
    return true;
}

void SV_CheckStuck(edict_t& entity) {
    const Vec3 start = entity.origin();
    if (!SV_TestEntityPosition(entity)) {
        // Remembers the last place that was free, to go back to once the entity is stuck.
        entity.old_origin() = start;
        return;
    }

    entity.origin() = entity.old_origin();
    if (!SV_TestEntityPosition(entity)) {
        Con_DevPrintf("Unstuck - TestEntityPos.\n");
        SV_LinkEdict(entity, true);
    } else if (Coin() && FindFreePlace(entity, start)) {
        Con_DevPrintf("Unstuck - ReTest.\n");
        SV_LinkEdict(entity, true);
    } else {
        // Both ways out have moved the origin while testing, so it is put back. The next call
        // tries again with a new toss of the coin.
        entity.origin() = start;
        Con_DevPrintf("player is stuck.\n");
    }
}

void SV_WalkMove(edict_t& entity) {
    const bool was_on_ground = entity.has(EntityFlag::OnGround);
    const Vec3 start = entity.origin();
    const Vec3 velocity = entity.velocity();
    // Cleared so that only a floor met during this move can set it again. MayStep needs the old
    // state, which is why it was read first.
    entity.clear(EntityFlag::OnGround);

    trace_t wall;
    const Flags<Blocked> blocked = SV_FlyMove(entity, SV_FrameTime(), &wall);
    // The plain move stands unless a wall stopped it. Only then is a second move from the same
    // start worth its cost.
    if (!blocked.has(Blocked::Wall) || entity.free || !MayStep(entity, was_on_ground)) return;

    const Vec3 unstepped_origin = entity.origin();
    const Vec3 unstepped_velocity = entity.velocity();
    if (StepUp(entity, start, velocity, wall)) return;
    // The raised move ended on no floor, so the result of the plain slide is restored. This does
    // not relink; for players SV_Physics_client does so after the move.
    entity.origin() = unstepped_origin;
    entity.velocity() = unstepped_velocity;
}
