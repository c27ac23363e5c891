// Weather from the sky, and the particles of liquids.
#include "render/world/emitters.h"

#include <string_view>

#include "core/cvar.h"
#include "core/text.h"
#include "effects/chance.h"
#include "effects/explosions.h"
#include "effects/sparks.h"
#include "effects/static_effects.h"
#include "effects/weather.h"
#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/view.h"
#include "sound/builtin_sounds.h"
#include "sound/sound.h"

namespace {

// The server's variables. For most, 0 is off and more is more.
CvarHandle r_autorain{"r_autorain"};
CvarHandle r_autosnow{"r_autosnow"};
CvarHandle r_autometeor{"r_autometeor"};
CvarHandle r_autolightday{"r_autolightday"};
CvarHandle r_autozing{"r_autozing"};
CvarHandle r_autolava{"r_autolava"};
CvarHandle r_autohell{"r_autohell"};
CvarHandle r_autotele{"r_autotele"};
CvarHandle r_autofogwater{"r_autofogwater"};
CvarHandle r_autobubbleglobal{"r_autobubbleglobal"};

// The letter after this prefix of a texture's name says what the surface gives off.
constexpr std::string_view kParticlesOnly = "*lu";

// Lasting fires lit since the last reset. Nothing lowers it but R_ResetHellFires, so without that
// call a new map would start with the old map's count against its limit.
int hell_fires = 0;

bool MayEmit() { return !cl.paused && !r_view.reflection; }

// One draw for each call: OneIn(64) holds about once in 64 calls. Chances that are nested
// multiply.
bool OneIn(float times) { return Rnd(times) < 1; }

Vec3 Below(Vec3 point, float depth) { return point - Vec3{0, 0, depth}; }

// Silent unless all three sounds are there. Then the thunder is sure to play, and the other two
// each hang on a coin of their own.
void Thunder(Vec3 point) {
    if (!cl_sfx.lightning_hit || !cl_sfx.lightning_start || !cl_sfx.thunder) return;
    if (Coin()) S_StartSound(kNoSoundEntity, 0, cl_sfx.lightning_hit, point, 1, 1);
    if (Coin()) S_StartSound(kNoSoundEntity, 1, cl_sfx.lightning_start, point, 1, 1);
    S_StartSound(kNoSoundEntity, 2, cl_sfx.thunder, point, 1, 1);
}

void StrikeLightning(Vec3 cloud) {
    R_AddWhiteFlare(Below(cloud, 5), 600, FlareType::Normal, 90);
    Vec3 ground = Below(cloud, 1005);
    for (int fork = 0; fork < 3; ++fork) {
        // The end point is carried over from fork to fork, so each fork strikes near the last one
        // and not near the point straight below the cloud. The zero keeps all three ends at one
        // height.
        ground += Multiply(Jitter(100), {1, 1, 0});
        CL_JaggedParticleLine(cloud, ground);
    }
    Thunder(Below(cloud, 128));
}

// The kinds are drawn for independently, so one corner may give off several in a frame. A
// texture's own flag turns rain, snow or light on even with the variable at 0, and the added
// constant then sets the chance alone: 9 for rain. Meteors and lightning have no such flag.
void EmitWeatherAt(Vec3 point, const bsptexture_t& texture) {
    if ((r_autorain.on() || texture.skyrain) && Chance(r_autorain.value() + 9)) Part_RainDrop(point);
    if (r_autometeor.on() && Rnd(30000) < r_autometeor.value() + 1) Part_Meteor(point);
    // Both draws must succeed, which makes strikes rare and lets their rate grow with the square
    // of the value: at 22 it is 1 in 100 times 1 in 10000, or one in a million for each corner and
    // frame.
    if (r_autozing.on() && Rnd(2200) < r_autozing.value() && Rnd(220000) < r_autozing.value()) StrikeLightning(point);
    if ((r_autosnow.on() || texture.skysnow) && Chance(r_autosnow.value() + 1)) Part_SnowFlake(point);
    if ((r_autolightday.on() || texture.skylight) && Chance(r_autolightday.value() + 2)) Part_SkyLightShaft(point);
}

// The caller has already let only one call in 500 through. A letter without a case gives off
// nothing.
void R_SurfaceParticleEffect(char kind, Vec3 point) {
    switch (kind) {
        case 'r': return Part_RainDrop(point + Scatter(31, 16));
        case 'd':
            // 63 of the 32000 remainders pass, about one in 508, so 'd' drips far more seldom than
            // 'r' rains.
            if (Random() % 32000 <= 62) Part_RainDrop(point + Scatter(31, 16));
            return;
        case 's': return Part_SnowFlake(point + Scatter(31, 16));
        case 'l': return Part_LightShaft(point, 0);
        case 'p': {
            // The arguments' draws are named, so that they come in this order with any compiler.
            const Vec3 place = point + Scatter(63, 32);
            const Vec3 velocity = Scatter(15, 8);
            return Part_ParticleBlastTimed(place, velocity, 1, {55, 55, 255}, 16, Random() & 7);
        }
        default: return;
    }
}

// A texture such as "*waterfx904" names the colour of its fog. False, and no puff, for any other.
bool EmitColoredFog(Vec3 point, const bsptexture_t& texture, float alpha) {
    // In "*waterfx904" the '9' stands at index 8.
    constexpr int kFirstDigit = 8;
    const bool has_effect = texture.waterfx || texture.lava_fx || texture.tele_fx || R_IsInvisibleLiquid(texture);
    if (!has_effect || !IsDigit(texture.name[kFirstDigit])) return false;
    // The digit only shows that a colour was named. The colour itself is taken from the texture's
    // field, not read from the name here.
    const auto [red, green, blue] = texture.color;
    Part_SurfaceColouredFog(point, static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue), alpha);
    return true;
}

