// Explosions, and the bursts that a server describes in its messages.
#include "effects/explosions.h"

#include <algorithm>

#include "effects/recipes/steps.h"
#include "effects/typed_particles.h"
#include "effects/weather.h"
#include "scene/flares.h"
#include "scene/variables.h"
#include "video/textures.h"

namespace {

// The values of the particle message that stand for effects of their own.
constexpr int kAlienColor = 20;
constexpr int kBloodColor = 73;
// ExtendDrop has no case for this value, so its drops take the plain additive look of the last
// branch. It is AddExtendedEffects that answers it, with a flame burst.
constexpr int kFlameColor = 226;
constexpr int kSparkBallCount = 128;
// Unlike kSparkBallCount, this count leaves the ordinary drops in place. The explosion comes on
// top of them, and only while mod_extendedparticle is on.
constexpr int kExplosionCount = 255;

Vec3 NearCentre(const Vec3& point) { return point + Scatter(31, 16); }
Vec3 AboveCentre(const Vec3& point) {
    return point + ScatterFlat(31, 16, [] { return Bits(31) - 8; });
}
Vec3 BlastVelocity() { return Scatter(511, 256); }
int SparkTexture() { return Coin() ? PlainTexture() : Part_Textures().flare; }

// Builds the particle without emitting it. `Random() & 7` gives 0 to 7, so the colour is one of
// eight palette entries counted from 105.
particle_t GlowingSmoke(const Vec3& point, const Vec3& velocity) {
    return {.texnum = SmokeTexture(),
            .color = Palette(105, Random() & 7),
            .alpha = 240,
            .size = 1,
            .additive = true,
            .flags = Motion::BlastSmoke,
            .org = point,
            .vel = velocity,
            .die = After(5)};
}

// Takes the centre of the burst and scatters the start itself, so a caller must not scatter the
// point first. The velocity, being an argument, has already drawn its random numbers before the
// texture and the start draw theirs.
particle_t BouncingSpark(const Vec3& centre, Color color, const Vec3& velocity,
                         ParticleKind kind = ParticleKind::Plain) {
    return {.texnum = SparkTexture(),
            .color = color,
            .alpha = 250,
            .size = 2,
            .additive = true,
            .flags = Motion::Spark,
            .kind = kind,
            .bounce = 1.5f,
            .org = NearCentre(centre),
            .vel = velocity,
            .die = After(2)};
}

// A black crumb that shows by what it sheds.
void EmitFragment(const Vec3& point, ParticleKind kind) {
    // Sideways speed lies between -105 and 105, but upward speed between -105 and 195, so
    // fragments tend to be thrown upward. What sets one caller's fragments apart is `kind`.
    Part_Emit({.texnum = SmokeTexture(),
               .color = kBlack,
               .alpha = Bits(32) + 200,
               .size = 1,
               .flags = Motion::Spark,
               .kind = kind,
               .bounce = 1,
               .org = point,
               .vel = {Rnd(210) - 105, Rnd(210) - 105, Rnd(300) - 105},
               .die = After(16)});
}

constexpr Color kSootBrown = {40, 20, 10};

void EmitClouds(const Vec3& point, Color color) {
    for (int i = 0; i < 8; ++i) {
        Part_Emit({.texnum = SmokeTexture(),
                   .color = color,
                   .alpha = Bits(32) + 210,
                   .size = Bits(31) + 23,
                   .flags = Motion::RisingSmoke,
                   .bounce = 1,
                   .org = AboveCentre(point),
                   .vel = ScatterFlat(7, 4, [] { return Bits(15) - 4; }),
                   .die = After(16)});
    }
}

// Puts 14 fragments and 8 clouds in one place, 22 particles before the fragments shed any of their
// own. The callers choose what is shed and the tint of the clouds.
void FragmentExplosion(const Vec3& point, ParticleKind fragment_kind, Color cloud_color) {
    for (int i = 0; i < 14; ++i) EmitFragment(point + Jitter(6), fragment_kind);
    EmitClouds(point, cloud_color);
}

Color BloodColor() { return Palette(125, RndInt(25)); }

void SparkBall(const Vec3& origin) {
    // The contents are looked up once, at the origin, and the answer serves all the sparks, even
    // those that start in another medium.
    const bool in_air = IsAirAt(origin);
    // The index doubles as the jitter: spark 0 gets none and spark 127 gets 127, so the ball is
    // dense in the middle and thins outward.
    for (int i = 0; i < kSparkBallCount; ++i) {
        EmitSpark(in_air, {.texnum = PlainTexture(),
                           .color = {255, 243, 147},
                           .alpha = 200,
                           .size = 2,
                           .additive = true,
                           .flags = Motion::Spark,
                           .org = origin + Jitter(static_cast<float>(i)),
                           .vel = BlastVelocity(),
                           .die = After(5)});
    }
}

// Changes a drop that is already filled in, so motion, start, velocity and life stay as
// Part_GenericEffect set them.
void ExtendDrop(particle_t& drop, int color) {
    if (color == kBloodColor) {
        drop.color = BloodColor();
        drop.kind = ParticleKind::ShedSmoke;
        drop.bounce = 1;
    } else if (color == kAlienColor) {
        drop.kind = ParticleKind::ShedAlienBlood;
    } else {
        drop.texnum = PlainTexture();
        drop.additive = true;
    }
}

// The tests for colour and count are separate, so one message can set off two effects: colour 73
// with count 255 gives a blood spray and the whole explosion.
void AddExtendedEffects(const Vec3& origin, int color, int count) {
    if (color == kBloodColor) Part_BloodSpray(origin, 5);
    if (color == kAlienColor) Part_AlienExplosion(origin);
    if (color == kFlameColor) Part_FlameBurst(origin, 3);
    if (count == kExplosionCount) {
        Part_ExplosionSmall2(origin);
        TPart_Explosion(origin);
        R_AddWhiteFlare(origin, 300, FlareType::Normal, 320);
        Part_ExplosionSmall3(origin);
    }
}

}  // namespace

