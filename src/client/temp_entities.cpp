// The temporary-entity message: impacts, explosions, weather, trails, beams and emitters.
#include <algorithm>

#include "client/beams.h"
#include "client/parse.h"
#include "client/programs.h"
#include "client/view.h"
#include "effects/chance.h"
#include "effects/explosions.h"
#include "effects/particle.h"
#include "effects/sparks.h"
#include "effects/static_effects.h"
#include "effects/typed_particles.h"
#include "effects/variables.h"
#include "effects/weather.h"
#include "model/model.h"
#include "model/terrain.h"
#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/lights.h"
#include "sound/builtin_sounds.h"

namespace {

// Turns one temporary-entity message into particles, lights, flares and sounds. CL_ParseTEnt takes
// the type byte, offers it to the beams, treats static effects apart and looks up the rest in
// kEffects. The row's reader takes the body from the stream, shows the effect and returns its
// place, which goes to the effect program under the row's function name. AtPoint, InBox and
// AlongLine fit plain effect functions to the common body layouts. A reader has to consume its
// whole body, since the next read starts wherever it stopped.
dlight_t& Flash(Vec3 point, float radius, float life, float decay) {
    return CL_AddDlight(0, point, radius, life, decay);
}

// Depends on "extra_fx", unlike the light of Blast, which is added regardless.
void SmallFlash(Vec3 point) {
    if (extra_fx.on()) Flash(point, 32, 0.5f, 10);
}

// A probe that ends in the terrain flashes there, as a server's move into it does.
bool IsBlocked(Vec3 from, Vec3 point) {
    // The terrain is traced along the whole probe; a fraction below 1 means that it was hit before
    // the end. Each blocked probe flashes, so one impact can flash several times.
    if (Env_IsActive()) {
        const trace_t terrain = Env_ClipTraceToTerrain(from, point).trace;
        if (terrain.fraction < 1) {
            Part_CircleFlash(terrain.endpos);
            return true;
        }
    }
    // Unlike the terrain trace, this looks only at the probe's end, not at the path to it.
    const hull_t& hull = cl.worldmodel->hulls[0];
    return SV_HullPointContents(hull, hull.firstclipnode, point) == Contents::Solid;
}

// The message does not say which way the wall faces, so the six sides of the point are probed.
Vec3 ImpactDirection(Vec3 point) {
    Vec3 direction;
    // IsBlocked dereferences the world model, so without one no probe may be made.
    if (cls.demoplayback || !cl.worldmodel) return direction;
    // Both numbers are drawn once, so all six probes share the same reach and push.
    const float reach = 5 + Rnd(20);
    const float push = Rnd(40) - 20;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            Vec3 probe = point;
            probe[axis] += side * reach;
            // With a push of 10, a wall on the +x side alone gives x = -10. Walls on both sides of
            // an axis cancel out to 0.
            if (IsBlocked(point, probe)) direction[axis] -= side * push;
        }
    }
    return direction;
}

void Sparks(Vec3 point, int count) { TPart_SpawnByType(point, count, 100, 1, ParticleType::Spark); }

void Ricochet(Vec3 point) {
    // The binding needs ricochets to hold exactly three sounds; another count does not compile.
    const auto& [first, second, third] = cl_sfx.ricochets;
    S_PlayAt(Chance(80) ? cl_sfx.tink : MostlyFirst(third, first, second), point);
}

// Impacts.

void Spike(Vec3 point) {
    SmallFlash(point);
    CL_AddAfterglow(point, StaticEmitter::Sparks, StaticLifetime::Waning);
    Sparks(point, 3);
    Part_SpikeSparks(point, ImpactDirection(point));
    if (Chance(10)) Part_SparkStreaks(point);
    if (Chance(4)) Part_SmokingDebris(point);
    Ricochet(point);
}

// Heavier than Spike: 32 sparks instead of 3, and streaks every time rather than by chance.
void SuperSpike(Vec3 point) {
    Part_SpikeSparks(point, ImpactDirection(point));
    Part_SparkStreaks(point);
    CL_AddAfterglow(point, StaticEmitter::Sparks, StaticLifetime::Waning);
    Sparks(point, 32);
    SmallFlash(point);
    if (Chance(5)) Part_ImplosionStreaks(point);
    Ricochet(point);
}

// Unlike the spikes, a gunshot plays no ricochet and leaves no afterglow.
void GunShot(Vec3 point) {
    SmallFlash(point);
    Part_SparkShower(point, ImpactDirection(point));
    for (int puff = 0; puff < 3; ++puff) Part_GunshotSmoke(point);
    if (Chance(5)) Sparks(point, 4);
    if (Chance(4)) Part_SparkStreaks(point);
}

void WizSpike(Vec3 point) {
    Part_GenericEffect(point, {}, 20, 30);
    S_PlayAt(cl_sfx.wizard_hit, point);
    SmallFlash(point);
}

