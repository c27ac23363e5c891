// Which way a monster goes: the memory of where it saw its enemy, and the search for an open direction.
#include <cmath>
#include <optional>
#include <utility>

#include "core/orientation.h"
#include "core/random.h"
#include "server/monsters.h"
#include "server/physics.h"
#include "server/variables.h"
#include "server/world.h"
#include "vm/builtins.h"

namespace {

constexpr float kAxisDeadZone = 10;    // A target this near to an axis gives no direction along the other.
constexpr float kNearAxisRouting = 2;  // Above this setting of "mod_smartroute".
constexpr float kNearAxis = 23;        // Degrees.
constexpr float kDiagonal = 45;
constexpr int kSearchStep = 22;
constexpr int kSearchEnd = 315;
constexpr int kNearestProbe = 100;
constexpr int kProbeRange = 700;

constexpr float kEast = 0;
constexpr float kNorth = 90;
constexpr float kWest = 180;
constexpr float kSouth = 270;

using Direction = std::optional<float>;

bool Chance(int percent) { return Random() * 100 / kRandomMax < percent; }

// A distance of 11 gives the positive direction, -11 the negative one, and anything from -10 to 10
// none.
Direction AxisDirection(float distance, float positive, float negative) {
    if (distance > kAxisDeadZone) return positive;
    return distance < -kAxisDeadZone ? Direction(negative) : std::nullopt;
}

// The yaw that lies `degrees` from east or west toward north or south.
float Between(float east_west, float north_south, float degrees) {
    // East and south at 45 degrees give 315; west and south at 23 give 203.
    if (east_west == kEast) return north_south == kNorth ? degrees : 360 - degrees;
    return north_south == kNorth ? kWest - degrees : kWest + degrees;
}

// Where the monster should head, which is not necessarily the goal. The detour by memory is used
// just for a player goal that is out of sight.
Vec3 ChaseTarget(edict_t& actor, const edict_t& goal) {
    if (!mod_smartroute.on() || goal.classname() != "player") return goal.origin();
    if (SV_EntityCanSee(actor, goal)) {
        SV_UpdateRouteMemory(actor);
        return goal.origin();
    }
    // An enemy that is the world means there is none, and SV_RouteTarget needs one.
    const Vec3 target = actor.enemy().is_world() ? goal.origin() : SV_RouteTarget(actor);
    // Now and then the ideal yaw is turned straight to the target. SV_ChooseChaseDirection reads
    // that yaw afterwards, so this changes which direction it counts as the old one.
    if (Chance(5)) actor.ideal_yaw() = VectorToYaw(target - actor.origin());
    return target;
}

// Tries directions for one step. Turning round is left for last.
class DirectionSearch {
public:
    DirectionSearch(edict_t& actor, float distance, float turnaround)
        : actor_(actor), distance_(distance), turnaround_(turnaround) {}

    // A step that touches a trigger may cost the monster its life, which ends the search as well.
    bool Step(float yaw) const { return SV_StepInYawDirection(actor_, yaw, distance_) || actor_.free; }
    // Refuses a missing direction and the turnaround without taking a step. The exact comparison
    // needs both angles in the same range, which is why the constructor is given a wrapped one.
    bool Try(Direction yaw) const { return yaw && *yaw != turnaround_ && Step(*yaw); }

    bool TryToward(Vec3 offset) const {
        Direction first = AxisDirection(offset.x, kEast, kWest);
        Direction second = AxisDirection(offset.y, kNorth, kSouth);
        if (first && second) {
            if (mod_smartroute.value > kNearAxisRouting && Try(Between(*first, *second, kNearAxis))) return true;
            if (Try(Between(*first, *second, kDiagonal))) return true;
        }
        // The axis with the longer way to go comes first, and a coin toss may put y first even
        // when x is longer. For an offset of (30, 100) north is tried before east.
        if (Coin() || ToInt(std::abs(offset.y)) > ToInt(std::abs(offset.x))) std::swap(first, second);
        return Try(first) || Try(second);
    }

    bool TryAllRound() const {
        // The sweep goes up through 0, 22, 44 to 308, or down through 315, 293 to 7. Choosing at
        // random keeps a blocked monster from favoring one side.
        const bool upward = Coin();
        for (int turn = 0; turn <= kSearchEnd; turn += kSearchStep) {
            if (Try(static_cast<float>(upward ? turn : kSearchEnd - turn))) return true;
        }
        // Calls Step directly, because Try would refuse this direction.
        return Step(turnaround_);
    }

private:
    edict_t& actor_;
    float distance_;
    float turnaround_;
};

// Compares the bounding boxes after growing the entity's by the distance on each side. Boxes that
// just touch count as within reach.
bool IsWithinReach(const edict_t& entity, const edict_t& goal, float distance) {
    for (int axis = 0; axis < 3; axis++) {
        if (goal.absmin()[axis] > entity.absmax()[axis] + distance) return false;
        if (goal.absmax()[axis] < entity.absmin()[axis] - distance) return false;
    }
    return true;
}

}  // namespace

