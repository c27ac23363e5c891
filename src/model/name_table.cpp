// The effects, glows, shadows and lighting that models get by their names alone.
#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "model/load/loaders.h"
#include "model/traits.h"

namespace {

// A name is relative to "progs/", and one that ends in '*' is a prefix. What a rule leaves out stays as it was.
struct Rule {
    std::string_view name;
    // Empty means that the rule does not touch the effect, which is different from setting it to
    // None.
    std::optional<ModelEffect> effect;
    std::optional<int> corona;
    std::optional<float> glow;
    std::optional<Vec3> color;
    std::optional<FootstepKind> footstep;
};

using enum ModelEffect;

constexpr Vec3 kFireGlow = {0.7f, 0.49f, 0.28f};
constexpr Vec3 kRedGlow = {0.2f, 0.06f, 0.06f};
constexpr Vec3 kBlueGlow = {0.06f, 0.06f, 0.2f};

// Applied first, so the later tables can replace what is set here. "progs/s_explod.spr" matches no
// later rule and keeps its Explosion effect and corona of 10.
constexpr Rule kGlowSizes[] = {
    {.name = "fire.spr", .effect = BigFire, .corona = 10},
    {.name = "s_explod.spr", .effect = Explosion, .corona = 10},
    {.name = "missile.mdl", .glow = 6},
    {.name = "multimisil.mdl", .glow = 6},
    {.name = "plasma.mdl", .glow = 6},
    {.name = "glow_*", .glow = 24},
    {.name = "bolt*", .glow = 24},
    {.name = "laser.mdl", .glow = 24},
    {.name = "floater.mdl", .glow = 94},
    {.name = "fx_enginefire.mdl", .glow = 30},
    {.name = "fx_ffire.mdl", .glow = 30},
    {.name = "star2.mdl", .glow = 10},
};

// A separate table because only the first match in each table counts. "progs/bolt2.mdl" takes its
// radius of 24 from "bolt*" above, its blue from its own row here, and BoltFx from the table
// below. A model without a row above, such as "gexp.mdl", names its radius here.
constexpr Rule kGlowColors[] = {
    {.name = "missile.mdl", .color = kFireGlow},
    {.name = "plasma.mdl", .color = Vec3{0, 0.7f, 0}},
    {.name = "bolt.mdl", .color = kRedGlow},
    {.name = "fx_enginefire.mdl", .color = kRedGlow},
    {.name = "fx_ffire.mdl", .color = kRedGlow},
    {.name = "laser.mdl", .color = kRedGlow},
    {.name = "bolt2.mdl", .color = kBlueGlow},
    {.name = "floater.mdl", .color = kBlueGlow},
    {.name = "star2.mdl", .color = kBlueGlow},
    {.name = "bolt3.mdl", .color = kBlueGlow},
    {.name = "gexp.mdl", .glow = 20, .color = kFireGlow},
};

// Order matters, as the first match ends the search: a longer prefix must stand before a shorter
// one that covers it. "progs/fire2.mdl" gets SparkingFlame with a corona of 90; were "fire*"
// placed before "fire2*", it would become a FireLamp and lose the corona.
constexpr Rule kEffects[] = {
    {.name = "missile.mdl", .effect = Missile},
    {.name = "fire2*", .effect = SparkingFlame, .corona = 90},
    {.name = "flame2*", .effect = SparkingFlame, .corona = 90},
    {.name = "fire*", .effect = FireLamp, .corona = 90},
    {.name = "flame*", .effect = FireLamp, .corona = 90},
    {.name = "quaddama.mdl", .corona = 90},
    {.name = "lavaball.mdl", .effect = EngineFire2, .corona = 220},
    {.name = "bolt.mdl", .effect = Flame, .corona = 10},
    {.name = "k_spike.mdl", .effect = Flame, .corona = 40},
    {.name = "floater.mdl", .effect = BlueFire},
    {.name = "star2.mdl", .effect = BlueFire},
    {.name = "bolt2.mdl", .effect = BoltFx},
    {.name = "s_spike.mdl", .effect = Spike},
    {.name = "spike.mdl", .effect = Spike},
    {.name = "laser.mdl", .effect = Laser},
    {.name = "s_light.spr", .effect = Laser, .corona = 100, .glow = 20, .color = Splat(0.8f)},
    {.name = "glow_*", .effect = Glow},

    {.name = "multimisil.mdl", .effect = BlueFire2},
    {.name = "gib*", .effect = Gib},
    {.name = "grx_*", .effect = Grass},
    {.name = "candle*", .effect = Lux2},
    {.name = "lantern*", .effect = Lux2},
    {.name = "player.mdl", .effect = FootSound, .footstep = FootstepKind::Player},
    {.name = "soldier.mdl", .effect = FootSound, .footstep = FootstepKind::Soldier},
    {.name = "enforcer.mdl", .effect = FootSound, .footstep = FootstepKind::Enforcer},
    {.name = "demon.mdl", .effect = FootSound, .footstep = FootstepKind::Demon},
    {.name = "ogre.mdl", .effect = FootSound, .footstep = FootstepKind::Ogre},
    {.name = "knight.mdl", .effect = FootSound, .footstep = FootstepKind::Knight},
    {.name = "shambler.mdl", .effect = FootSound, .footstep = FootstepKind::Shambler},
    {.name = "v_spike.mdl", .effect = BlueFire, .glow = 10, .color = Vec3{0.8f, 0.2f, 0.8f}},

    {.name = "fx_enginefire.mdl", .effect = DowFire},
    {.name = "fx_ffire.mdl", .effect = DowFire},
    {.name = "fx_enginefire2.mdl", .effect = EngineFire2},
    {.name = "fx_fflux.mdl", .effect = EngineFire2},
    {.name = "fx_bigfire.mdl", .effect = BigFire},
    {.name = "fx_bfire.mdl", .effect = BigFire},
    {.name = "fx_fireblue.mdl", .effect = BlueFire},
    {.name = "fx_fblue.mdl", .effect = BlueFire},
    {.name = "fx_fogmaker.mdl", .effect = FogMaker},
    {.name = "fx_fm.mdl", .effect = FogMaker},
    {.name = "fx_sparkshower.mdl", .effect = SparkShower},
    {.name = "fx_sprks.mdl", .effect = SparkShower},
    {.name = "fx_fogmakerlite.mdl", .effect = FogMakerLite},
    {.name = "fx_fmlit.mdl", .effect = FogMakerLite},
    {.name = "fx_waterfall.mdl", .effect = Waterfall},
    {.name = "fx_wfall.mdl", .effect = Waterfall},
    {.name = "fx_alien.mdl", .effect = AlienBlood},
    {.name = "fx_sun.mdl", .effect = Sun},
    {.name = "fx_lux.mdl", .effect = Lux},
    {.name = "fx_xlux.mdl", .effect = SparkingLux},
    {.name = "fx_laserbeam.mdl", .effect = LaserBeam},
    {.name = "fx_glare.mdl", .effect = Glare},
    {.name = "fx_glow.mdl", .effect = GlowMarker},
    {.name = "fx_vore.mdl", .effect = Vore},
    {.name = "fx_light.mdl", .effect = Light},

    {.name = "flare.spr", .glow = 40, .color = Splat(0.7f)},
    {.name = "bigflare.spr", .glow = 40, .color = Splat(0.7f)},
};

// Not the full set of models without shadows: a corona or full brightness takes the shadow away as
// well.
constexpr std::string_view kShadowless[] = {
    "lavaball.mdl", "laser.mdl", "boss.mdl", "oldone.mdl", "missile.mdl", "grenade.mdl", "spike.mdl", "s_spike.mdl",
    "zom_gib.mdl",  "v_*",       "bolt*",    "gib*",       "h_*",         "fx_*",        "star2.mdl", "flame*",
};

constexpr std::string_view kFullbright[] = {"laser.mdl", "lavaball.mdl", "bolt*", "gexp.mdl", "flame*"};

// Names outside the folder, such as maps and "*1", match nothing. For "progs/v_axe.mdl" and the
// pattern "v_*", the folder and the star are cut off, and "v_axe.mdl" starts with "v_". Without a
// star the whole remainder must be equal, letter case included.
bool Matches(std::string_view name, std::string_view pattern) {
    constexpr std::string_view kFolder = "progs/";
    if (!name.starts_with(kFolder)) return false;
    name.remove_prefix(kFolder.size());
    return pattern.ends_with('*') ? name.starts_with(pattern.substr(0, pattern.size() - 1)) : name == pattern;
}

bool MatchesAny(std::string_view name, std::span<const std::string_view> patterns) {
    return std::any_of(patterns.begin(), patterns.end(), [&](auto pattern) { return Matches(name, pattern); });
}

// Applies at most one rule of the table, and leaves the model as it is when none matches. Calls
// with several tables therefore add up, the later one winning where both set a value.
void ApplyFirstMatch(model_t& model, std::span<const Rule> rules) {
    const auto rule =
        std::find_if(rules.begin(), rules.end(), [&](auto& row) { return Matches(model.name, row.name); });
    if (rule == rules.end()) return;
    // Falling back to the current value is what lets a rule with only a color keep the radius set
    // by an earlier table.
    model.effect = rule->effect.value_or(model.effect);
    model.corona_size = rule->corona.value_or(model.corona_size);
    model.glow_radius = rule->glow.value_or(model.glow_radius);
    model.glow_color = rule->color.value_or(model.glow_color);
    model.footstep = rule->footstep.value_or(model.footstep);
}

}  // namespace

