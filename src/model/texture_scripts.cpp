// "scripts/textures.txt": the stages, animations and overlays of textures.
#include "model/model.h"
#include "model/pictures.h"
#include "model/script_table.h"

namespace {

// Fills the table of texture scripts, and fetches their images and models only once a script is
// looked up. Loading parses all blocks through ReadKeyword before Finish runs on any, because a
// stage may name a block further down the file. A lookup resolves the whole chain of stages from
// the script it found, and that walk ends only because Finish never links a loop.
ScriptTable<TextureScript> scripts;

void ReadAnim(TextureScript& script, ScriptReader& reader) {
    script.anim.clear();
    const int count = reader.Integer();
    // Names past the limit are still read, or they would be taken for keywords: a count of 25
    // reads 25 words and keeps 20. An empty word ends the loop, however large the count.
    for (int i = 0; i < count; i++) {
        const std::string_view name = reader.Word();
        if (name.empty()) break;
        if (i < kMaxScriptAnimFrames) script.anim.push_back({std::string(name)});
    }
}

void ReadSetting(TextureScript& script, ScriptReader& reader) {
    // Key and value are both read before any comparison, so an unknown key still uses up its
    // value.
    const std::string key = ToLower(reader.Word());
    const float value = reader.Number();
    if (key == "alpha") script.alpha = value;
    if (key == "blendfunc") script.blendfunc = ToInt(value);
    if (key == "texscale") script.texscale = value;
    if (key == "envmap") script.envmap = ToInt(value);
    if (key == "animtime") script.animtime = value;
}

// Braces evaluate from left to right, which the reader depends on: the name comes before the
// density.
ScriptGrass ReadGrass(ScriptReader& reader) { return {std::string(reader.Word()), reader.Number()}; }

void SkipArguments(ScriptReader& reader, int count) {
    for (int i = 0; i < count; i++) reader.Word();
}

// Other words are passed over, among them the markers that no drawing reads ("flight", "issky", "nodraw", ...).
void ReadKeyword(TextureScript& script, std::string_view keyword, ScriptReader& reader) {
    if (keyword == "map") {
        script.map.name = reader.Word();
        script.has_map = true;
    } else if (keyword == "anim") {
        ReadAnim(script, reader);
    } else if (keyword == "stage") {
        script.stage_name = reader.Word();
    } else if (keyword == "scroll") {
        script.scroll_s = reader.Number();
        script.scroll_t = reader.Number();
    } else if (keyword == "turb") {
        script.turb_frequency = reader.Number();
        script.turb_divisor = reader.Number();
        // A divisor of 0 leaves the turbulence off, so whoever tests `turb` first can divide by
        // it.
        script.turb = script.turb_divisor != 0;
    } else if (keyword == "turbvert") {
        script.turbvert = reader.Number();
        // These words have no use here, but must be consumed to reach the next keyword.
        SkipArguments(reader, 3);
    } else if (keyword == "grass") {
        script.grass = ReadGrass(reader);
    } else if (keyword == "grass2") {
        script.grass2 = ReadGrass(reader);
    } else if (keyword == "detail") {
        script.detail.name = reader.Word();
        script.detail_scale = reader.Integer();
    } else if (keyword == "water") {
        script.water = true;
    } else if (keyword == "smokefire") {
        script.smokefire = true;
        SkipArguments(reader, 2);
    } else if (keyword == "set") {
        ReadSetting(script, reader);
    }
}

// Ends because the links made so far hold no loop, and a record not yet finished has a next stage
// of 0.
bool ChainReaches(int from, int target) {
    while (from != 0 && from != target) from = scripts[from].next_stage;
    return from == target;
}

// Settles what depends on the whole block or on other blocks. The link that would close a loop is left out.
void Finish(int index) {
    TextureScript& script = scripts[index];
    if (!script.has_map) script.map.name = script.name;
    // Settled here and not in ReadSetting, since "set animtime" may stand before or after "anim"
    // in its block.
    if (script.animtime <= 0) script.anim.clear();

    const int next = scripts.Find(script.stage_name);
    // If A names B and B names A, A is finished first and links to B; from A the chain then
    // reaches B, so B keeps 0. A block that names itself is caught in the same way.
    if (!ChainReaches(next, index)) script.next_stage = next;
}

void Resolve(ScriptImage& image) {
    if (!image.name.empty()) image.texnum = Mod_Pictures().FindTexture(image.name, {.mipmap = true});
}

void Resolve(ScriptGrass& grass) {
    if (grass.model_name.empty()) return;
    grass.model = Mod_LoadByName(grass.model_name, false);
    // The effect is set on the model itself, so it goes for every entity that uses the model.
    if (grass.model) grass.model->effect = ModelEffect::Grass;
}

}  // namespace

void R_LoadTextureScripts() {
    const std::optional<std::string> text = LoadScriptFile("textures.txt");
    Con_Print(text ? " *Loaded Rscript\n" : " &f9000 *Failed to load Rscript &r\n");
    // A missing file parses as empty text, which still drops the scripts of the previous load.
    scripts.Parse(text.value_or(""), ReadKeyword);
    for (int index = 1; index < scripts.size(); index++) Finish(index);
}

int R_FindTextureScript(std::string_view name) {
    const int index = scripts.Find(name);
    R_ResolveTextureScript(index);
    return index;
}

void R_ResolveTextureScript(int index) {
    for (; index != 0; index = scripts[index].next_stage) {
        TextureScript& script = scripts[index];
        for (ScriptImage& frame : script.anim) Resolve(frame);
        Resolve(script.map);
        Resolve(script.detail);
        Resolve(script.grass);
        Resolve(script.grass2);
    }
}

// The reference points into the table's vector, so it must not be kept across a reload.
TextureScript& R_TextureScript(int index) { return scripts[index]; }
