// What weapons strike from walls, and the splashes of lava and teleporters.
#include <cmath>

#include "effects/explosions.h"
#include "effects/recipes/steps.h"

namespace {

particle_t ImpactSmoke(const Vec3& point, Color color, float alpha, const Vec3& velocity) {
    return {.texnum = SmokeTexture(),
            .color = color,
            .alpha = alpha,
            .size = 1,
            .flags = Motion::ImpactSmoke,
            .org = point,
            .vel = velocity,
            .die = After(5)};
}

particle_t ImpactSpark(const Vec3& point, const Vec3& velocity, Motion flags = Motion::Spark) {
    return {.texnum = PlainTexture(),
            .color = Coin() ? Grey(99) : kSparkGold,
            .alpha = 254,
            .size = 1,
            .additive = true,
            .flags = flags,
            .org = point,
            .vel = velocity,
            .die = After(15)};
}

particle_t ImpactBubble(const Vec3& point, const Vec3& velocity, float size) {
    return AsBubble({.alpha = 200, .size = size, .org = point, .vel = velocity, .die = After(5)});
}

// The direction with each component stretched one to ten times.
Vec3 Sprayed(const Vec3& direction) {
    // Each axis gets its own factor, so the direction turns as well as lengthens: (10, 0, 5) with
    // factors 2, 7 and 4 becomes (20, 0, 20). A zero component stays zero.
    return Multiply(direction, PerAxis([] { return 1 + Rnd(9); }));
}

// The speed along one axis of a cell of the smoke grid, whose place on that axis is `base`.
float GridSpeed(float base) {
    // Drawn in its own statement so that this random number comes before the factor. The sign of
    // the place decides the direction, so cells on either side of the centre fly apart.
    const float place = base + Bits(7);
    return place * Bits(113);
}

// `offset` serves twice, as the start and, doubled, as the velocity, so balls fly on outward from
// the middle with 128 to 255 more upward.
void EmitLavaBall(const Vec3& point) {
    // A whole number from -2 to 16. Zero puts the ball on the point itself, since the sideways
    // steps are multiples of it.
    const float lift = std::trunc(Rnd(18) - 2);
    const auto sideways = [lift] {
        const float step = Coin() ? lift : -lift;
        // With a lift of 10, steps of 3.6 and a further 2, the sum 5.6 is cut to 5 and the ball
        // goes 50 to one side. The draws are apart to keep their order.
        const float steps = Rnd(8);
        return step * std::trunc(steps + std::trunc(Rnd(3)));
    };
    const Vec3 offset = {sideways(), sideways(), lift};
    Part_Emit({.texnum = FireTexture(),
               .color = {163, 39, 11},
               .alpha = 200,
               .size = 2,
               .additive = true,
               .flags = Motion::Spark,
               .kind = ParticleKind::LavaBall,
               .bounce = 1,
               .org = point + offset,
               .vel = offset * 2 + Vec3{0, 0, Rnd(127) + 128},
               .die = After(5)});
}

}  // namespace

void Part_GunshotSmoke(const Vec3& point) {
    if (Part_ContentsAt(point) != Contents::Empty) return;
    Part_Emit({.texnum = SmokeTexture(),
               .color = Grey(235),
               .alpha = 90 + Rnd(165),
               .alphacap = 20,
               .size = 1,
               .spin = std::trunc(Rnd(200)),
               .spinstep = std::trunc(Rnd(200) - 100),
               .flags = Motion::Puff,
               .bounce = 1,
               .org = point,
               .vel = Jitter(35),
               .die = After(136)});
}

void Part_WallSmoke(const Vec3& point) {
    Part_Emit({.texnum = SmokeTexture(),
               .color = Grey(220),
               .alpha = 210 + Rnd(30),
               .size = Bits(31) + 23,
               .flags = Motion::RisingSmoke,
               .bounce = 1,
               .org = point + ScatterFlat(31, 16, [] { return Rnd(32) - 16; }),
               .vel = ScatterFlat(7, 4, [] { return Bits(15) - 2; }),
               .die = After(25)});
}

