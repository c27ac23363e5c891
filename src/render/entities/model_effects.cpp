// The table of model effects, and those of them that are more than one particle recipe.
#include "render/entities/model_effects.h"

#include <algorithm>
#include <cstdint>

#include "effects/chance.h"
#include "effects/entity_effects.h"
#include "effects/explosions.h"
#include "effects/particle_textures.h"
#include "effects/sparks.h"
#include "effects/trails.h"
#include "effects/typed_particles.h"
#include "effects/variables.h"
#include "effects/weather.h"
#include "model/model.h"
#include "render/entities/footsteps.h"
#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/lights.h"
#include "scene/trace.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "video/batch.h"

namespace {

// Runs, for one entity, the table rows whose effects its model has, and lets their functions give
// off particles, flares, lights or sound. The functions share no state of their own: what must
// last between frames, such as the time of the next spark, is kept on the entity, and most lights
// here are added under a key made from the entity. Fading by distance comes before the check for a
// pause or a mirror, so it applies even when nothing is given off.
constexpr Vec3 kUp = {0, 0, 1};
constexpr Vec3 kWarmWhite = {250, 180, 105};

// An entity that the server does not number is known by where its record lies, under a negative key.
int LightKey(const entity_t& entity) {
    if (const int number = CL_EntityNumber(entity); number > 0) return number;
    // The remainder lies between 0 and INT32_MAX - 1, so the key runs from -1 down to -INT32_MAX.
    // It can neither overflow nor meet a server number, which is above 0. Dividing by the record's
    // size gives neighbours in an array neighbouring keys.
    return -1 - static_cast<int>(reinterpret_cast<uintptr_t>(&entity) / sizeof entity % INT32_MAX);
}

// A model's pitch runs the other way from a view's.
Vec3 Ahead(const entity_t& entity, float distance) {
    // Only z is turned round: a forward of (0.8, 0, -0.6) and a distance of 100 give a point 80
    // along x and 60 above the origin.
    return entity.origin + Multiply(AnglesToVectors(entity.angles).forward, {1, 1, -1}) * distance;
}

void Flare(Vec3 point, int scale, int alpha, Vec3 color) {
    R_AddColoredFlare(point, scale, FlareType::Normal, alpha, color);
}

void SparkingFlame(entity_t& entity) {
    const Vec3 origin = entity.origin;
    Part_EntityFlame(entity);
    // The draws are named, so that they come in this order with any compiler.
    const Vec3 spark = origin + Vec3{Rnd(18) - 9, Rnd(18) - 9, Rnd(23) - 10};
    Part_FireSpark(spark, 0, 6 + RndInt(10));
    const Vec3 ember = origin + Jitter(6);
    Part_FireSpark(ember, 0, 6 + RndInt(4));
    R_AddFlare(origin, 40, FlareType::Normal, 10, {199, 139, 139}, Part_PickTexture(TextureClass::Fire));
    Flare(origin + kUp * 4, 60, 80, {150, 0, 0});
}

void Missile(entity_t& entity) {
    // The thresholds add up: above 1 there is smoke, above 2 there are sparks as well, and at 1 or
    // below nothing is given off.
    if (extra_fx.value > 1) Part_MissileSmokeTrail(entity);
    if (extra_fx.value > 2) Part_SparkShower(entity.origin, -kUp);
}

void FireLamp(entity_t& entity) {
    Part_EntityFlame(entity);
    if (Chance(1.6f)) Part_BlackSmokePuff(entity.origin + kUp * 4);
    if (Chance(1)) Part_SparkShower(entity.origin, kUp * 4);
    Flare(entity.origin, 28, 90, {250, 0, 0});
    Flare(entity.origin + kUp * 10, 90, 50, {245, 210, 65});
}

void ThinBlueFire(entity_t& entity) {
    if (Coin()) Part_BlueFire(entity, false);
}

void Bolt(entity_t& entity) {
    if (Chance(4)) Part_BoltFx(entity.origin);
}

void Laser(entity_t& entity) {
    Flare(entity.origin + Jitter(2), 6, 90, {255, 100, 100});
    Flare(entity.origin, 18, 90, {250, 0, 0});
    Part_LaserSparkle(entity.origin);
    Part_ElectricZap(entity.origin);
}

void Spike(entity_t& entity) {
    if (Chance(0.5f)) Part_SpikeBeam(entity.origin, Ahead(entity, 425));
}

// A strip light: flares under the ceiling above it, and round itself.
struct Tube {
    float level;  // each whole number up to 4 adds a flare or the light
    bool needs_ceiling;
    float light_life;
};

// The levels are tested with "greater than", so level 2 gives the first two flares and stops short
// of the third, while level 4 gives all three and the light.
void ShineUnderCeiling(const entity_t& entity, Vec3 ceiling, const Tube& tube) {
    // Only a tube that hangs from a ceiling sparks there now and then.
    if (tube.needs_ceiling && Chance(2)) Part_SparkShower(ceiling, -kUp);
    Flare(ceiling - kUp, 70 + RndInt(20), 125, {100, 100, 255});
    if (tube.level > 1) Flare(ceiling - kUp * 6, 170 + RndInt(120), 25, {120, 120, 225});
    if (tube.level > 2) Flare(ceiling - kUp * 16, 290 + RndInt(110), 115, kWarmWhite);
    // With mod_tenebrae on, the light no longer depends on the level; a level of 0 has already
    // been turned away in Shine.
    if (tube.level > 3 || mod_tenebrae.on())
        CL_AddDlight(LightKey(entity), ceiling - kUp * 31, 300, tube.light_life, 200);
}

void Shine(const entity_t& entity, const Tube& tube) {
    if (tube.level == 0) return;
    // A ceiling more than 33 units above the origin counts as none.
    const LineTrace ceiling = Chase_TraceLine(entity.origin, entity.origin + kUp * 33);
    // A tube that needs no ceiling shines from the trace's impact point even when nothing was hit.
    // One that needs a ceiling and has none keeps only the flares round itself.
    if (ceiling.hit() || !tube.needs_ceiling) ShineUnderCeiling(entity, ceiling.impact, tube);
    if (tube.level > 1) Flare(entity.origin, 50 + RndInt(50), 10, {200, 200, 240});
    Flare(entity.origin, 100 + RndInt(100), 5, {200, 200, 240});
}

void Explosion(entity_t& entity) {
    Flare(entity.origin, 100 + RndInt(100), 115, kWarmWhite);
    // The colour is set on the light that the call returns, as none of the arguments carries it.
    CL_AddDlight(LightKey(entity), entity.origin, 200, 3, 200).color = {1, 0.7f, 0.6f};
    Part_BigFire(entity, false);
}

void ScriptEffects(entity_t& entity) {
    const model_t& model = *entity.model;
    CL_EntityEffects(Flags<EffectBit>::FromBits(model.script_effects),
                     Flags<ExtendedEffectBit>::FromBits(model.script_effects2), NumberedEffect{model.script_effect},
                     model.flags, entity, LightKey(entity));
}

void SparkNowAndThen(entity_t& entity) {
    if (entity.next_spark_time >= cl.time) return;
    // Counted from now and not from the time that was due, so an entity that has not been drawn
    // for a long while sparks once and does not catch up.
    entity.next_spark_time = static_cast<float>(cl.time) + 1 + Rnd(19);
    CL_SparkEffect(entity.origin);
}

void LaserBeam(entity_t& entity) {
    const Vec3 start = entity.origin;
    // The beam ends at whatever the trace meets first, so its length follows the world from frame
    // to frame.
    const Vec3 end = Chase_TraceLine(start, Ahead(entity, 9096)).impact;
    TPart_BeamSegment(start, end, 0.1f, 3, Vec3{255, 255, 1} / 255);

    // Drawn anew on each call, so the thickness of the beam flickers.
    const Vec3 edge = kUp * (2 + Rnd(1));
    const Color strong = MakeColor(0.7f, 0, 0, 1);
    const Color spent = MakeColor(0.7f, 0, 0, 0);
    const DrawScope scope;
    gl_state.texture = 0;
    // The beam is a single flat quad and has to show from both sides.
    gl_state.cull = Cull::Off;
    // The quad is see-through towards its far end, and writing its depth would hide what is drawn
    // behind it later.
    gl_state.depth_write = false;
    const std::span<Vertex, 4> quad = Batch_Quad();
    quad[0] = {start - edge, {}, strong};
    quad[1] = {start + edge, {}, strong};
    quad[2] = {end + edge, {}, spent};
    quad[3] = {end - edge, {}, spent};
}

// Fits a recipe that takes a point to the signature of the table. As the recipe is a template
// argument, each one gets a plain function of its own, whose address can stand in a constexpr row.
template <void (*recipe)(const Vec3&)>
void AtOrigin(entity_t& entity) {
    recipe(entity.origin);
}

struct EffectRow {
    ModelEffect effect;
    void (*run)(entity_t&);
};

// Rows run in this order, and the search does not stop at a match, so a model with several effects
// gets all of those listed. Grass has no row because it is handled before the loop. The lambdas
// must stay without captures, or they would not convert to the plain function pointer of a row.
constexpr EffectRow kEffects[] = {
    {ModelEffect::Flame, Part_EntityFlame},
    {ModelEffect::SparkingFlame, SparkingFlame},
    {ModelEffect::Missile, Missile},
    {ModelEffect::FireLamp, FireLamp},
    {ModelEffect::BlueFire2, ThinBlueFire},
    {ModelEffect::BlueFire, [](entity_t& e) { Part_BlueFire(e, false); }},
    {ModelEffect::DowFire, Part_EngineFire},
    {ModelEffect::EngineFire2, Part_EngineFire2},
    {ModelEffect::BigFire, [](entity_t& e) { Part_BigFire(e, false); }},
    {ModelEffect::FogMaker, AtOrigin<Part_FogMaker>},
    {ModelEffect::FogMakerLite, AtOrigin<Part_FogMakerLite>},
    {ModelEffect::Waterfall, Part_Waterfall},
    {ModelEffect::SparkShower, [](entity_t& e) { Part_SparkShower(e.origin, -kUp); }},
    {ModelEffect::AlienBlood, AtOrigin<Part_AlienBlood>},
    {ModelEffect::BoltFx, Bolt},
    {ModelEffect::Sun, AtOrigin<Part_SunRays>},
    {ModelEffect::Laser, Laser},
    {ModelEffect::Spike, Spike},
    {ModelEffect::Lux,
     [](entity_t& e) { Shine(e, {.level = r_autofluor.value, .needs_ceiling = true, .light_life = 13}); }},
    {ModelEffect::Glare, [](entity_t& e) { Shine(e, {.level = 4, .needs_ceiling = false, .light_life = 33}); }},
    {ModelEffect::Light, [](entity_t& e) { CL_AddDlight(LightKey(e), e.origin, 350, 0.01f, 300); }},
    {ModelEffect::Explosion, Explosion},
    {ModelEffect::Vore, [](entity_t& e) { Part_VoreTrail(e.origin, e); }},
    {ModelEffect::ScriptEffects, ScriptEffects},
    {ModelEffect::Gib, AtOrigin<Part_UnderwaterBlood>},
    {ModelEffect::Lux2, [](entity_t& e) { Flare(e.origin, 70 + RndInt(20), 95, Splat(200)); }},
    {ModelEffect::SparkingLux, SparkNowAndThen},
    {ModelEffect::WallSmoke, AtOrigin<Part_WallSmoke>},
    {ModelEffect::Flies, Part_EntityFlies},
    {ModelEffect::LaserBeam, LaserBeam},
    {ModelEffect::FootSound, R_PlayFootsteps},
};

}  // namespace

void R_DrawModelScriptEffects(entity_t& entity) {
    const model_t& model = *entity.model;
    if (model.effect == ModelEffect::None) return;
    // Ahead of the return below, because grass must have the right alpha in a mirror and in a
    // pause too.
    if (model.HasEffect(ModelEffect::Grass)) R_FadeWithDistance(entity);
    if (cl.paused || r_view.reflection) return;
    for (const EffectRow& row : kEffects) {
        if (model.HasEffect(row.effect)) row.run(entity);
    }
}

void R_FadeWithDistance(entity_t& entity) {
    // Opaque up to 800 units from the eye and gone at 1200. At 1000 units the result is 3 - 2.5 =
    // 0.5.
    const float alpha = 3 - 0.0025f * VectorLength(entity.origin - r_view.origin);
    // Capped only from above: beyond 1200 units the alpha is negative, and the mark set next is
    // what tells that the entity has faded out.
    entity.alpha = std::min(alpha, 1.0f);
    // Written both ways, so an entity that comes back within range loses the mark. Any other
    // numbered effect it had is overwritten.
    entity.effect = alpha < 0 ? NumberedEffect::FadedOut : NumberedEffect::None;
}