void KnightSpike(Vec3 point) {
    Part_GenericEffect(point, {}, 226, 20);
    S_PlayAt(cl_sfx.knight_hit, point);
    SmallFlash(point);
}

// Adds no particles of its own, and shares its sound with WizSpike.
void Plasma(Vec3 point) {
    S_PlayAt(cl_sfx.wizard_hit, point);
    SmallFlash(point);
}

// Explosions and splashes.

// The bang and the light that every explosion has.
dlight_t& Blast(Vec3 point, float radius, float life, float decay) {
    S_PlayAt(cl_sfx.explosion, point);
    // The light is handed back so that a caller can recolour it, as TarExplosion does.
    return Flash(point, radius, life, decay);
}

void Explosion(Vec3 point) {
    TPart_Explosion(point);
    Part_ExplosionSmall2(point);
    TPart_WhiteBlobs(point);
    V_ExplosionFlash();
    CL_AddAfterglow(point, StaticEmitter::Sparks, StaticLifetime::Waning);
    // A second small explosion, on top of the one above, needs a value over 5 and not merely a
    // variable that is on.
    if (extra_fx.value > 5) Part_ExplosionSmall2(point);
    Blast(point, 500, 0.5f, 200);
    for (int spark = 0; spark < 12; ++spark) Part_FireSpark(point, 28, 3 + RndInt(9));
    R_AddWhiteFlare(point, 300, FlareType::Normal, 320);
}

void TarExplosion(Vec3 point) {
    Part_TarExplosion(point);
    Blast(point, 300, 0.5f, 300).color = {1, 0, 1};
}

// The numbers are template arguments so that each instance takes just a point, as AtPoint
// requires. The one with 20, 0.1f and 100 gives a light of radius 20, life 0.1 and decay 100.
template <auto kParticles, int kRadius, float kLife, int kDecay>
void SmallExplosion(Vec3 point) {
    kParticles(point);
    Blast(point, kRadius, kLife, kDecay);
}

void LavaSplash(Vec3 point) {
    Part_LavaSplash(point);
    // Two separate afterglows are added at the same point.
    for (int fire = 0; fire < 2; ++fire) CL_AddAfterglow(point, StaticEmitter::Flames, StaticLifetime::WaningSlowly);
    if (extra_fx.on()) S_PlayAt(cl_sfx.lava_splash, point);
}

void Teleport(Vec3 point) {
    Part_TeleportSplash(point);
    R_AddWhiteFlare(point, 2000, FlareType::Normal, 100);
    SmallFlash(point);
    CL_AddAfterglow(point, StaticEmitter::Lightning, StaticLifetime::Waning);
    TPart_WhiteBlobs(point);
}

// The readers of the bodies. Each shows its effect and returns what the effect program is told of it.

template <auto kEffect>
EffectPlace AtPoint(MessageReader& message) {
    const Vec3 point = message.Coords();
    kEffect(point);
    // Only the first position is given; the second keeps its default.
    return {point};
}

template <auto kEffect>
EffectPlace InBox(MessageReader& message) {
    // Each corner is read in its own statement because C++ does not fix the order in which call
    // arguments are evaluated. The count can be read inside the call below, as it is the only read
    // left.
    const Vec3 mins = message.Coords();
    const Vec3 maxs = message.Coords();
    kEffect(mins, maxs, message.Short());
    return {mins, maxs};
}

template <auto kEffect>
EffectPlace AlongLine(MessageReader& message) {
    // Braces evaluate from left to right, so the start is read before the end. Parentheses would
    // not promise that.
    const EffectPlace place{message.Coords(), message.Coords()};
    // The effect gets copies of the start and the angles, so the place returned holds the start as
    // it was sent.
    Vec3 start = place.first;
    Vec3 angles = message.Coords();
    kEffect(start, place.second, angles);
    return place;
}

EffectPlace ReadPaletteExplosion(MessageReader& message) {
    const Vec3 point = message.Coords();
    const int first_color = message.Byte();
    const int color_count = message.Byte();
    Part_Explosion2(point, first_color, color_count);
    Blast(point, 300, 0.5f, 300);
    return {point};
}

EffectPlace ReadCustomParticles(MessageReader& message) {
    constexpr uint32_t kParticleFlags = static_cast<uint32_t>(Motion::Bubble) | static_cast<uint32_t>(Motion::Drop);
    const Vec3 origin = message.Coords();
    const Vec3 color = message.Coords();
    const Vec3 velocity = message.Coords();
    const int count = message.Byte();
    const int texture = message.Byte();
    const int bounce = message.Byte();
    const int size = message.Byte();
    const int life = message.Byte();
    // The byte still has to be read, or the next read would begin one byte early.
    message.Byte();  // unused
    Part_CustomFX(origin, color, velocity, count, texture, bounce, size, life, kParticleFlags);
    return {origin};
}