void Part_TarExplosion(const Vec3& point) {
    const bool in_air = IsAirAt(point);
    for (int i = 0; i < 64; ++i) {
        // The place has a statement of its own because C++ does not settle the order in which
        // arguments are evaluated. Drawn inside the call, the place and the velocity could take
        // their random numbers in either order.
        const Vec3 place = NearCentre(point);
        Part_Emit(GlowingSmoke(place, Scatter(3, 2)));
    }
    for (int i = 0; i < 256; ++i) EmitSpark(in_air, BouncingSpark(point, kSparkGold, BlastVelocity()));
}

void Part_FireballExplosion(const Vec3& point) {
    const bool in_air = IsAirAt(point);
    for (int i = 0; i < 64; ++i) {
        const Vec3 place = point + Jitter(16);
        Part_Emit(GlowingSmoke(place, Jitter(32)));
    }
    // Sixteen sparks, against 256 in Part_TarExplosion, but these have the kind ShedFire where
    // those are Plain.
    for (int i = 0; i < 16; ++i) {
        EmitSpark(in_air, BouncingSpark(point, {255, 200, 200}, Jitter(256), ParticleKind::ShedFire));
    }
}

void Part_SparkBurst(const Vec3& point) {
    const int texture = IsAirAt(point) ? PlainTexture() : Part_Textures().bubble;
    for (int i = 0; i < 232; ++i) {
        Part_Emit({.texnum = texture,
                   .color = kSparkGold,
                   .alpha = 150,
                   .size = 2,
                   .additive = true,
                   .flags = Motion::SettleSlow,
                   .kind = ParticleKind::Dim,
                   .org = point + Jitter(8),
                   .vel = Jitter(255),
                   .die = After(3)});
    }
}

void Part_ExplosionSmall(const Vec3& point) {
    const bool in_air = IsAirAt(point);
    for (int i = 0; i < 64; ++i) {
        Part_Emit({.texnum = SmokeTexture(),
                   .color = kBlack,
                   .alpha = Bits(32) + 200,
                   .size = Bits(6) + 2,
                   .flags = Motion::Flame,
                   .org = point + Scatter(16, 7),
                   .vel = Scatter(3, 2),
                   .die = After(3)});
    }
    for (int i = 0; i < 256; ++i) {
        EmitSpark(in_air, {.texnum = SparkTexture(),
                           .color = {255, 243, 255},
                           .alpha = 100,
                           .size = Bits(2) + 1,
                           .additive = true,
                           .flags = Motion::Spark,
                           .bounce = 1.5f,
                           .org = NearCentre(point),
                           .vel = Scatter(128, 64),
                           .die = After(3)});
    }
}

void Part_ExplosionSmall2(const Vec3& point) { FragmentExplosion(point, ParticleKind::ShedEmbers, kSootBrown); }
void Part_AlienExplosion(const Vec3& point) { FragmentExplosion(point, ParticleKind::ShedBoltDrops, {90, 250, 90}); }

void Part_ExplosionSmall3(const Vec3& point) {
    const bool in_air = IsAirAt(point);
    EmitClouds(point, kSootBrown);
    for (int i = 0; i < 64; ++i) {
        EmitSpark(in_air, {.texnum = SparkTexture(),
                           .color = Grey(33),
                           .alpha = 200,
                           .size = 1,
                           .flags = Motion::Puff,
                           .bounce = 1.5f,
                           .org = AboveCentre(point),
                           .vel = ScatterFlat(255, 128, [] { return Bits(255) - 16; }),
                           .die = After(13)});
    }
}