// Runs at each load, on top of what the record held before. For "progs/missile.mdl" the three
// tables give in turn a glow radius of 6, the fire color and the Missile effect; the name is then
// found among the shadowless ones.
void Mod_ApplyNameTable(model_t& model) {
    // The effect is not reset: the one that the particles give their grass model must outlast an eviction.
    model.draw = !IsEffectModelName(model.name);
    // Radius, color and corona start from zero because rules write only what they name. Otherwise
    // a corona that a script set at the last load would remain on a model whose rules give none.
    model.glow_radius = 0;
    model.glow_color = {};
    model.corona_size = 0;

    ApplyFirstMatch(model, kGlowSizes);
    ApplyFirstMatch(model, kGlowColors);
    ApplyFirstMatch(model, kEffects);

    // Must be settled before the next line, which reads it: "gexp.mdl" is missing from the
    // shadowless names and loses its shadow only by being fullbright.
    model.fullbright = MatchesAny(model.name, kFullbright);
    // Reads the corona before a fire lamp's is cleared below. "progs/fire.mdl" gets a corona of 90
    // from "fire*", so it casts no shadow, and only then does the corona drop to 0. With the two
    // steps swapped it would cast one, since no shadowless name covers it.
    model.noshadow = MatchesAny(model.name, kShadowless) || model.corona_size != 0 || model.fullbright;

    // A fire lamp brings flares of its own.
    if (model.effect == FireLamp) model.corona_size = 0;
}