EffectPlace ReadParticleBlast(MessageReader& message) {
    const Vec3 origin = message.Coords();
    // Here the velocity comes before the colour, the reverse of ReadCustomParticles. The calls to
    // the effects have argument orders of their own, so the reads cannot be rearranged to match
    // them.
    const Vec3 velocity = message.Coords();
    const Vec3 color = message.Coords();
    const int count = message.Byte();
    const int spread = message.Byte();
    Part_ParticleBlast(origin, velocity, count, color, spread);
    return {origin};
}

// Returns nothing, as the effect program is not told of static effects.
void ReadStaticEffect(MessageReader& message) {
    const int version = message.Byte();
    // Checked before the other fields are read, since their layout belongs to this version.
    if (version != kStaticFxVersion) Host_Error("StaticFX proto unsuported version %d \n", version);
    const Vec3 origin = message.Coords();
    const Vec3 second = message.Coords();
    const StaticEmitter emitter{message.Byte()};
    const StaticLifetime lifetime{message.Byte()};
    const float life = message.Byte();
    // The byte is divided by a scale so that it can carry fractions, while the life above is a
    // whole number.
    const float strength = static_cast<float>(message.Byte()) / kStaticFxValueScale;
    CL_AddStaticFX(origin, second, emitter, lifetime, life, strength, message.Byte());
}

struct EffectRow {
    TempEntity type;
    std::string_view function;  // of the effect program
    EffectPlace (*read)(MessageReader&);
};

// The order of the rows does not matter as long as each type appears once, since the first match
// wins. The strings are the names looked up in the effect program, so "Te_KnightWizSpike" has to
// stay even though it differs from its type. Types claimed by the beams never get here.
constexpr EffectRow kEffects[] = {
    {TempEntity::Spike, "Te_Spike", AtPoint<Spike>},
    {TempEntity::SuperSpike, "Te_SuperSpike", AtPoint<SuperSpike>},
    {TempEntity::GunShot, "Te_GunShot", AtPoint<GunShot>},
    {TempEntity::Explosion, "Te_Explosion", AtPoint<Explosion>},
    {TempEntity::TarExplosion, "Te_TarExplosion", AtPoint<TarExplosion>},
    {TempEntity::WizSpike, "Te_WizSpike", AtPoint<WizSpike>},
    {TempEntity::KnightSpike, "Te_KnightWizSpike", AtPoint<KnightSpike>},
    {TempEntity::LavaSplash, "Te_LavaSplash", AtPoint<LavaSplash>},
    {TempEntity::Teleport, "Te_Teleport", AtPoint<Teleport>},
    {TempEntity::Explosion2, "Te_Explosion2", ReadPaletteExplosion},
    {TempEntity::Snow, "Te_Snow", InBox<Part_BoxSnow>},
    {TempEntity::Rain, "Te_Rain", InBox<Part_BoxRain>},
    {TempEntity::Plasma, "Te_Plasma", AtPoint<Plasma>},
    {TempEntity::RailTrail, "Te_RailTrail", AlongLine<Part_RailTrail>},
    {TempEntity::CustomFx, "Te_CustomFX", ReadCustomParticles},
    {TempEntity::ExplosionSmall, "Te_ExplosionSmall", AtPoint<SmallExplosion<Part_ExplosionSmall, 20, 0.1f, 100>>},
    {TempEntity::ExplosionSmall2, "Te_ExplosionSmall2", AtPoint<SmallExplosion<Part_ExplosionSmall2, 80, 0.1f, 200>>},
    {TempEntity::ExplosionSmall3, "Te_ExplosionSmall3", AtPoint<SmallExplosion<Part_ExplosionSmall3, 280, 0.3f, 200>>},
    {TempEntity::AlienExplosion, "Te_AlienExplosion", AtPoint<SmallExplosion<Part_AlienExplosion, 80, 0.1f, 200>>},
    {TempEntity::Trails, "Te_Trails", AlongLine<Part_SpiralTrails>},
    {TempEntity::Implosion, "Te_ImplosionFX", AtPoint<Part_ImplosionFX>},
    {TempEntity::StaticFog, "Te_StaticFog", AtPoint<Part_StaticFog>},
    {TempEntity::ParticleBlast, "Te_ParticleBlast", ReadParticleBlast},
};

}  // namespace

void CL_ParseTEnt(MessageReader& message) {
    const TempEntity type{message.Byte()};
    // A beam's body is read by the beam parser. When it declines, the readers below expect the
    // stream to stand just after the type byte.
    if (CL_ParseBeam(message, type)) return;
    if (type == TempEntity::StaticFx) return ReadStaticEffect(message);

    const auto row = std::ranges::find(kEffects, type, &EffectRow::type);
    if (row != std::end(kEffects)) {
        // The argument is evaluated before the call, so the body is consumed and the built-in
        // effect shown even when no program runs.
        CL_RunEffectProgram(row->function, row->read(message));
    } else if (!CL_RunEffectProgram("Te_NetworkMessage", {})) {
        // An unknown type goes to the program's general function first. It becomes an error only
        // when that did not run, as nothing here knows how long the body is.
        Host_Error("CL_ParseTEnt: bad type");
    }
}