void SV_ChooseChaseDirection(edict_t& actor, const edict_t& goal, float distance) {
    // Must come before the old direction is worked out, since it may change the ideal yaw.
    const Vec3 target = ChaseTarget(actor, goal);
    // Drops to a multiple of 45: a yaw of 100 gives 90, and the turnaround is then 270.
    const float old_direction = AngleWrap360(std::trunc(actor.ideal_yaw() / kDiagonal) * kDiagonal);
    const DirectionSearch search(actor, distance, AngleWrap360(old_direction - 180));
    // Tries the way to the target, then the old direction, then the sweep. A monster that died on
    // the way also ends here, so the lines below do not touch a freed entity.
    if (search.TryToward(target - actor.origin()) || search.Step(old_direction) || search.TryAllRound()) return;

    // Nothing was open, so the monster stays where it is and keeps its old direction.
    actor.ideal_yaw() = old_direction;
    if (!SV_CheckFooting(actor)) actor.set(EntityFlag::PartialGround);
}

void PF_MoveTowardGoal(float distance) {
    edict_t& self = pr_globals.self();
    const edict_t& goal = self.goal_entity();
    if (!SV_IsHeldUp(self)) {
        PR_Return(0);
        return;
    }
    // Close enough to the goal, a monster with an enemy stops stepping. Without an enemy it keeps
    // walking right up to its goal.
    if (!self.enemy().is_world() && IsWithinReach(self, goal, distance)) return;

    // One time in four it thinks again, even though the way ahead is open.
    const auto carry_on = [&] { return self.free || SV_StepInYawDirection(self, self.ideal_yaw(), distance); };
    if (Random() % 4 != 1 && carry_on()) return;
    SV_ChooseChaseDirection(self, goal, distance);
    // Choosing a direction has already made a step if one was open, so with smart routing a
    // monster can move twice in one call. If the way on is blocked, it chooses once more.
    if (mod_smartroute.on() && !carry_on()) SV_ChooseChaseDirection(self, goal, distance);
}

// Both ends of the line are raised by the looking entity's view height. Other monsters do not
// block it, and a fraction of 1 means that nothing was hit.
bool SV_EntityCanSee(const edict_t& entity, const edict_t& other) {
    const Vec3 height{0, 0, entity.view_offset().z};
    const trace_t sight =
        SV_TraceLine(entity.origin() + height, other.origin() + height, TraceType::NoMonsters, &entity);
    return sight.fraction == 1;
}

void SV_UpdateRouteMemory(edict_t& entity) {
    edict_t& enemy = entity.enemy();
    if (enemy.is_world()) return;
    const bool in_sight = SV_EntityCanSee(entity, enemy);
    // Stored on the enemy and not on the monster, so the monsters that hunt the same enemy share
    // its latest sighting.
    if (in_sight) enemy.route_seen_at = enemy.origin();
    if (in_sight || entity.route_enemy_pos.x != 0) {
        entity.route_enemy_pos = enemy.origin();
        entity.route_self_pos = entity.origin();
    }
}

Vec3 SV_RouteTarget(const edict_t& entity) {
    const edict_t& enemy = entity.enemy();
    const Vec3 here = entity.origin();
    const Vec3 last_seen = entity.route_enemy_pos;
    // The first choices are remembered places with a clear line to the enemy: where it was, then
    // where this monster stood. Failing both, it heads half the time for the enemy's remembered
    // place, if the way there is clear.
    if (SV_LineIsClear(last_seen, enemy.origin())) return last_seen;
    if (SV_LineIsClear(entity.route_self_pos, enemy.origin())) return entity.route_self_pos;
    if (SV_LineIsClear(last_seen, here) && Chance(50)) return last_seen;

    // Guess at a lookout: some way straight ahead, or some way beyond the place where the enemy was.
    const int reach_units = kNearestProbe + Random() * kProbeRange / kRandomMax;
    const auto reach = static_cast<float>(reach_units);
    const Vec3 ahead = here + AnglesToVectors(entity.angles()).forward * reach;
    const Vec3 beyond = last_seen + Normalized(last_seen - here) * reach;
    for (const Vec3 lookout : {ahead, beyond}) {
        // A lookout has to lie in open space, not in a wall or in liquid, and have a clear line to
        // the enemy.
        if (CL_PointContents(lookout) == Contents::Empty && SV_LineIsClear(lookout, enemy.origin())) return lookout;
    }
    // The last resort is the shared sighting if the way there is clear, and otherwise the enemy's
    // real position.
    return SV_LineIsClear(here, enemy.route_seen_at) ? enemy.route_seen_at : enemy.origin();
}
