// Rays that start or end at one point, and the two spirals.
#include <cmath>

#include "effects/explosions.h"
#include "effects/recipes/steps.h"
#include "effects/sparks.h"

namespace {

// Sends copies of a white particle towards the centre. Each group of ten starts farther out, and the first right at it.
void Implode(const Vec3& centre, int count, particle_t particle) {
    // The argument supplies texture, opacity, style and motion. Colour, size, blending, end point
    // and lifetime are overwritten here, so setting them in the argument has no effect.
    particle.color = kWhite;
    particle.size = 1;
    particle.additive = true;
    particle.endorg = centre;
    particle.die = After(5);
    for (int i = 0; i < count; ++i) {
        // A count of 16 puts i = 0 to 9 in group 0 and 10 to 15 in group 1; a count of 32 leaves
        // two particles for group 3.
        const int group = i / 10;
        particle.org = centre + Scatter(255 * group, static_cast<float>(127 * group));
        // Speed grows with distance, so near and far particles would arrive together after 1 /
        // 0.6, about 1.7 seconds, if nothing else changed their motion. It is worked out from the
        // new origin and so must follow the line above.
        particle.vel = (centre - particle.org) * 0.6f;
        Part_Emit(particle);
    }
}

particle_t ImplodingRay(DrawStyle style, float flaresize = 0) {
    return {.texnum = Part_Textures().focus,
            .alpha = 100,
            .drawstyle = style,
            .flaresize = flaresize,
            .flags = Motion::Spark,
            .kind = ParticleKind::Imploding};
}

// A strip whose tail stays at the point while its head drifts off.
void EmitRay(const Vec3& point, float spread, float life, DrawStyle style = DrawStyle::Strip, float flaresize = 0) {
    // The spread is cut to a whole number before the jitter: 7.9 acts as 7, and a value below 1
    // acts as 0.
    Part_Emit({.texnum = Part_Textures().focus,
               .color = kWhite,
               .alpha = 100,
               .size = 1,
               .additive = true,
               .drawstyle = style,
               .flaresize = flaresize,
               .flags = Motion::Dissolve,
               .org = point + Jitter(std::trunc(spread)),
               .vel = Jitter(32),
               .endorg = point,
               .die = After(life)});
}

}  // namespace

// The strips live for a hundredth of a second, so a zap that should last has to be emitted again
// on every frame.
void Part_ElectricZap(const Vec3& point) {
    for (int i = 0; i < 4; ++i) {
        Part_Emit({.texnum = Part_PickTexture(TextureClass::Zing),
                   .color = {200, 200, 255},
                   .alpha = 155,
                   .size = 2,
                   .additive = true,
                   .drawstyle = DrawStyle::Strip,
                   .bounce = 1,
                   .org = point + Jitter(15),
                   .endorg = point,
                   .die = After(0.01f)});
    }
}

void Part_ImplosionFX(const Vec3& centre) {
    Implode(centre, 16, {.texnum = Part_Textures().fglow, .alpha = 200, .flags = Motion::Converge});
}

void Part_ImplosionFlares(const Vec3& centre) { Implode(centre, 16, ImplodingRay(DrawStyle::FlareStripAlt, 200)); }
void Part_ImplosionStreaks(const Vec3& centre) { Implode(centre, 32, ImplodingRay(DrawStyle::Strip)); }

void Part_SunRays(const Vec3& point) {
    for (int i = 0; i < 16; ++i) {
        // The bound rises from 0 for the first ray to 375 for the last, so results under 2, and
        // the flares they select, grow rarer along the loop.
        if (Rnd(static_cast<float>(25 * i)) < 2) {
            EmitRay(point, 4, 0.5f, DrawStyle::FlareStrip, 50);
        } else {
            EmitRay(point, Rnd(64), 0.5f);
        }
    }
}

void Part_SparkStreaks(const Vec3& point) {
    for (int i = 0; i < 16; ++i) EmitRay(point, Rnd(16), 0.5f);
}

void Part_LaserSparkle(const Vec3& point) {
    for (int i = 0; i < 32; ++i) EmitRay(point, Rnd(16), 0.005f);
}

// Moves the caller's start and roll along with the loop. A distance of 100 gives 12.5, rounded up
// to 13 steps, which leaves start 104 units along and so 4 past the end. A full pool stops both
// earlier.
void Part_RailTrail(Vec3& start, const Vec3& end, Vec3& angles) {
    constexpr float kStride = 8;
    Vec3 direction = end - start;
    const int steps = ToInt(std::ceil(VectorNormalize(direction) / kStride));

    Vec3 previous;
    for (int i = 0; i < steps && Part_HasRoom(); ++i) {
        const Vec3 point = start + AnglesToVectors(angles).right * 6;
        // An x of zero stands for "no previous point", which relies on a fresh Vec3 being zero.
        // The first pass therefore only records its point, and 13 steps draw 12 lines.
        if (previous.x != 0) CL_JaggedParticleLine(previous, point);
        previous = point;
        angles[kRoll] += 6;
        start += direction * kStride;
    }
}

// Works on copies, so the caller's start and angles stay as they were, unlike in Part_RailTrail.
void Part_SpiralTrails(Vec3 start, const Vec3& end, Vec3 angles) {
    Vec3 direction = end - start;
    // One particle per unit of distance: 100.5 units give 101 particles, and equal ends give none.
    // At 5 degrees each, a full turn takes 72 units.
    for (float length = VectorNormalize(direction); length > 0 && Part_HasRoom(); --length) {
        const Vec3 right = AnglesToVectors(angles).right;
        Part_Emit({.texnum = Part_Textures().flama,
                   .color = Palette(208, Random() & 7),
                   .alpha = 250,
                   .size = 4,
                   .additive = true,
                   .flags = Motion::Fade,
                   .org = start + right,
                   .vel = right * 80,
                   .die = After(55)});
        angles[kRoll] += 5;
        start += direction;
    }
}
