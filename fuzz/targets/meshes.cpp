// MDL, MD2, MD3 and sprite files: loaded, and drawn in frames and skins that they have and that they lack.
#include "fuzz/engine.h"
#include "fuzz/sandbox.h"
#include "fuzz/target.h"
#include "fuzz/view.h"
#include "kit/mesh.h"
#include "scene/client_state.h"

namespace {

// Every format is written under this one name, whatever its extension says, so the loader must
// tell them apart by their contents.
constexpr char kName[] = "progs/fuzzed.mdl";

// The skin file carries the model's name with _red added, and names red.tga for the surface called
// body. Both are installed once and stay for all inputs.
void Start() {
    StartClient();
    Install("progs/fuzzed_red.skin", AsBytes("body,red.tga\r\n"));
    Install("red.tga", kit::TgaFile({2, 2}));
    Cvar_Set("r_shadows", "1");
}

// The first entity is a player, whose skin is recoloured.
void Draw(model_t& model) {
    // Static because the client's scores and the first entity's colormap still point to it after
    // this function returns.
    static scoreboard_t player{.colors = 0x4d};
    EnterWorld();
    cl.maxclients = 1;
    cl.scores = {&player, 1};
    entity_t& first = ShowEntity(model, kLevelMiddle + Vec3{24, 0, 0});
    entity_t& second = ShowEntity(model, kLevelMiddle + Vec3{24, 8, 0});
    first.colormap = &player.translations;
    second.alpha = 0.5f;
    // Frame and skin numbers are crossed between the two entities. For a model of two frames, the
    // last round draws the first in frame 200 with skin 1 and the second in frame 1 with skin 200.
    // A model without frames would give -1.
    for (const int number : {0, 1, 200}) {
        first.frame = second.skinnum = number;
        second.frame = first.skinnum = model.numframes - 1;
        DrawView(kLevelMiddle);
    }
}

// The world is loaded before the model, and the model is drawn only if the loader gave one back. A
// refused file leaves the pointer null and the input is not taken.
bool Run(ByteSpan input) {
    PutFile(kName, input);
    LoadWorld(kLevelFile);
    model_t* model = nullptr;
    Survives([&] { model = Mod_LoadByName(kName, false); }, kName);
    return model && Survives([&] { Draw(*model); });
}

// One square of two triangles serves the mesh formats. Its second frame and second skin are groups
// of two, so that timed animation is covered beside the plain kind.
FuzzSeeds Seeds() {
    const kit::IndexedImage picture(4, 2, kit::kFirstFullbright);
    const kit::Pose pose{"stand", {{0, 0, 0}, {0, 8, 0}, {0, 8, 8}, {4, 0, 8}}};
    const kit::Mesh mesh{.vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                         .triangles = {{0, 1, 2}, {0, 2, 3}},
                         .frames = {pose, {{pose, pose}, 0.1f}},
                         .skins = {picture, {{picture, picture}, 0.1f}},
                         .skin_names = {"red.tga"}};
    return {{"mdl", kit::MdlFile(mesh)},
            {"md2", kit::Md2File(mesh)},
            {"md3", kit::Md3File({mesh, mesh})},
            {"sprite", kit::SpriteFile({.frames = {picture, {{picture, picture}, 0.1f}}})},
            {"ember", SampleFile("progs/ember.mdl")}};
}

const AddFuzzTarget kTarget({.name = "meshes", .start = Start, .seeds = Seeds, .run = Run});

}  // namespace
