// "scripts/models.txt": effects, coronas and lighting for models, by their names.
#include "core/files.h"
#include "model/model.h"
#include "model/script_table.h"

namespace {

// Turns the blocks of the script file into records and lays them over models by name.
// R_LoadModelScripts parses the text, with ReadKeyword filling one record keyword by keyword;
// R_FindModelScript later looks up a model's name and has Apply write the record into its traits.
// Both work on the one shared table, so the scripts must be parsed before a model is loaded for
// them to reach it in that load.
struct ModelScript {
    std::string name;
    // Empty when the block has no "corona", which keeps the size given by the name table. An
    // explicit 0 removes the corona.
    std::optional<int> corona_size;
    ModelEffectSet uses;
    bool fullbright = false;
    bool noshadow = false;
    int effects = 0;
    int effects2 = 0;
    int effect = 0;
    Flags<ModelFlag> flags;
};

struct EffectKeyword {
    std::string_view keyword;
    ModelEffect effect;
};

using enum ModelEffect;

constexpr EffectKeyword kEffectKeywords[] = {
    {"use_fire2", Missile},
    {"use_missile", Missile},
    {"use_firelamp", FireLamp},
    {"use_bluefire2", BlueFire2},
    {"use_bluefire", BlueFire},
    {"use_dowfire", DowFire},
    {"use_enginefire2", EngineFire2},
    {"use_bigfire", BigFire},
    {"use_fogmaker", FogMaker},
    {"use_fogmakerlite", FogMakerLite},
    {"use_waterfall", Waterfall},
    {"use_sparkshower", SparkShower},
    {"use_alienblood", AlienBlood},
    {"use_boltfx", BoltFx},
    {"use_sun", Sun},
    {"use_laser", Laser},
    {"use_spike", Spike},
    {"use_lux", Lux},
    {"use_wallsmoke", WallSmoke},
    {"use_laserbeam", LaserBeam},
    {"use_lux2", Lux2},
    {"use_light", Light},
    {"use_vore", Vore},
    {"use_footsound", FootSound},
    {"use_gib", Gib},
    {"use_grass", Grass},
    {"use_grass2", Grass2},
    {"use_flies1", Flies1},
};

ScriptTable<ModelScript> scripts;

void ReadKeyword(ModelScript& script, std::string_view keyword, ScriptReader& reader) {
    if (keyword == "corona") {
        script.corona_size = reader.Integer();
    } else if (keyword == "glow") {
        // Its colour and size are not used: it glows as "use_lux" does.
        script.uses.Add(Lux);
        // The arguments are still consumed, or they would be read as the next keywords.
        for (int i = 0; i < 4; i++) reader.Word();
    } else if (keyword == "fullbright") {
        script.fullbright = true;
    } else if (keyword == "noshadown") {
        script.noshadow = true;
    } else if (keyword == "effects") {
        // The first two numbers add bits over repeated lines, while the third is replaced:
        // "effects 1 0 5" followed by "effects 4 0 7" leaves 5, 0 and 7.
        script.effects |= reader.Integer();
        script.effects2 |= reader.Integer();
        script.effect = reader.Integer();
    } else if (keyword == "flags") {
        script.flags.set(Flags<ModelFlag>::FromBits(reader.Integer()));
    }
    for (const EffectKeyword& row : kEffectKeywords) {
        if (keyword == row.keyword) script.uses.Add(row.effect);
    }
}

void Apply(const ModelScript& script, ModelTraits& model) {
    model.corona_size = script.corona_size.value_or(model.corona_size);
    model.script_uses = script.uses;
    // Written even when the block lacks the keyword, unlike the corona: a block for
    // "progs/laser.mdl" without "fullbright" and "noshadow" keywords turns off both traits that
    // its name had given.
    model.fullbright = script.fullbright;
    model.noshadow = script.noshadow;
    model.script_effects = script.effects;
    model.script_effects2 = script.effects2;
    model.script_effect = script.effect;
    // A block without flags leaves those that the loader found in the model.
    if (!script.flags.empty()) model.flags = script.flags;
    if (script.effects != 0 || script.effects2 != 0 || script.effect != 0 || !script.flags.empty()) {
        model.script_uses.Add(ScriptEffects);
    }
    // An effect that the name has already given wins; Scripted only fills the gap.
    if (model.effect == None) model.effect = Scripted;
}

}  // namespace

void R_LoadModelScripts() {
    const std::optional<std::string> text = LoadScriptFile("models.txt");
    if (text) {
        Con_Printf(" *Loaded mscript\n");
    } else {
        Con_Printf(" &f9000 *Failed to load mscript '%s/scripts/models.txt'&r\n", com_gamename.c_str());
    }
    scripts.Parse(text.value_or(""), ReadKeyword);
}

int R_FindModelScript(std::string_view name, model_t& model) {
    // Index 0 stands for no script, and the model is then left untouched.
    const int index = scripts.Find(name);
    if (index == 0) return 0;
    Con_DevPrintf("Finishing mscript for %s\n", model.name.c_str());
    Apply(scripts[index], model);
    return index;
}
