// Flames, jets and waterfalls that stream from an entity.
#include <cmath>

#include "effects/recipes/steps.h"
#include "effects/trails.h"

namespace {

// These entities burn for a whole map, so they must get over a trail time that a jump of the clock left far ahead.
void EmitSteadily(entity_t& entity, const particle_t& particle) {
    // With the clock at 10, a trail time of 50 is past 11 and drops to one pacing interval from
    // now, while one of 10.5 is left alone.
    if (entity.trail_time > After(1)) entity.trail_time = After(kPacingInterval);
    EmitPaced(entity, particle);
}

particle_t Fire(const Vec3& point, Color color, float size, float life) {
    return {.texnum = PlainTexture(),
            .color = color,
            .alpha = 128,
            .size = size,
            .additive = true,
            .flags = Motion::Flame,
            .org = point + Vec3{0, 0, 4},
            .vel = ScatterFlat(3, 2, 0),
            .die = After(life)};
}

// A fire model's later frames are its large ones.
particle_t FitToModel(particle_t flame, const entity_t& entity, bool low) {
    const bool large = entity.frame != 0;
    if (large) flame.vel = ScatterFlat(7, 4, 0);
    // Replaces the height instead of adding to it, so the raise of 4 from Fire is lost: with the
    // entity at 100, the flame goes from 104 to 98.
    if (low) flame.org.z = entity.origin.z - 2;
    // The size is set, not scaled, so a low, large Part_BigFire shrinks from 90 to 30 while
    // Part_BlueFire grows from 10 to 30.
    if (low && large) {
        flame.size = 30;
        flame.flags = Motion::TallFlame;
    }
    return flame;
}

Vec3 Facing(const entity_t& entity) { return AnglesToVectors(entity.angles).forward; }

float JetSize() { return MostlyFirst<float>(25, 40, 60); }
int JetTexture() { return Coin() ? Part_Textures().fire : Part_Textures().smoke[0]; }
Vec3 PouringVelocity() {
    return ScatterFlat(3, 2, [] { return -Bits(8) - 200; });
}

particle_t Jet(const entity_t& entity, int texture, float size, const Vec3& velocity) {
    return {.texnum = texture,
            .color = FireColor(),
            .alpha = 128,
            .size = size,
            .additive = true,
            .flags = EitherFlame(),
            .bounce = 1,
            .org = entity.origin,
            .vel = velocity,
            .die = After(20)};
}

particle_t FallingWater(const Vec3& point) {
    return {.texnum = SmokeTexture(),
            .color = Coin() ? Grey(250) : kPaleBlue,
            .alpha = Coin() ? 128.0f : 250.0f,
            .size = MostlyFirst<float>(32, 40, 60),
            .additive = true,
            .flags = EitherFlame(),
            .bounce = 1,
            .org = point,
            .vel = PouringVelocity(),
            .die = After(80)};
}

}  // namespace

void Part_FlameBit(const Vec3& point) {
    particle_t flame = Fire(point, kOrange, 10, 5);
    // `trunc` rounds toward zero, so anything between -1 and 1 becomes 0, which makes 0 the
    // likeliest step.
    flame.spinstep = std::trunc(Rnd(10) - 5);
    Part_Emit(flame);
}

// The entity is const and its trail time is not consulted, so each call emits one flame and the
// caller sets the pace.
void Part_SmallFlame(const entity_t& entity, bool low) {
    const particle_t flame = {.texnum = FireTexture(),
                              .color = kOrange,
                              .alpha = 128,
                              .size = Bits(7) + 1,
                              .additive = true,
                              .flags = Motion::Flame,
                              .org = entity.origin + Scatter(3, 2),
                              .vel = Scatter(3, 2),
                              .die = After(5)};
    Part_Emit(FitToModel(flame, entity, low));
}

void Part_BigFire(entity_t& entity, bool low) {
    EmitSteadily(entity, FitToModel(Fire(entity.origin, kOrange, 90, 10), entity, low));
}

void Part_BlueFire(entity_t& entity, bool low) {
    EmitSteadily(entity, FitToModel(Fire(entity.origin, kPaleBlue, 10, 5), entity, low));
}

void Part_EngineFire(entity_t& entity) {
    // JetTexture and JetSize both draw random numbers. Taking the texture in its own statement
    // makes it draw first, which the order of arguments would not guarantee.
    const int texture = JetTexture();
    EmitSteadily(entity, Jet(entity, texture, JetSize(), Facing(entity) * 160));
}

void Part_EngineFireSmall(entity_t& entity) {
    const int texture = JetTexture();
    EmitSteadily(entity, Jet(entity, texture, MostlyFirst<float>(5, 6, 8), Facing(entity) * 16));
}

void Part_EngineFire2(entity_t& entity) {
    const int texture = FireTexture();
    // PouringVelocity is random as well, unlike Facing, so here the size also needs its own
    // statement.
    const float size = JetSize();
    EmitSteadily(entity, Jet(entity, texture, size, PouringVelocity()));
}

void Part_WobblingJet(entity_t& entity) {
    // Five radians in degrees, about 286, since entity angles are in degrees.
    constexpr float kSwingDegrees = 5 / kDegreesToRadians;
    Vec3 angles = entity.angles;
    // The sine runs at 200 degrees per second, one swing in 1.8 seconds. Wrapping at 360 falls
    // after two full swings, so the yaw does not jump there.
    angles[kYaw] += kSwingDegrees * std::sin(2 * AngleWrap360(Now() * 100) * kDegreesToRadians);

    particle_t jet = Jet(entity, Part_Textures().rain, JetSize(), AnglesToVectors(angles).forward * 160);
    if (Coin()) jet.color = ColorOf(PerAxis([] { return Bits(129, 10); }));
    jet.flags = Motion::BlastSmoke;
    jet.bounce = 0;
    EmitSteadily(entity, jet);
}

void Part_BlueJet(const entity_t& entity) {
    // One draw serves both x and y, so the flare stays as wide as it is deep. The negative speed
    // sends it out behind the entity, and the added 1 keeps that speed from being zero.
    const float width = Bits(1) + 1;
    Part_Emit({.texnum = PlainTexture(),
               .color = kPaleBlue,
               .alpha = 128,
               .size = Bits(31) + 7,
               .scale = {width, width, 1},
               .additive = true,
               .flags = EitherFlame(),
               .org = entity.origin,
               .vel = Facing(entity) * (-20 * (Bits(31) + 1)),
               .die = After(5)});
}

void Part_Waterfall(entity_t& entity) { EmitSteadily(entity, FallingWater(entity.origin)); }
void Part_WaterfallAt(const Vec3& point) { Part_Emit(FallingWater(point)); }
