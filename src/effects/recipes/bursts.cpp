// The bursts of static effects and of lava, which follow a scale, and the server's particle blasts.
#include <cstdint>

#include "effects/recipes/steps.h"
#include "effects/weather.h"

namespace {

// The number of particles in the bursts that loop. Part_LavaFire and Part_SmokeBurst emit a single
// one for each call.
constexpr int kBurstCount = 6;

// Offsets of about `reach` either way. The reach can wander from one particle of a burst to the next.
class Spread {
public:
    // The reach is kept as a whole number because the masks below work on its bits.
    explicit Spread(float reach) : reach_(ToInt(reach)) {}

    // Takes another reach, from 0 to `mask`.
    Spread& Wander(int mask) {
        // The mask has to be one less than a power of two for every reach up to it to be possible.
        // The result is kept for the next call: with a mask of 1, a reach of 31 becomes 1 after an
        // even draw and 0 after an odd one.
        reach_ = (reach_ + Random()) & mask;
        return *this;
    }

    Vec3 Flat(float z = 0) const { return {Offset(), Offset(), z}; }

    // The same, with z a draw of its own, taken after those of x and y.
    template <typename Draw>
        requires std::invocable<Draw>
    Vec3 Flat(Draw z) const {
        // Braces evaluate their items from left to right, which is what fixes the order of the
        // three draws.
        return {Offset(), Offset(), static_cast<float>(z())};
    }

    // Two to three times the reach.
    float Height() const { return static_cast<float>((Random() & reach_) + 2 * reach_); }

private:
    // 2 * reach + 1 serves as a bit mask. A reach of 31 gives 63, and so every whole offset from
    // -31 to 32. A reach of 32 gives 65, which has just two bits set, and so one of -32, -31, 32
    // and 33.
    float Offset() const { return static_cast<float>(((2 * reach_ + 1) & Random()) - reach_); }

    std::int64_t reach_;
};

float BurstSize(float scale) {
    const float size = scale * MostlyFirst<float>(7, 10, 15);
    // At scale 1 the sizes come out as 12, 15 or 20. From 255 upwards nothing is added.
    return size < 255 ? size + 5 : size;
}

Vec3 FlameVelocity(const Spread& spread) {
    return spread.Flat([] { return 100 - Bits(8); });
}

int FireOrSmokeTexture() {
    const ParticleTextures& textures = Part_Textures();
    return Coin() ? textures.flama : MostlyFirst(textures.smoke[0], textures.fire, textures.smoke[1]);
}

// Only every other ring shows: the rest add black.
void EmitRing(const Vec3& point, Color color, float size, const Vec3& velocity) {
    Part_Emit({.texnum = Part_Textures().circle,
               .color = Coin() ? color : kBlack,
               .alpha = 60,
               .size = size,
               .additive = true,
               .flags = Motion::Shockwave,
               .org = point,
               .vel = velocity,
               .die = After(20)});
}

}  // namespace

void Part_FlameBurst(const Vec3& point, float scale) {
    Spread place(32 * scale);
    for (int i = 0; i < kBurstCount; ++i) {
        Part_Emit({.texnum = FireTexture(),
                   .color = FireColor(),
                   .alpha = 128,
                   .size = BurstSize(scale),
                   .additive = true,
                   .flags = EitherFlame(),
                   .kind = ParticleKind::DarkenSlowly,
                   .bounce = 1,
                   .org = point + place.Wander(63).Flat(),
                   .vel = FlameVelocity(Spread(7 * scale)),
                   .die = After(20)});
    }
}

void Part_LavaFire(const Vec3& point, float scale) {
    particle_t flame = {.texnum = Part_PickTexture(TextureClass::PlainOrSmoke),
                        .color = FireColor({70, 151, 227}, {186, 105, 29}),
                        .alpha = Bits(63),
                        .size = BurstSize(scale),
                        .additive = true,
                        .flags = EitherFlame(),
                        .org = point + Spread(32 * scale).Wander(63).Flat(),
                        .vel = FlameVelocity(Spread(7 * scale)),
                        .die = After(20)};
    // One time in eight the finished flame is turned into a faint, small bubble. It keeps the
    // colour, place, velocity, lifetime and additive blending that were drawn for the flame.
    if ((Random() & 7) == 0) {
        flame.texnum = Part_Textures().bubble;
        flame.alpha = 3;
        flame.size = 3;
        flame.flags = Motion::Bubble;
        flame.bounce = 1;
    }
    Part_Emit(flame);
}

void Part_SmokeBurst(const Vec3& point, float scale) {
    // One reach serves both the sideways offset and the height, so a puff that may stray far is
    // also placed high: a reach of 20 puts it 40 to 60 above the point. The puff is not additive,
    // since black would then leave no trace.
    const Spread place = Spread(7 * scale).Wander(63);
    Part_Emit({.texnum = SmokeTexture(),
               .color = kBlack,
               .alpha = Bits(127),
               .size = BurstSize(scale),
               .flags = Coin() ? Motion::Smoulder : Motion::Still,
               .org = point + place.Flat([&] { return place.Height(); }),
               .vel = Spread(2 * scale).Flat([] { return 30 - Bits(8); }),
               .die = After(20)});
}

void Part_FireSmokeBurst(const Vec3& point, float scale) {
    Spread place(31 * scale);
    Spread speed(7 * scale);
    for (int i = 0; i < kBurstCount; ++i) {
        Part_Emit({.texnum = FireOrSmokeTexture(),
                   .color = FireColor(),
                   .alpha = Bits(127),
                   .size = scale * MostlyFirst<float>(15, 20, 30),
                   .additive = true,
                   .flags = EitherFlame(),
                   .bounce = 1,
                   .org = point + place.Wander(1).Flat(),
                   .vel = FlameVelocity(speed.Wander(1)),
                   .die = After(20)});
    }
}

void Part_RingBurst(const Vec3& point, float scale) {
    Spread speed(127 * scale);
    // After Wander(1) the offsets are whole numbers from -1 to 2, so x and y each get a speed from
    // -50 to 100 in steps of 50. z stays 0, and the rings spread out level.
    for (int i = 0; i < kBurstCount; ++i) EmitRing(point, kOrange, 2 * scale, speed.Wander(1).Flat() * 50);
}

void Part_Ring(const Vec3& point, float size) { EmitRing(point, {227, 251, 252}, size, {}); }

void Part_ParticleBlast(const Vec3& origin, const Vec3& velocity, int count, const Vec3& color, int spread) {
    Part_ParticleBlastTimed(origin, velocity, count, color, spread, 15);
}

void Part_ParticleBlastTimed(const Vec3& origin, const Vec3& velocity, int count, const Vec3& color, int spread,
                             int life) {
    // Keeps the low eight bits: 300 becomes 44, and 256 becomes 0, which means no scatter.
    const int reach = spread & 255;
    // The test for room ends the loop early when the pool is full, however large `count` is. A
    // count of 0 or less emits nothing.
    for (int i = 0; i < count && Part_HasRoom(); ++i) {
        // A reach of 0 is handled apart because 2 * reach - 1 would be -1.
        const Vec3 offset = reach != 0 ? Scatter(2 * reach - 1, static_cast<float>(reach)) : Vec3{};
        Part_Emit({.texnum = PlainTexture(),
                   .color = ColorOf(color),
                   .alpha = 80,
                   .size = 1,
                   .scale = PerAxis([] { return Bits(31, 1); }),
                   .additive = true,
                   .org = origin + offset,
                   .vel = velocity,
                   .die = After(static_cast<float>(life))});
    }
}
