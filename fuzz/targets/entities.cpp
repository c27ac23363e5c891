// The two texts that make entities: a map's entity list, which begins with a brace, and a savegame. Either is played.
#include "fuzz/engine.h"
#include "fuzz/sandbox.h"
#include "fuzz/target.h"
#include "server/savegame.h"
#include "vm/program.h"

namespace {

constexpr const char* kEngineClasses[] = {
    "misc_model",    "static_brush",        "func_water",    "func_illusionary", "func_wall",        "env_glow",
    "light_glare",   "play_ambient",        "item_mdl",      "light_drama",      "hostage_entity",   "env_sound",
    "func_ladder",   "func_healer",         "func_ammo",     "func_forcefield",  "func_floormirror", "func_floor",
    "func_conveyor", "func_rotate",         "func_pushable", "func_weakwall",    "misc_fan",         "decor_zumacar",
    "traffic_gen1",  "decor_lasertoplayer", "misc_spark",    "func_vehicle1",    "func_floathing",   "func_glass",
    "func_ice",      "func_waterwall",      "light_fluoro"};

// The level, with the text appended and named as its first lump.
Bytes LevelWith(ByteSpan entities) {
    // A BSP file begins with a four-byte version, and the table of lumps follows, each entry an
    // offset and then a length. The first lump is the entity text.
    constexpr size_t kFirstLumpAt = 4;
    // Compiled on the first call and kept, so that later inputs pay only for a copy.
    static const Bytes level = kit::Compile(SmallLevel()).bsp;
    kit::Writer out;
    out.Raw(level).Raw(entities);
    // The text starts where the level ends. With a level of 10000 bytes and a text of 40, the
    // words at 4 and 8 become 10000 and 40. The level's own entity text stays in the file, but the
    // table no longer points to it.
    out.PatchI32(kFirstLumpAt, std::ssize(level));
    out.PatchI32(kFirstLumpAt + 4, std::ssize(entities));
    return out.bytes();
}

// Only the very first byte decides. A text with a space before its brace goes to the savegame
// reader, and so does an empty one.
bool Spawn(ByteSpan input) {
    if (AsText(input).starts_with('{')) {
        PutFile(kLevelFile, LevelWith(input));
        return SpawnServer(kLevelName);
    }
    const std::optional<Savegame> savegame = SV_ParseSavegame(AsText(input));
    // The order matters: the map's name can be looked up only once the text has parsed, and the
    // restore is tried only for a map that exists.
    return savegame && SV_CheckMapExists(savegame->map) && SV_RestoreSavegame(*savegame);
}

bool Run(ByteSpan input) {
    ResetEngine();
    bool spawned = false;
    // The flag must be read after Survives has run the lambda, so it stands on the right of the
    // &&. The other way round it would still be false and the lambda would not run at all. An
    // input counts as taken only if it both spawned a server and got through the play.
    return Survives([&] {
               spawned = Spawn(input);
               if (spawned) PlayOnServer([] { SV_WriteSavegame(""); });
           }) &&
           spawned;
}

// Gives each class one entity with the keys that many of them read. Names that begin with func_
// get the brush model *2, and the rest, static_brush among them, get a.mdl.
FuzzSeeds Seeds() {
    FuzzSeeds seeds;
    for (const std::string name : kEngineClasses) {
        const bool is_mesh = !name.starts_with("func_");
        const std::string text = "{ classname worldspawn }\n{ classname " + name + " model " +
                                 (is_mesh ? "a.mdl" : "*2") + " origin \"8 0 0\" noise a.wav message a.mdl " +
                                 "angle 90 health 20 velocity \"0 0 9\" }\n";
        seeds.push_back({name, kit::TextBytes(text)});
    }
    // The savegame seed is written from a running game, so a server has to be spawned first.
    SpawnServer(kLevelName);
    PlayOnServer([&] { seeds.push_back({"savegame", kit::TextBytes(SV_WriteSavegame("comment"))}); });
    return seeds;
}

// The last fixed word closes one entity and opens the next. The others are awkward numbers and
// names for the fuzzer to put in as values.
std::vector<std::string> Words() {
    std::vector<std::string> words = {"nan",
                                      "inf",
                                      "-1e38",
                                      "1e38",
                                      "\"nan nan nan\"",
                                      "\"1e38 -1e38 1e38\"",
                                      "2147483648",
                                      "_SelfCall_",
                                      "worldspawn",
                                      "PutClientInServer",
                                      "} {"};
    // The names of fields and globals come from the loaded program, so the server is spawned
    // before they are read.
    SpawnServer(kLevelName);
    for (const Definitions* definitions : {&pr_progs.program->field_defs, &pr_progs.program->global_defs}) {
        for (const progs_def_t& def : definitions->all) {
            // The spaces on both sides keep key and value apart from the text around them. A field
            // called health gives health 3, health 1e38 and health with a vector of nans.
            const std::string key = " " + std::string(def.name);
            words.insert(words.end(), {key + " 3 ", key + " 1e38 ", key + " \"nan nan nan\" "});
        }
    }
    return words;
}

const AddFuzzTarget kTarget(
    {.name = "entities", .max_length = 8192, .start = StartServer, .seeds = Seeds, .run = Run, .words = Words});

}  // namespace
