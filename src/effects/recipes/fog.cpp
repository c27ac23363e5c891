// Fog, haze and light shafts over surfaces and in the open.
#include "effects/recipes/steps.h"
#include "effects/weather.h"

namespace {

// A surface reports only a few of its points, so each stands for the square round it.
Vec3 OverSurface(const Vec3& point) { return point + ScatterFlat(255, 127, 1); }

// Width and depth are drawn apart, so patches come out as uneven rectangles. No velocity is given
// here; Part_SurfaceMist adds its own.
particle_t SurfacePatch(const Vec3& point, Color color, float alpha) {
    return {.texnum = SmokeTexture(),
            .color = color,
            .alpha = alpha,
            .size = Bits(7),
            .scale = {Bits(15, 1), Bits(15, 1), 1},
            .flags = Motion::Gather,
            .org = OverSurface(point),
            .die = After(Bits(15))};
}

// Only the z scale is stretched, which makes a thin, tall shaft. The height is -1, where
// OverSurface has 1, so shafts start under the point and patches over it.
void EmitShaft(const Vec3& point, int spread_mask, int bias, float alpha) {
    Part_Emit({.texnum = SmokeTexture(),
               .color = kWhite,
               .alpha = alpha,
               .size = Bits(3),
               .scale = {1, 1, Bits(127, 1)},
               .flags = Motion::Gather,
               .org = point + ScatterFlat(spread_mask, static_cast<float>(bias), -1),
               .die = After(Bits(7))});
}

}  // namespace

void Part_SurfaceFog(const Vec3& point) { Part_Emit(SurfacePatch(point, Grey(64), 0.1f + Rnd(2.9f))); }

void Part_SurfaceMist(const Vec3& point) {
    particle_t mist = SurfacePatch(point, kWhite, 0.1f + Rnd(31.9f));
    mist.vel.z = Rnd(10);
    Part_Emit(mist);
}

void Part_LavaHaze(const Vec3& point) {
    particle_t haze = SurfacePatch(point, {250, 100, 100}, Bits(7));
    haze.additive = true;
    Part_Emit(haze);
}

// An alpha of 60 gives values from 10 to 60, so the argument is the upper end and 10 the lower.
// The scales run from 8 to 260.
void Part_SurfaceColouredFog(const Vec3& point, float red, float green, float blue, float alpha) {
    Part_Emit({.texnum = Part_PickTexture(TextureClass::DarkSmoke),
               .color = ColorOf({red, green, blue}),
               .alpha = 10 + Rnd(alpha - 10),
               .size = 1 + Rnd(2),
               .scale = {8 + Rnd(252), 8 + Rnd(252), 1},
               .flags = Motion::Linger,
               .org = OverSurface(point),
               .die = After(Rnd(100))});
}

void Part_SkyLightShaft(const Vec3& point) {
    // Spread and bias belong together, so a single toss picks the pair: 127 with 63, or 63 with
    // 15.
    const bool wide = Coin();
    EmitShaft(point, wide ? 127 : 63, wide ? 63 : 15, Bits(15));
}

void Part_LightShaft(const Vec3& point, int spread) { EmitShaft(point, spread, spread / 2, Bits(3)); }

void Part_DriftingSparkles(const Vec3& point) {
    for (int i = 0; i < 32; ++i) {
        // One offset sets both start and velocity. A sparkle at (40, 0, 0) from the point moves at
        // (4, 0, 0), away from it, while `endorg` holds the point itself for Converge.
        const Vec3 offset = Scatter(127, 63);
        Part_Emit({.texnum = PlainTexture(),
                   .color = kWhite,
                   .alpha = 200,
                   .size = 1,
                   .additive = true,
                   .flags = Motion::Converge,
                   .org = point + offset,
                   .vel = offset * 0.1f,
                   .endorg = point,
                   .die = After(15)});
    }
}

void Part_FogMakerLite(const Vec3& origin) {
    // The toss stands in the loop condition, so the first failure ends the loop instead of
    // skipping a cell. About half the calls emit nothing, and the average is near one particle.
    for (int cell = 0; cell < 16 && Coin(); ++cell) {
        const int row = cell / 4;
        // Row and column run from -2 to 1. Cell 6 is row 1, column 2, so i is -1 and j is 0, and
        // the unscattered offset is (-10, 0, -10).
        const auto i = static_cast<float>(row - 2);
        const auto j = static_cast<float>(cell % 4 - 2);
        const Vec3 offset = Vec3{i, j, i + j} * 10 + ScatterFlat(17, 0, [] { return Bits(7); });
        const Vec3 direction = Vec3{j, i, i + j} * 8 + Scatter(7, 0);
        const Vec3 push = Multiply(direction, Scatter(113, 0));
        // The push is cut to almost nothing sideways, and 120 is added upward, so the fog mostly
        // rises.
        Part_Emit({.texnum = Part_Textures().smoke[2],
                   .color = {255, 222, 222},
                   .alpha = 221,
                   .size = 6,
                   .additive = true,
                   .flags = Coin() ? Motion::Puff : Motion::SettleFast,
                   .bounce = 1,
                   .org = origin + offset,
                   .vel = {push.x * 0.003f, push.y * 0.003f, push.z * 0.02f + 120},
                   .die = After(35)});
    }
}

// Height and upward speed are off centre, -10 to 30 and -5 to 20, so the fog leans upward while
// its sideways spread is even.
void Part_FogMaker(const Vec3& origin) {
    Part_Emit({.texnum = SmokeTexture(),
               .color = Coin() ? Grey(222) : Color{219, 211, 227},
               .alpha = 250,
               .alphacap = 5 + Rnd(35),
               .size = 5 + Rnd(17),
               .flags = Motion::RisingSmoke,
               .bounce = 1,
               .org = origin + Vec3{Rnd(20) - 10, Rnd(20) - 10, Rnd(40) - 10},
               .vel = {Rnd(20) - 10, Rnd(20) - 10, Rnd(25) - 5},
               .die = After(32)});
}

void Part_RedSmokeCloud(const Vec3& point) {
    Part_Emit({.texnum = SmokeTexture(),
               .color = {255, 100, 110},
               .alpha = Bits(31, 8),
               .size = Bits(31, 12),
               .flags = Motion::Flame,
               .bounce = 1,
               .org = point + Scatter(127, 63),
               .die = After(8)});
}

void Part_StaticFog(const Vec3& point) {
    for (int i = 0; i < 6; ++i) {
        // The scatter is used as a scale here, so its bias is 0 to keep the factors from going
        // negative. Neither a motion nor a velocity is given.
        Part_Emit({.texnum = SmokeTexture(),
                   .color = kWhite,
                   .alpha = Bits(31),
                   .size = Bits(7),
                   .scale = ScatterFlat(127, 0, 1),
                   .additive = true,
                   .org = point + ScatterFlat(63, 32, 0),
                   .die = After(20)});
    }
}

void Part_DustPuff(const Vec3& point) {
    for (int i = 0; i < 8; ++i) {
        Part_Emit({.texnum = SmokeTexture(),
                   .color = {120, 150, 130},
                   .alpha = Bits(32) + 10,
                   .size = 2 + Rnd(4),
                   .flags = Motion::RisingSmoke,
                   .bounce = 1,
                   .org = point + Splat(2) + Jitter(2),
                   .vel = ScatterFlat(7, 4, [] { return Bits(15) - 4; }),
                   .die = After(16)});
    }
}
