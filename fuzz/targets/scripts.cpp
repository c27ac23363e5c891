// The small files that accompany maps and models. An input's first byte chooses which of them the rest is.
#include "model/scripts.h"

#include "client/locations.h"
#include "core/cmd.h"
#include "core/guards.h"
#include "effects/particles.h"
#include "fuzz/engine.h"
#include "fuzz/sandbox.h"
#include "fuzz/target.h"
#include "fuzz/view.h"
#include "kit/mesh.h"
#include "model/terrain.h"
#include "render/crosshair.h"
#include "render/sky.h"
#include "render/skybox_script.h"
#include "scene/client_state.h"
#include "video/draw.h"

namespace {

void EnterLevel() {
    LoadWorld(kLevelFile);
    EnterWorld();
}

// Draws the level twice with 100 seconds in between, so that animated, scrolling and timed effects
// are seen at two moments, and from another angle the second time. Skin 1 is asked for even if the
// model has only one.
void DrawLevel(const char* model) {
    EnterLevel();
    ShowEntity(*Mod_LoadByName(model, true), kLevelMiddle + Vec3{24, 0, 0}).skinnum = 1;
    ShowEntity(*Mod_LoadByName("*1", true), {});
    DrawView(kLevelMiddle);
    cl.time += 100;
    DrawView(kLevelMiddle, {30, 90, 0});
}

// Serves both the texture and the model script: whichever of the two the input is, both are read,
// and before the level is loaded.
void UseRenderScripts() {
    R_LoadTextureScripts();
    R_LoadModelScripts();
    DrawLevel("a.mdl");
}

void UseCrosshairs() {
    Draw_LoadCrosshairScript();
    GL_Set2D();
    // Four numbers are drawn whatever the script defines. The seed defines only crosshair 1, so
    // the others show what happens to a number without an entry.
    for (int number = 0; number < 4; ++number) Draw_Crosshair(number);
}

void UseSkybox() {
    Draw_LoadSkyboxScript();
    EnterLevel();
    R_LoadSkyBox("a");
    // Steps of 100 seconds go far beyond the delays of 1 and 2 in the seed, so the animation has
    // to move on at each step. A clock at zero gives four steps.
    for (; cl.time < 400; cl.time += 100) R_StepSkyboxAnimation();
    // A pitch of -90 looks straight up, into the sky.
    DrawView(kLevelMiddle, {-90, 0, 0});
}

void UseLocations() {
    Cmd_ExecuteLine("loadloc hall", CommandSource::Local);
    // No game is joined here, so the client is marked as connected for the length of the lookup
    // only.
    const ScopedValue connected(cls.state, ConnectionState::Connected);
    CL_LocationAt(kLevelMiddle);
}

// The point file is found by the level's name, so it has to be the one that belongs to this map.
void UsePoints() {
    EnterLevel();
    Part_LoadPointFile(kLevelName);
    DrawView(kLevelMiddle);
}

// Any bytes are heights if there are enough of them, so the input is repeated. Its first ones place the terrain.
void UseTerrain() {
    const Bytes pattern = ReadWholeFile(Sandbox() / "kestrune/maps/hall.raw");
    // The terrain variables set below would carry over to later inputs, so the engine is reset
    // when this function is left.
    const ScopeExit restore(ResetEngine);
    ByteReader placement(pattern);
    // Six floats take the first 24 bytes. The same bytes are used again as heights, since the
    // pattern is not shortened.
    for (const char* name : {"env_x", "env_y", "env_z", "env_sx", "env_sy", "env_sz"}) {
        Cvar_SetValue(name, placement.F32());
    }
    Cvar_SetValue(env_engine, 1);
    Cvar_SetValue(env_compiled, 0);
    Bytes heights = pattern;
    // An input of fewer than 24 bytes has already made the reader fail, so the loop is not
    // entered. That also keeps an empty pattern, which could never grow the heights, from looping
    // for ever. Whole patterns are added, so the result may be longer than the terrain needs.
    while (placement.ok() && heights.size() < kTerrainSize * kTerrainSize) {
        heights.insert(heights.end(), pattern.begin(), pattern.end());
    }
    PutFile("maps/hall.raw", heights);

    EnterLevel();
    Env_LoadFile("maps/hall.raw");
    for (const float z : {-500.0f, 0.0f, 500.0f}) Env_ClipTraceToTerrain(kLevelMiddle, {z, 10, z}, -24);
    DrawView(kLevelMiddle);
}

// Ties a file's path, which must be the one the engine looks for, to the function that makes the
// engine read it. The seed lacks the choosing byte.
struct Kind {
    const char* file;
    void (*use)();
    std::string_view seed;
};

using namespace std::literals;

// The order is part of the input format. With eight entries, a first byte of 10 chooses entry 2,
// the crosshair script, so a changed order or count gives saved inputs another meaning. The last
// seed needs its sv suffix: it holds zero bytes, and a plain literal would be cut off at the
// first.
constexpr Kind kKinds[] = {
    {"scripts/textures.txt", UseRenderScripts,
     "wall { map a scroll 1 0.5 turb 20 60 turbvert 2 0 0 0 stage more grass a.mdl 5 grass2 a.mdl 1 detail a 4 }\n"
     "more { anim 2 a b set animtime 0.1 set blendfunc 1 set alpha 0.5 set envmap 1 set texscale 2 }\n"
     "*water { water smokefire 1 2 } +0door { map a stage wall }"},
    {"scripts/models.txt", UseRenderScripts,
     "a.mdl { corona 20 glow 1 1 1 9 fullbright noshadown effects 1 2 3 flags 8 use_sun use_laser use_grass }"},
    {"scripts/crosshair.txt", UseCrosshairs, "1 { file a set xsize 24 set ysize 24 set red 1 set alpha 0.8 }"},
    {"scripts/skybox.txt", UseSkybox, "0 { file a delay 1 } 1 { file a delay 2 set green 0.5 }"},
    {"progs/b_red.skin", [] { DrawLevel("progs/b.md3"); }, "body,a.tga\r\nhead,\r\n"},
    {"locs/hall.loc", UseLocations, "// places\r\n8 -16 400 the pool\r\n0 0 0 door\n"},
    {"maps/hall.pts", UsePoints, "30 0 48\n40.5 1e1 48\n"},
    {"maps/hall.raw", UseTerrain, "\0\0\0\xc3\0\0\0\xc3\0\0\0\xc3\0\0\x80\x41\0\0\x80\x41\0\0\x80\x3f"sv},
};

// Installs the files that the scripts refer to: a.tga for the name a, six-sided sky pictures under
// the same name, and the model that b_red.skin belongs to.
void Start() {
    StartClient();
    kit::Mesh mesh = kit::BoxMesh(Splat(-8), Splat(8));
    mesh.skin_names = {"a"};
    Install("progs/b.md3", kit::Md3File({mesh}));
    Install("a.tga", kit::TgaFile({2, 2}));
    for (const char* side : kSkyBoxSuffixes) Install(std::string("gfx/env/a") + side + ".tga", kit::TgaFile({2, 2}));
}

bool Run(ByteSpan input) {
    // Without a first byte there is nothing to choose a kind by.
    if (input.empty()) return false;
    const Kind& kind = kKinds[input[0] % std::size(kKinds)];
    PutFile(kind.file, input.subspan(1));
    const bool taken = Survives(kind.use);
    // Removed whether or not the script was taken, so that the next input, perhaps of another
    // kind, does not find it.
    RemoveFile(kind.file);
    // Texture rules outlive the file they came from. Reading them again now that it is gone keeps
    // this input's rules from the next, so the file must be removed first.
    if (kind.use == UseRenderScripts) R_LoadTextureScripts();
    return taken;
}

FuzzSeeds Seeds() {
    FuzzSeeds seeds;
    for (const Kind& kind : kKinds) {
        // The number of seeds so far is also the index of the kind, so it serves as the choosing
        // byte. The seed is copied by its length, which keeps zero bytes inside it.
        const std::string input = static_cast<char>(seeds.size()) + std::string(kind.seed);
        seeds.push_back({"kind" + std::to_string(seeds.size()), kit::TextBytes(input)});
    }
    return seeds;
}

// Each word has a space on both sides, so that it lands in a script as a token of its own.
std::vector<std::string> Words() {
    return {" 1e38 ",          " -1e38 ",         " 1e-38 ",     " nan ",     " inf ", " -1 ",        " 0 ",
            " 2147483647 ",    " maps/hall.bsp ", " *1 ",        " conback ", " sky ", " use_fire2 ", " use_lux2 ",
            " use_footsound ", " use_laserbeam ", " use_flies1 "};
}

const AddFuzzTarget kTarget(
    {.name = "scripts", .max_length = 1024, .start = Start, .seeds = Seeds, .run = Run, .words = Words});

}  // namespace