void EmitFromLava(Vec3 point, const bsptexture_t& texture) {
    const auto fires = static_cast<float>(hell_fires);
    // Each fire makes the next less likely: one chance in 1000 for the first, one in 2500 once
    // three burn. With r_autohell at 4, no fifth fire is lit.
    if (fires < r_autohell.value() && OneIn(500 * fires + 1000)) {
        ++hell_fires;
        CL_SpawnStaticFXPair(point);
    }
    if (!(r_autolava.on() || texture.lava_fx) || !OneIn(8)) return;
    // Only the value 2 gives haze, at one call in 8 times 32, or 256. EmitColoredFog draws its
    // puff while it is being tested, so it must stay last in the condition. The plain haze stands
    // in when it returns false.
    if (r_autolava.value() == 2 && OneIn(32) && !EmitColoredFog(point, texture, r_autolava.value()))
        Part_LavaHaze(point);
    // A marked texture passes 7 whatever the variable holds.
    Part_LavaFire(point, Bits(texture.lava_fx ? 7 : ToInt(r_autolava.value())));
}

void EmitFromTeleporter(Vec3 point, const bsptexture_t& texture) {
    // The flag lets a teleporter through with the variable at 0. The choice below then falls on
    // the flares, since only exactly 1 picks the other effect.
    if (!(r_autotele.on() || texture.tele_fx) || !OneIn(64)) return;
    (r_autotele.value() == 1 ? Part_ImplosionFX : Part_ImplosionFlares)(point);
}

void EmitFromWater(Vec3 point, const bsptexture_t& texture) {
    if (!(r_autofogwater.on() || texture.waterfx || texture.no_draw) || !OneIn(256)) return;
    if (!EmitColoredFog(point, texture, r_autofogwater.value())) Part_SurfaceFog(point);
}

// Called once for each point that R_EmitLiquidParticles picks, with the point already in world
// space.
void EmitLiquidAt(Vec3 point, const bsptexture_t& texture) {
    const std::string_view name = texture.name;
    if (name.starts_with(kParticlesOnly) && OneIn(500))
        R_SurfaceParticleEffect(texture.name[kParticlesOnly.size()], point);
    if (name.starts_with("*la")) {
        EmitFromLava(point, texture);
    } else if (name.starts_with("*te")) {
        EmitFromTeleporter(point, texture);
    } else {
        // Takes every other name, so a "*lu" texture may give off fog here as well as its own
        // particles above.
        EmitFromWater(point, texture);
    }
    if (r_autobubbleglobal.on() && OneIn(50)) Part_Bubble(Below(point, 4 * Rnd(600)));
}

}  // namespace

// Corners are kept in the model's space, so a moving brush needs the placement to have its weather
// start where it is seen.
void R_EmitWeather(const bspsurface_t& surface, const BrushPlacement& placement) {
    if (!MayEmit()) return;
    ForEachCorner(surface, [&](Vec3 corner) { EmitWeatherAt(placement.ToWorld(corner), *surface.texinfo->texture); });
}

void R_EmitLiquidParticles(const bspsurface_t& surface, const BrushPlacement& placement) {
    if (!MayEmit()) return;
    for (const glpoly_t* poly = surface.polys; poly; poly = poly->next) {
        // The first two corners give off from themselves. From the third on, a random walk towards each corner in
        // turn, starting at the second, spreads the particles over the polygon.
        Vec3 point;
        for (size_t i = 0; i < poly->verts.size(); ++i) {
            const Vec3 corner = poly->verts[i].position;
            // Each axis moves half the way or not at all, on its own coin: from x 0 towards a
            // corner at x 64 the walk goes to 32 or stays at 0. The point therefore stays inside
            // the box that the corners span. It must outlive the inner loop's turns, as each step
            // starts from the last.
            point = i < 2 ? corner : point + Multiply(corner - point, PerAxis([] { return Coin() ? 0.5f : 0; }));
            EmitLiquidAt(placement.ToWorld(point), *surface.texinfo->texture);
        }
    }
}

bool R_IsInvisibleLiquid(const bsptexture_t& texture) {
    return texture.no_draw || std::string_view(texture.name).starts_with(kParticlesOnly);
}

void R_SurfaceMist(Surfaces surfaces, const BrushPlacement& placement) {
    if (!MayEmit()) return;
    for (const bspsurface_t* surface : surfaces) {
        ForEachCorner(*surface, [&](Vec3 corner) {
            // The draw is made for each corner, so surfaces with more corners give off more mist.
            if (OneIn(64)) Part_SurfaceMist(placement.ToWorld(corner));
        });
    }
}

void R_ResetHellFires() { hell_fires = 0; }
