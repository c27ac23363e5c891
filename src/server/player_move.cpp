// How a player's wishes become velocity, on the ground, in the air and in water.
#include "server/player_move.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/orientation.h"
#include "server/physics.h"
#include "server/variables.h"
#include "server/world.h"

namespace {

// Turns one client's MoveCommand into a new velocity for its player entity, without changing the
// position. SV_ClientThink is the way in: it fades the punch angle, stops there for the dead,
// turns the model, and then picks one mover: water jump, water or air. The air and water movers
// build a Wish and pass it to Accelerate, after friction where it applies. SV_SetIdealPitch stands
// apart: it samples the floor ahead and sets only ideal_pitch.
constexpr float kPunchDecay = 10;  // Degrees a second.
constexpr float kModelRollFactor = 4;
constexpr float kModelPitchDivisor = 3;
constexpr float kLedgeLookAhead = 16;
constexpr float kLedgeDepth = 34;
constexpr float kMaxAirSpeed = 30;
constexpr float kSinkSpeed = 60;
constexpr float kSwimFactor = 0.7f;

// Samples 3 to 8, at 12 units each, put the probes 36 to 96 units ahead.
constexpr int kSlopeSamples = 6;
constexpr int kFirstSlopeSample = 3;
constexpr float kSlopeSampleSpacing = 12;
constexpr float kSlopeProbeDepth = 160;

struct Wish {
    Vec3 direction;
    float speed = 0;
};

Wish LimitedWish(Vec3 velocity) {
    // VectorNormalize scales its argument in place and returns the old length, so from here on
    // `velocity` is the direction.
    const float speed = VectorNormalize(velocity);
    return {velocity, std::min(speed, sv_maxspeed.value)};
}

// Gains at most `missing` speed along the wish.
void Accelerate(edict_t& player, const Wish& wish, float missing) {
    if (missing <= 0) return;
    // With an sv_accelerate of 10, a frame of 0.05 s and a wish of 320, the step is 160; if only
    // 100 is missing, 100 is added.
    player.velocity() += wish.direction * std::min(missing, sv_accelerate.value * SV_FrameTime() * wish.speed);
}

// The limit is only on the speed along the wished direction, so a player who keeps turning keeps gaining.
void SV_AirAccelerate(edict_t& player, const Wish& wish) {
    // At 300 forward, a wish straight to the side has a dot product of 0 and may gain 30; a wish
    // forward has 30 - 300 missing and gains nothing.
    Accelerate(player, wish, std::min(wish.speed, kMaxAirSpeed) - Dot(player.velocity(), wish.direction));
}

bool IsNearLedge(const edict_t& player, Vec3 heading) {
    const Vec3 ahead = player.origin() + heading * kLedgeLookAhead + Vec3{0, 0, player.mins().z};
    // A fraction of 1 means that the line down from the box's bottom met no floor within 34 units.
    return SV_TraceLine(ahead, ahead - Vec3{0, 0, kLedgeDepth}, TraceType::NoMonsters, &player).fraction == 1;
}

void SV_UserFriction(edict_t& player) {
    Vec3& velocity = player.velocity();
    const Vec3 level{velocity.x, velocity.y, 0};
    const float speed = VectorLength(level);
    if (speed < 1) {
        velocity.x = velocity.y = 0;
        return;
    }
    const float friction = sv_friction.value * (IsNearLedge(player, level / speed) ? edgefriction.value : 1);
    // Below sv_stopspeed the loss stays as large as at that speed, so a slow player halts instead
    // of creeping on. With a stop speed of 100, friction 4 and a frame of 0.05 s, 50 drops to 30.
    const float slowed = speed - SV_FrameTime() * std::max(speed, sv_stopspeed.value) * friction;
    velocity *= std::max(slowed, 0.0f) / speed;
}

void SV_AirMove(edict_t& player, const MoveCommand& move) {
    // Backing up just after a teleport would lead straight into the teleporter again.
    const float forward = move.forward < 0 && sv.time < player.teleport_time() ? 0 : move.forward;
    // TurnModelToView has already run, so unless fix_angle is set, these angles hold only a third
    // of the view's pitch. SV_WaterMove uses the full view angles.
    const Basis axes = AnglesToVectors(player.angles());
    Vec3 wished = axes.forward * forward + axes.right * move.side;
    wished.z = player.movetype() == MoveType::Walk ? 0 : move.up;
    const Wish wish = LimitedWish(wished);

    if (player.movetype() == MoveType::NoClip) {
        player.velocity() = wish.direction * wish.speed;
    } else if (player.has(EntityFlag::OnGround)) {
        // Friction comes first, so that the missing speed is measured against the slowed velocity.
        SV_UserFriction(player);
        Accelerate(player, wish, wish.speed - Dot(player.velocity(), wish.direction));
    } else {
        SV_AirAccelerate(player, wish);
    }
}

void SV_WaterMove(edict_t& player, const MoveCommand& move) {
    const Basis axes = AnglesToVectors(player.view_angles());
    const bool idle = move.forward == 0 && move.side == 0 && move.up == 0;
    Wish wish =
        LimitedWish(axes.forward * move.forward + axes.right * move.side + Vec3{0, 0, idle ? -kSinkSpeed : move.up});
    wish.speed *= kSwimFactor;

    const float speed = VectorLength(player.velocity());
    const float slowed = std::max(speed - SV_FrameTime() * speed * sv_friction.value, 0.0f);
    if (speed != 0) player.velocity() *= slowed / speed;
    // What is missing is measured against the whole speed, not the part along the wish, so a
    // swimmer at full speed gains nothing in a new direction until friction has slowed him.
    Accelerate(player, wish, wish.speed - slowed);
}

// Game logic starts the jump out of the water, and leaves its direction and its end time in the entity.
void ContinueWaterJump(edict_t& player) {
    if (sv.time > player.teleport_time() || player.water_level() == 0) {
        player.clear(EntityFlag::WaterJump);
        // SV_AirMove reads the same field. Left in the future after an early exit from the water,
        // it would keep backward wishes ignored.
        player.teleport_time() = 0;
    }
    player.velocity().x = player.move_dir().x;
    player.velocity().y = player.move_dir().y;
}

void DecayPunchAngle(edict_t& player) {
    // The direction is kept and only the length shrinks: 4 degrees become 3.5 after 0.05 s.
    const float length = VectorNormalize(player.punch_angle());
    player.punch_angle() *= std::max(length - kPunchDecay * SV_FrameTime(), 0.0f);
}

void TurnModelToView(edict_t& player) {
    Vec3& angles = player.angles();
    angles[kRoll] = V_CalcRoll(angles, player.velocity()) * kModelRollFactor;
    if (player.fix_angle() != 0) return;
    const Vec3 view = player.view_angles() + player.punch_angle();
    angles[kPitch] = -view[kPitch] / kModelPitchDivisor;
    angles[kYaw] = view[kYaw];
}

// The height of the floor at even distances ahead; none when a wall or a drop is in the way.
std::optional<std::array<float, kSlopeSamples>> FloorProfile(const edict_t& player) {
    const Vec3 heading = SV_Heading(player.angles()[kYaw]);
    const Vec3 eye = player.origin() + Vec3{0, 0, player.view_offset().z};
    std::array<float, kSlopeSamples> heights;
    for (int i = 0; i < kSlopeSamples; i++) {
        const Vec3 top = eye + heading * (static_cast<float>(kFirstSlopeSample + i) * kSlopeSampleSpacing);
        const trace_t trace = SV_TraceLine(top, top - Vec3{0, 0, kSlopeProbeDepth}, TraceType::NoMonsters, &player);
        // A probe that is all in solid has hit a wall, and one that runs its full length has found
        // no floor.
        if (trace.allsolid || trace.fraction == 1) return std::nullopt;
        heights[i] = trace.endpos.z;
    }
    return heights;
}

}  // namespace