void Part_SparkShower(const Vec3& origin, const Vec3& direction) {
    const bool in_air = IsAirAt(origin);
    // In anything but air there is no smoke, and the sparks below turn into bubbles.
    if (in_air) {
        // Alpha is drawn ahead of the call because the velocity argument is random too and
        // arguments have no set order.
        const float alpha = 100 + Rnd(50);
        Part_Emit(ImpactSmoke(origin, Grey(187), alpha, ScatterFlat(3, 1, [] { return 6 + Rnd(6); })));
    }
    for (int i = 0; i < 10; ++i) {
        const Vec3 point = origin + Scatter(7, 4);
        const Vec3 velocity = direction + Scatter(127, 64);
        Part_Emit(in_air ? ImpactSpark(point, velocity) : ImpactBubble(point, velocity, 1));
    }
}

void Part_SpikeSparks(const Vec3& origin, const Vec3& direction) {
    const bool in_air = IsAirAt(origin);
    if (in_air) {
        particle_t smoke = ImpactSmoke(origin + Normalized(direction), Grey(187), 200, Scatter(3, 1));
        smoke.additive = true;
        Part_Emit(smoke);
    }
    for (int i = 0; i < 123; ++i) {
        const Vec3 sprayed = Sprayed(direction);
        const Vec3 velocity = sprayed + Jitter(32);
        Part_Emit(in_air ? ImpactSpark(origin, velocity) : ImpactBubble(origin, velocity, 1 + Rnd(5)));
    }
}

void Part_BeamImpactSparks(const Vec3& origin, const Vec3& direction) {
    // The contents are not looked up here, so this effect is the same under water as in air.
    Part_Emit(ImpactSmoke(origin, kBlack, 200, Scatter(3, 1)));
    for (int i = 0; i < 46; ++i) {
        const Vec3 spread = {Rnd(64) - 32, Rnd(64) - 32, Rnd(96) - 32};
        Part_Emit(ImpactSpark(origin, Sprayed(direction) + spread, Motion::Flame));
    }
}

void Part_SmokeGridBlast(const Vec3& origin) {
    for (int cell = 0; cell < 32 * 32; ++cell) {
        // Cells are 8 units apart and start at -128, so cell 33 lies at column 1 and row 1, which
        // is (-120, -120). The last one is at 120, and the Bits(7) added below fills the gap
        // between cells.
        const auto x = static_cast<float>(cell % 32 * 8 - 128);
        const int row = cell / 32;
        const auto y = static_cast<float>(row * 8 - 128);
        Part_Emit({.texnum = Part_Textures().smoke[2],
                   .color = Grey(222),
                   .alpha = 200,
                   .size = 28,
                   .additive = true,
                   .flags = Motion::Puff,
                   .bounce = 1,
                   .org = origin + Vec3{x + Bits(7), y + Bits(7), Bits(63)},
                   .vel = {GridSpeed(x), GridSpeed(y), Bits(113) * 256 + 50},
                   .die = After(45)});
    }
}

void Part_LavaSplash(const Vec3& point) {
    // The uneven steps only vary the number of balls, which is about 64.
    for (int row = 0; row < 16; row += 1 + RndInt(3)) {
        // Neither counter reaches EmitLavaBall, so all balls come from the one point. Steps of 1
        // to 3 average 2, which gives 8 by 8; the extremes are 36 and 256.
        for (int column = 0; column < 16; column += 1 + RndInt(3)) EmitLavaBall(point);
    }
}

void Part_TeleportSplash(const Vec3& point) {
    for (int i = 0; i < 8 * 8 * 8; ++i) {
        const int layer = i / 64;
        // Number 83 is layer 1, then 10 % 8 = 2 and 83 % 8 = 3. The cell (1, 2, 3) starts from (4,
        // 8, 12) before the scatter and adds (8, 16, 24) to the velocity.
        const Vec3 cell = {static_cast<float>(layer), static_cast<float>(i / 8 % 8), static_cast<float>(i % 8)};
        Part_Emit({.texnum = Part_Textures().bolt,
                   .color = kWhite,
                   .alpha = 100 + Rnd(100),
                   .size = 1 + Rnd(9),
                   .additive = true,
                   .flags = Motion::SettleFast,
                   .org = point + cell * 4 + Scatter(7, 16),
                   .vel = cell * 8 + ScatterFlat(31, 48, [] { return Bits(31) - 8; }),
                   .die = After(1)});
    }
}
