// What falls from the sky or from the lid of a box: snow, rain, meteors and drifting smoke.
#include "effects/weather.h"

#include "effects/recipes/steps.h"

namespace {

// Calls make afresh for each particle, so random choices inside it differ from one to the next.
// The origin it returns is overwritten, and a count of zero or less makes nothing.
template <typename Make>
void FillBox(const Vec3& mins, const Vec3& maxs, int count, Make make) {
    for (int i = 0; i < count && Part_HasRoom(); ++i) {
        particle_t particle = make();
        // Dividing by 2048 keeps the fraction below 1, so x and y start at mins and stop just
        // short of maxs. In a box 512 wide the places are a quarter of a unit apart.
        particle.org = mins + Multiply(maxs - mins, ScatterFlat(2047, 0, 0) / 2048);
        // Height is not random: everything starts 10 units under the lid, whatever mins.z is, and
        // even below the floor of a box less than 10 tall.
        particle.org.z = maxs.z - 10;
        Part_Emit(particle);
    }
}

// The sideways speed is huge, but the first flutter replaces it, so it only scatters the start by one frame's travel.
particle_t Drifting(int texture, Color color, float size, float sideways_bias) {
    // The origin is missing because FillBox sets it. Additive blending is the default for these,
    // and a caller that needs another has to change the result.
    return {.texnum = texture,
            .color = color,
            .alpha = Bits(8) + 201,
            .size = size,
            .additive = true,
            .flags = Motion::Flutter,
            .vel = {BitsDown(50, -14) * 90 - sideways_bias, BitsDown(50, -14) * 90 - sideways_bias, BitsDown(75, 25)},
            .die = After(10 * Bits(3))};
}

int SnowTexture() { return Part_PickTexture(TextureClass::Snow); }

int MixedSmokeTexture() {
    const auto& smoke = Part_Textures().smoke;
    return Coin() ? PlainTexture() : MostlyFirst(smoke[2], smoke[1], smoke[0]);
}

Vec3 NearSkyPoint(const Vec3& point) { return point + Scatter(127, 63); }

}  // namespace

void Part_BoxSnow(const Vec3& mins, const Vec3& maxs, int count) {
    // The return type is spelled out because a lambda cannot deduce one from a braced list. Those
    // that return Drifting's result do not need it.
    FillBox(mins, maxs, count, []() -> particle_t {
        return {.texnum = SnowTexture(),
                .color = kWhite,
                .alpha = 100,
                .size = Bits(7) + 3,
                .additive = true,
                .flags = Motion::Flutter,
                .vel = {0, 0, -50},
                .die = After(10)};
    });
}

void Part_BoxRain(const Vec3& mins, const Vec3& maxs, int count) {
    // The scale stretches the drop a hundredfold upright into a streak, and it falls eight times
    // as fast as Part_BoxSnow's flakes.
    FillBox(mins, maxs, count, []() -> particle_t {
        return {.texnum = PlainTexture(),
                .color = kWhite,
                .alpha = 200,
                .size = Bits(3) + 1,
                .scale = {1, 1, 100},
                .flags = Motion::Rain,
                .vel = {0, 0, -400},
                .die = After(10)};
    });
}

void Part_BoxDarkMotes(const Vec3& mins, const Vec3& maxs, int count) {
    FillBox(mins, maxs, count, [] {
        const int texture = SnowTexture();
        // ColorOf keeps the low byte, so a component below zero wraps to the bright end: -9
        // becomes 247.
        const Color color = ColorOf(PerAxis([] { return Bits(30, -9); }));
        return Drifting(texture, color, Bits(13) + 1, 0);
    });
}

void Part_BoxOrangeSmoke(const Vec3& mins, const Vec3& maxs, int count) {
    FillBox(mins, maxs, count, [] {
        // The coin serves as an index, 0 or 1, so only the first two smoke textures are used.
        const int texture = Part_Textures().smoke[Coin()];
        // The bias pushes towards negative x and y. At 60 frames a second, one frame at 1140
        // shifts the start by 19 units.
        return Drifting(texture, kOrange, Bits(13) + 11, 1140);
    });
}

void Part_BoxWhiteSmoke(const Vec3& mins, const Vec3& maxs, int count) {
    FillBox(mins, maxs, count, [] {
        const int texture = MixedSmokeTexture();
        return Drifting(texture, Grey(250), Bits(13) + 11, 0);
    });
}

void Part_BoxBlackSmoke(const Vec3& mins, const Vec3& maxs, int count) {
    FillBox(mins, maxs, count, [] {
        const int texture = MixedSmokeTexture();
        particle_t smoke = Drifting(texture, kBlack, Bits(43) + 41, 1000);
        // Added light cannot darken, so black smoke drawn additively would be invisible; it has to
        // be blended by its opacity.
        smoke.additive = false;
        return smoke;
    });
}

void Part_SnowFlake(const Vec3& point) {
    Part_Emit({.texnum = SnowTexture(),
               .color = kWhite,
               .alpha = 80,
               .size = Bits(3, -2),
               .additive = true,
               .flags = Motion::Flutter,
               .org = NearSkyPoint(point),
               .vel = {0, 0, -Bits(63, 20)},
               .die = After(15)});
}

void Part_RainDrop(const Vec3& point) {
    Part_Emit({.texnum = PlainTexture(),
               .color = kWhite,
               .alpha = 70,
               .size = BitsDown(1, -1),
               .scale = {1, 1, Bits(63, 1)},
               .additive = true,
               .flags = Motion::Rain,
               .org = NearSkyPoint(point),
               .vel = {0, 0, -Bits(511, -128)},
               .die = After(2)});
}

// Scatters the start and drops the returned pointer; use Part_MeteorExact to place a meteor
// precisely or to alter it afterwards.
void Part_Meteor(const Vec3& point) { Part_MeteorExact(NearSkyPoint(point)); }

// Hands back what Part_Emit returns, which can be null, so test it before use. At 150 units a
// second for 35 seconds a meteor could fall 5250 units.
particle_t* Part_MeteorExact(const Vec3& point) {
    return Part_Emit({.texnum = PlainTexture(),
                      .color = kWhite,
                      .alpha = 5,
                      .size = 5,
                      .additive = true,
                      .kind = ParticleKind::Meteor,
                      .org = point,
                      .vel = {0, 0, -150},
                      .die = After(35)});
}