void SV_ClientThink(edict_t& player, const MoveCommand& move) {
    if (player.movetype() == MoveType::None) return;
    DecayPunchAngle(player);
    if (player.health() <= 0) return;

    TurnModelToView(player);
    // Tested before the water level, because a jumping player can still be waist deep and
    // SV_WaterMove would replace the jump's velocity.
    if (player.has(EntityFlag::WaterJump)) {
        ContinueWaterJump(player);
    } else if (player.water_level() >= kWaistDeep && player.movetype() != MoveType::NoClip) {
        SV_WaterMove(player, move);
    } else {
        SV_AirMove(player, move);
    }
}

void SV_SetIdealPitch(edict_t& player) {
    if (!player.has(EntityFlag::OnGround)) return;
    const auto heights = FloorProfile(player);
    if (!heights) return;

    int rise = 0;
    int steps = 0;
    for (int i = 1; i < kSlopeSamples; i++) {
        const int step = ToInt((*heights)[i] - (*heights)[i - 1]);
        if (step == 0) continue;
        // Level stretches are skipped, but two different steps mean uneven ground, and the pitch
        // stays as it was.
        if (rise != 0 && step != rise) return;
        rise = step;
        steps++;
    }
    if (steps == 0) player.ideal_pitch() = 0;
    // Heights of 0, 8, 16, 16, 24 and 32 give four steps of 8, and a scale of 0.8 sets -6.4. A
    // single step changes nothing.
    if (steps >= 2) player.ideal_pitch() = -static_cast<float>(rise) * sv_idealpitchscale.value;
}