void Part_Explosion2(const Vec3& point, int color_start, int color_length) {
    const bool in_air = IsAirAt(point);
    // Colours repeat along the range: from start 100 with length 8, spark 7 takes entry 107 and
    // spark 8 entry 100 again. A length of zero or less counts as 1, since a remainder by zero is
    // undefined, and then all sparks take the first colour.
    for (int i = 0; i < 384; ++i) {
        EmitSpark(in_air, {.texnum = PlainTexture(),
                           .color = Palette(color_start, i % std::max(color_length, 1)),
                           .alpha = 200,
                           .size = Bits(3) + 1,
                           .additive = true,
                           .flags = Motion::Spark,
                           .org = NearCentre(point),
                           .vel = BlastVelocity(),
                           .die = After(5)});
    }
}

void Part_RampBurst(const Vec3& point) {
    for (int i = 0; i < 384; ++i) {
        // Parity picks both the palette range and the motion, so the burst is two interleaved sets
        // of 192, one counted from entry 66 and one from 150.
        const bool even = i % 2 == 0;
        Part_Emit({.texnum = PlainTexture(),
                   .color = Palette(even ? 66 : 150, Random() & 7),
                   .alpha = 200,
                   .size = 2,
                   .additive = true,
                   .flags = even ? Motion::CoastEven : Motion::CoastOdd,
                   .org = NearCentre(point),
                   .vel = BlastVelocity(),
                   .die = After(1)});
    }
}

void Part_SmokingDebris(const Vec3& point) {
    if (Part_ContentsAt(point) == Contents::Empty) EmitFragment(point, ParticleKind::ShedEmbers);
}

void Part_BloodSpray(const Vec3& point, int count) {
    if (Part_ContentsAt(point) != Contents::Empty) return;
    // Room is asked for before each drop, so a full pool cuts the spray short, and a count of zero
    // or less emits nothing.
    for (int i = 0; i < count && Part_HasRoom(); ++i) {
        // `endorg` gets a bare jitter, not one added to the point, so with Wander it does not hold
        // a position near the spray.
        Part_Emit({.texnum = Part_Textures().blood,
                   .color = BloodColor(),
                   .alpha = 70 + Rnd(20),
                   .size = 1,
                   .spin = std::trunc(Rnd(200)),
                   .spinstep = std::trunc(Rnd(200) - 100),
                   .flags = Motion::Puff,
                   .kind = ParticleKind::Wander,
                   .bounce = 1,
                   .org = point,
                   .vel = Jitter(35),
                   .endorg = Jitter(35),
                   .die = After(136)});
    }
}

void Part_GenericEffect(const Vec3& origin, const Vec3& direction, int color, int count) {
    if (!Part_Ready()) return;
    // This test comes before the drops, so a spark ball gets neither them nor the extended
    // effects, and the colour and direction go unused.
    if (count == kSparkBallCount) {
        SparkBall(origin);
        return;
    }

    const bool extended = mod_extendedparticle.on();
    for (int i = 0; i < count && Part_HasRoom(); ++i) {
        // Drops go in pairs with a common spread: 0 and 1 get 0, 2 and 3 get 1, and the last two
        // of 20 get 9. The cloud widens as the count grows.
        const int pair = i / 2;
        particle_t drop = {.texnum = Part_Textures().blood,
                           .color = Palette(color, Random() & 3),
                           .alpha = 200,
                           .size = 2,
                           .flags = Motion::Drop,
                           .org = origin + Jitter(static_cast<float>(pair)),
                           .vel = direction * 15,
                           .die = After(5)};
        if (extended) ExtendDrop(drop, color);
        Part_Emit(drop);
    }
    if (extended) AddExtendedEffects(origin, color, count);
}

void Part_CustomFX(const Vec3& origin, const Vec3& color, const Vec3& velocity, int count, int texture, int bounce,
                   int size, int life, std::uint32_t flags) {
    // Built once and emitted `count` times, so the copies share start, velocity and life. A
    // texture number that GL_IsTexture rejects is replaced by the plain one. `flags` is cast as it
    // stands, so it must hold a value of Motion.
    const particle_t particle = {.texnum = GL_IsTexture(texture) ? texture : PlainTexture(),
                                 .color = ColorOf(color),
                                 .alpha = 200,
                                 .size = static_cast<float>(size),
                                 .additive = true,
                                 .flags = static_cast<Motion>(flags),
                                 .bounce = static_cast<float>(bounce),
                                 .org = origin,
                                 .vel = velocity,
                                 .die = After(static_cast<float>(life))};
    for (int i = 0; i < count && Part_HasRoom(); ++i) Part_Emit(particle);
}
