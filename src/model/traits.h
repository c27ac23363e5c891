// How a model looks and what it emits, beyond its shape: set from its file, its name and its model script.
#pragma once

#include <cstdint>

#include "core/flags.h"
#include "core/vec3.h"

// The flags of an MDL file, which a model script may replace.
enum class ModelFlag : uint32_t {
    Missile = 1,
    Grenade = 2,
    Gib = 4,
    Rotate = 8,
    Tracer = 16,
    SmallGib = 32,
    SideTracer = 64,
    TripleTrail = 128,
    Bob = 256,
};

// The effects that the renderer runs on every entity of a model. Model scripts name most of them as "use_" keywords.
enum class ModelEffect : uint8_t {
    None = 0,
    Missile = 1,
    FireLamp = 2,
    Flame = 3,
    SparkingFlame = 4,
    Hidden = 5,
    BlueFire = 6,
    BlueFire2 = 7,
    DowFire = 8,
    EngineFire2 = 9,
    BigFire = 10,
    FogMaker = 11,
    FogMakerLite = 12,
    Waterfall = 13,
    SparkShower = 14,
    Glow = 15,
    AlienBlood = 16,
    BoltFx = 17,
    Sun = 18,
    Laser = 19,
    Spike = 20,
    Lux = 21,
    GlowMarker = 22,
    Gib = 23,
    Grass = 24,
    Lux2 = 25,
    LaserBeam = 26,
    FootSound = 27,
    Scripted = 29,  // nothing of its own: it only makes the script's effects run
    Vore = 33,
    Light = 34,
    ScriptEffects = 35,  // the script's "effects" and "flags"
    WallSmoke = 36,
    Flies = 37,
    Explosion = 38,
    Glare = 39,
    SparkingLux = 41,

    // Scripts may name these two, but nothing shows them.
    Grass2 = 62,
    Flies1 = 63,
};

class ModelEffectSet {
public:
    constexpr void Add(ModelEffect effect) { bits_ |= Bit(effect); }
    constexpr bool Has(ModelEffect effect) const { return (bits_ & Bit(effect)) != 0; }

private:
    static constexpr uint64_t Bit(ModelEffect effect) { return uint64_t{1} << static_cast<int>(effect); }

    uint64_t bits_ = 0;
};

enum class FootstepKind { Player, Soldier, Enforcer, Demon, Ogre, Knight, Shambler };

struct ModelTraits {
    Flags<ModelFlag> flags;
    ModelEffect effect = ModelEffect::None;  // the numbered effect type; None means that no effect runs at all
    FootstepKind footstep = FootstepKind::Player;
    float glow_radius = 0;  // of the halo, 0 for none
    Vec3 glow_color;
    int corona_size = 0;  // of the white flare, 0 for none
    bool draw = true;     // false: only the effects show
    bool noshadow = false;
    bool fullbright = false;

    // From the model script. The three numbers are entity effects, as the server sends them.
    ModelEffectSet script_uses;
    int script_effects = 0;
    int script_effects2 = 0;
    int script_effect = 0;

    bool HasEffect(ModelEffect which) const { return effect == which || script_uses.Has(which); }
};

struct model_t;

// Gives a model the effect, glow, shadow and lighting that go with its name.
void Mod_ApplyNameTable(model_t& model);
