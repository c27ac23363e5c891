// Maps: loaded as the world, asked what can be seen, traced through every hull, lit and drawn.
#include "fuzz/engine.h"
#include "fuzz/sandbox.h"
#include "fuzz/target.h"
#include "fuzz/view.h"
#include "model/trace.h"
#include "render/efrags.h"
#include "scene/lights.h"

namespace {

constexpr char kName[] = "maps/fuzzed.bsp";
constexpr int kMostSubmodels = 3;
// These lie outside the room of the seed maps built below, which reaches from -64 to 64 across and
// from 0 to 96 in height, so a trace to them from inside has to cross its shell.
constexpr Vec3 kFarPoints[] = {{300, 10, -20}, {-20, -300, 300}, {0, 0, -300}};

// Looks up the leaf at each far point, then traces to that point from the middle of the level.
// Each hull is traced twice, once directly and once through the client's trace, which is given a
// placed model and the hull's own box.
void Probe(const model_t& model) {
    for (const Vec3 end : kFarPoints) {
        Mod_GetLeafVis(*Mod_PointInLeaf(end, &model), model);
        for (const hull_t& hull : model.hulls) {
            Mod_TraceHull(hull, kLevelMiddle, end);
            CL_TraceModelHull({model, {1, 2, 3}, {0, 30, 0}}, kLevelMiddle, hull.clip_mins, hull.clip_maxs, end);
        }
        CL_TraceModelHull({model}, kLevelMiddle, {}, {}, end, Contents::Water);
    }
}

void Use(model_t& world) {
    Probe(world);
    // The far points reach only a few leaves, so the visibility of every leaf is unpacked here as
    // well.
    for (const bspleaf_t& leaf : world.leafs) Mod_GetLeafVis(leaf, world);

    EnterWorld();
    // Submodel 0 is the world itself, so counting starts at 1. With the limit of 3, at most *1 and
    // *2 are loaded, the first shown in frame 1 and the second in frame 0. A map with one submodel
    // skips the loop.
    for (int i = 1; i < std::min(world.numsubmodels, kMostSubmodels); ++i) {
        model_t& submodel = *Mod_LoadByName("*" + std::to_string(i), true);
        Probe(submodel);
        ShowEntity(submodel, {}).frame = i % 2;
    }
    R_AddEfrags(ShowEntity(*Mod_LoadByName("a.mdl", true), kLevelMiddle + Vec3{24, 0, 0}));
    // The light is kept by reference so that it can be put out between the two views: the first is
    // drawn with it, the second with its radius at zero.
    dlight_t& light = CL_AddDlight(1, kLevelMiddle, 200, 1);
    DrawView(kLevelMiddle);
    light.radius = 0;
    DrawView({72, 0, 8}, {-20, 180, 0});
}

// Loading and use are guarded apart. If loading fails, world is still null and nothing is drawn.
bool Run(ByteSpan input) {
    PutFile(kName, input);
    model_t* world = nullptr;
    Survives([&] { world = LoadWorld(kName); }, kName);
    return world && Survives([&] { Use(*world); });
}

// The later maps start as copies of the bare room and each adds features of its own, so a loader's
// branch can be reached from a small file.
FuzzSeeds Seeds() {
    kit::Map bare;
    bare.textures = {{"wall", {16, 16}}};
    bare.Add(kit::Room({-64, -64, 0}, {64, 64, 96}));

    kit::Map newer = bare;
    newer.version = 30;
    newer.keys = {{"wad", "c:\\a.wad;b.wad"}, {"sky", "dusk"}, {"fog", "1 0.5 0.5 0.5"}, {"_fog_end", 900}};
    // The texture is marked external, and the WAD packed below supplies a picture under the same
    // name.
    newer.textures.push_back({.name = "{grate", .image = {16, 16}, .external = true});
    newer.Add(kit::Wedge({0, -64, 0}, {64, 64, 32}, kit::kEast, "{grate"));
    newer.pack = {{"textures/a.wad", kit::Wad3File({{"{grate", {16, 16, kit::kTransparent}}})}};

    kit::Map coloured = bare;
    coloured.Add(kit::Light{.origin = kLevelMiddle, .color = {1, 0, 0}, .style = 1});
    // The right side is compiled before the pack is assigned, so the light file is made from the
    // map without it. Its name must match that of the map under test for the two to be loaded
    // together.
    coloured.pack = {{"maps/fuzzed.lit", kit::Compile(coloured).lit}};

    kit::Map open_air = bare;
    open_air.textures.push_back({"sky", {256, 128}});
    open_air.brushes.front().Paint(kit::kUp, "sky");

    return {{"bare", kit::Compile(bare).bsp},
            {"newer", kit::Compile(newer).bsp},
            {"coloured", kit::Compile(coloured).bsp},
            {"open_air", kit::Compile(open_air).bsp},
            {"level", kit::Compile(SmallLevel()).bsp}};
}

// The names of textures and of the world's keys that mean something to the loader or the renderer.
std::vector<std::string> Words() {
    return {"sky",  "*lava",  "*slime",     "*tele", "!",    "{",       "+1door",     "+adoor",
            "grx_", "mirror", "window02_1", "PACK",  "ZLIT", "skyname", "_fog_color", "fog_red"};
}

// The length leaves room for whole compiled maps, which are far larger than the scripts of other
// targets.
const AddFuzzTarget kTarget(
    {.name = "maps", .max_length = 49152, .start = StartClient, .seeds = Seeds, .run = Run, .words = Words});

}  // namespace
