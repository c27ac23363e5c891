// Turns an entity's effect bits, numbered effect and model flags into lights, flares, particles and idle motions.
//
// The lights of one entity share a key, so of several only the last one shines.
#include "effects/entity_effects.h"

#include <cmath>
#include <cstdint>

#include "effects/chance.h"
#include "effects/explosions.h"
#include "effects/trails.h"
#include "effects/typed_particles.h"
#include "effects/variables.h"
#include "effects/weather.h"
#include "model/model.h"
#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/lights.h"
#include "scene/variables.h"

namespace {

// A light that is renewed every frame needs to last no longer than this.
constexpr float kLightLife = 0.01f;
constexpr float kBriefLightLife = 0.001f;

constexpr int kTracerColor = 63;
constexpr int kSideTracerColor = 236;
constexpr Vec3 kUpwards = {0, 0, 10};

// In degrees. Everything that spins does so in step.
float SpinAngle() { return AngleWrap360(static_cast<float>(cl.time * 100)); }

// 0 to twice the amplitude, two times for each turn of the spin.
float Bob(float amplitude, float phase = 0) {
    // The 1 keeps the swing of the sine from going below 0: with an amplitude of 5 and no phase,
    // the result is 5 at 0 degrees, 10 at 45 and 0 at 135. Because the angle is multiplied by a
    // whole number, the wrap of SpinAngle from 360 to 0 causes no jump.
    return amplitude * (1 + std::sin(2 * SpinAngle() * kDegreesToRadians + phase));
}

// Records lie side by side in their tables, so neighbours come out a radian apart.
float BobOutOfStep(const entity_t& entity) {
    // Dividing the address by the record's size moves the phase by 1 from one record to the next,
    // and the remainder keeps it small enough for a float to hold exactly. An entity keeps its
    // phase as long as its record stays at the same address.
    return Bob(5, static_cast<float>(reinterpret_cast<std::uintptr_t>(&entity) / sizeof entity % 360));
}

void Flare(const entity_t& entity, int scale, int alpha = 20) {
    R_AddWhiteFlare(entity.origin, scale, FlareType::Normal, alpha);
}

// All three bits pass the same `key`, so their order ranks them: the dim light replaces the bright
// one, and that replaces the muzzle flash. Each bit still adds a flare of its own.
void RunLightBits(Flags<EffectBit> effects, const entity_t& entity, int key) {
    const Vec3 raised = entity.origin + Vec3{0, 0, 16};
    if (effects.has(kEffectMuzzleFlash)) {
        CL_AddDlight(key, raised + AnglesToVectors(entity.angles).forward * 18, 130, kLightLife).minlight = 1;
        Flare(entity, 200);
    }
    if (effects.has(kEffectBrightLight)) {
        CL_AddDlight(key, raised, 300, kBriefLightLife);
        Flare(entity, 150);
    }
    if (effects.has(kEffectDimLight)) {
        CL_AddDlight(key, entity.origin, 230 + Bits(31), kBriefLightLife);
        Flare(entity, Random() & 31);
    }
}

// These follow the entity's own bits even when a model script is being run.
void RunParticleBits(entity_t& entity) {
    const Flags<EffectBit> effects = entity.effects;
    // One bit with two looks: r_efflies picks the flies, and while it is off the entity gets the
    // glow shell instead.
    if (effects.has(kEffectFlies) && r_efflies.on()) Part_EntityFlies(entity);
    if (effects.has(kEffectFlies) && !r_efflies.on()) Part_EntityGlowShell(entity);
    if (effects.has(kEffectBlueFire)) Part_BlueFire(entity, true);
    if (effects.has(kEffectFlame)) Part_EntityFlame(entity);
    if (effects.has(kEffectEngineFire)) Part_EngineFire(entity);
    if (effects.has(kEffectSparks)) Part_SparkShower(entity.origin, kUpwards);
    if (effects.has(kEffectFireSmoke) && entity.model) {
        const model_t& model = *entity.model;
        // A point in the model's box, with a fraction drawn for each axis: between -16 and 16, a
        // fraction of 0.75 gives -16 + 32 * 0.75 = 8. The box is not turned with the entity's
        // angles.
        const Vec3 inside = model.mins + Multiply(model.maxs - model.mins, PerAxis(RandomFraction));
        Part_FireSmokeBurst(entity.origin + inside, 1 + Rnd(3));
    }
}

void RunExtendedBits(Flags<ExtendedEffectBit> effects, entity_t& entity) {
    using Bit = ExtendedEffectBit;
    if (effects.has(Bit::VoreTrail)) Part_VoreTrail(entity.previous_origin, entity);
    if (effects.has(Bit::BigFire)) Part_BigFire(entity, true);
    if (effects.has(Bit::FogMaker)) Part_FogMaker(entity.origin);
    if (effects.has(Bit::FogMakerLite)) Part_FogMakerLite(entity.origin);
    if (effects.has(Bit::SparkShower)) Part_SparkShower(entity.origin, kUpwards);
    if (effects.has(Bit::Waterfall)) Part_Waterfall(entity);
    if (effects.has(Bit::BubbleBurst)) Part_EntityBubbleBurst(entity);
    // Adds 0 to 6. It comes last, so the effects above start from the origin as it was, while the
    // numbered effect and the model flags, which run later, see the raised one.
    if (effects.has(Bit::Bob)) entity.origin.z += Bob(3);
}

void BurnAsTorch(const entity_t& entity, int key) {
    Part_EntitySmokeSmall(entity);
    Part_SmallFlame(entity, true);
    if (Coin()) Part_SmallFlame(entity, true);
    CL_AddDlight(key, entity.origin, 150 + Bits(7), 0);
}

// The effect is one value and not a set of bits, so at most one case runs, and a number without a
// case does nothing. The box effects span `from` and `to`, which bobbing leaves alone because it
// changes `origin`.
void RunNumberedEffect(NumberedEffect effect, entity_t& entity, int key) {
    using Effect = NumberedEffect;
    const Vec3& from = entity.previous_origin;
    const Vec3& to = entity.current_origin;
    switch (effect) {
        case Effect::SpinYaw: entity.angles[kYaw] = SpinAngle(); break;
        case Effect::SpinRoll: entity.angles[kRoll] = SpinAngle(); break;
        case Effect::SpinPitch: entity.angles[kPitch] = SpinAngle(); break;
        case Effect::SpinAll: entity.angles = Splat(SpinAngle()); break;
        case Effect::Bob: entity.origin.z += Bob(5); break;
        case Effect::BobOutOfStep: entity.origin.z += BobOutOfStep(entity); break;
        // Mirrors Effect::Bob: when that is at 10 this is at 0, so two entities with these effects
        // trade heights.
        case Effect::CounterBob: entity.origin.z += 10 - Bob(5); break;
        // Runs from -5 to 5, so this one also dips below the origin.
        case Effect::CounterBobLow: entity.origin.z += 5 - Bob(5); break;

        case Effect::Snow: Part_BoxSnow(from, to, 1); break;
        case Effect::DarkMotes: Part_BoxDarkMotes(from, to, 1); break;
        case Effect::OrangeSmoke: Part_BoxOrangeSmoke(from, to, 1); break;
        case Effect::WhiteSmoke: Part_BoxWhiteSmoke(from, to, 1); break;
        case Effect::BlackSmoke: Part_BoxBlackSmoke(from, to, 1); break;

        case Effect::SmokeShell: Part_EntitySmokeShell(entity); break;
        case Effect::Smoke: Part_EntitySmoke(entity); break;
        case Effect::SmokeDense: Part_EntitySmokeDense(entity); break;
        case Effect::SmokeSmall: Part_EntitySmokeSmall(entity); break;
        case Effect::EngineFire: Part_EngineFire(entity); break;
        case Effect::EngineFireSmall: Part_EngineFireSmall(entity); break;
        case Effect::EngineFire2: Part_EngineFire2(entity); break;
        case Effect::WobblingJet: Part_WobblingJet(entity); break;
        case Effect::BlueJet: Part_BlueJet(entity); break;
        case Effect::Torch: BurnAsTorch(entity, key); break;

        case Effect::RisingSmokeTrail: Part_FadingSmokeTrail(entity.origin, entity, false); break;
        case Effect::FallingSmokeTrail: Part_FadingSmokeTrail(entity.origin, entity, true); break;
        case Effect::RingTrail: Part_FadingRingTrail(entity.origin, entity); break;
        case Effect::PaletteTrail:
            Part_PaletteTrail(entity.origin, entity.trail_oldorigin, entity, kTracerColor);
            break;

        case Effect::FlickeringLight: CL_AddDlight(key, entity.origin, 250 + Bits(31), 0); break;
        case Effect::Bright: entity.light_offset = Splat(255); break;
        case Effect::Dark: entity.light_offset = Splat(-255); break;
        case Effect::Flare: Flare(entity, 200); break;
        case Effect::HugeFlare: Flare(entity, 2000, 100); break;
        default: break;
    }
}

// The trail and the light go to whatever carries the flag. The sparks also need a model that is
// marked as a missile or whose script asks for them.
void FlyAsMissile(entity_t& entity, int key) {
    Part_MissileTrail(entity);
    CL_AddDlight(key, entity.trail_oldorigin, 250, kLightLife);

    const model_t* model = entity.model;
    if (!model || !(model->HasEffect(ModelEffect::Missile) || model->script_uses.Has(ModelEffect::SparkShower))) return;
    // A model's pitch counts upward, against that of a view.
    const Vec3 length = Multiply(AnglesToVectors(entity.angles).forward, {28, 28, -28});
    // The sparks start behind the origin and end ahead of it: a level missile flying along x has a
    // `length` of (28, 0, 0), so they run from 11.2 units behind to 28 units in front.
    TPart_TrailEffect(entity.origin - length * 0.4f, entity.origin + length, TrailEffect::Sparks);
}

// Joins the entity's last three positions with one another.
void LeaveTripleTrail(const entity_t& entity) {
    TPart_TrailEffect(entity.origin, entity.trail_origin, TrailEffect::BlueBeam);
    TPart_TrailEffect(entity.trail_origin, entity.trail_oldorigin, TrailEffect::BlueBeam);
    TPart_TrailEffect(entity.trail_oldorigin, entity.origin, TrailEffect::BlueBeam);
}

// The order matters. Rotate comes first, so what follows sees the raised origin and FlyAsMissile
// the new yaw, while the bob at the end comes after the trails and does not shift them. The lights
// share `key`, so the last one set wins: a grenade that is also a tracer glows as a tracer.
void RunModelFlags(Flags<ModelFlag> flags, entity_t& entity, int key) {
    if (flags.has(ModelFlag::Rotate)) {
        entity.angles[kYaw] = SpinAngle();
        if (r_bobbing.on()) entity.origin.z += Bob(5);
    }
    if (flags.has(ModelFlag::Missile)) FlyAsMissile(entity, key);
    if (flags.has(ModelFlag::Grenade)) {
        Part_GrenadeTrail(entity.trail_oldorigin, entity.origin, entity);
        CL_AddDlight(key, entity.origin, 25, kLightLife);
    }
    // The trail is paced, so a model with both flags bleeds no more than with one.
    if (flags.has({ModelFlag::Gib, ModelFlag::SmallGib})) Part_BloodTrail(entity.trail_oldorigin, entity);
    if (flags.has(ModelFlag::Tracer)) {
        Part_PaletteTrail(entity.trail_origin, entity.origin, entity, kTracerColor);
        CL_AddDlight(key, entity.origin, 250, kLightLife).color = {0.42f, 0.42f, 0.06f};
    }
    if (flags.has(ModelFlag::SideTracer)) {
        Part_PaletteSideTrail(entity.trail_oldorigin, entity.origin, entity, kSideTracerColor);
        CL_AddDlight(key, entity.origin, 250, kLightLife).color = {0.88f, 0.58f, 0.31f};
    }
    if (flags.has(ModelFlag::TripleTrail)) LeaveTripleTrail(entity);
    // Adds to the lift that Rotate may have given, so a model with both flags can rise by up to
    // 20.
    if (flags.has(ModelFlag::Bob)) entity.origin.z += BobOutOfStep(entity);
}

}  // namespace

// Goes from the effect bits to the model's flags. A light set later replaces an earlier one, as
// all of them get the same `key`, whereas the bobs of the different stages add up in the origin.
void CL_EntityEffects(Flags<EffectBit> effects, Flags<ExtendedEffectBit> effects2, NumberedEffect effect,
                      Flags<ModelFlag> model_flags, entity_t& entity, int key) {
    if (!effects.empty()) {
        RunLightBits(effects, entity, key);
        RunParticleBits(entity);
    }
    RunExtendedBits(effects2, entity);
    // While a flickering light is out, so is everything that the model's flags would do.
    if (effect == NumberedEffect::FlickeringLight && Coin()) return;
    RunNumberedEffect(effect, entity, key);
    RunModelFlags(model_flags, entity, key);
}
