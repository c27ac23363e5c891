// Starts the renderer, and stands in for the client.
#include "tests/render/render_test.h"

#include <algorithm>

#include "core/memory.h"
#include "model/terrain.h"
#include "render/render.h"
#include "scene/variables.h"

namespace {

constexpr int kWellAbove = 30;

// Swaps the wanted channel to the front and compares it with the larger of the others: for green,
// (100, 200, 90) becomes 200 against 100 + 30 and matches. Greys fail, whatever their brightness.
MATCHER_P2(IsLedBy, channel, name, std::string("is ") + name) {
    int channels[] = {arg.r, arg.g, arg.b};
    std::swap(channels[0], channels[channel]);
    return channels[0] > std::max(channels[1], channels[2]) + kWellAbove;
}

}  // namespace

void RenderTest::Start() {
    // Later calls do nothing, so a test may call Start itself, to run commands before Load, and
    // settings outlast a second Load.
    if (std::exchange(started_, true)) return;
    Mod_Init();
    R_InitNoTexture();
    InitDrawing();
    CL_RegisterSceneVariables();
    Env_Init();
    R_Init();
    // The vertical angle is 2 atan(3/4), which goes with 90 degrees across on a 4 to 3 screen. At
    // relies on this when it uses one scale for both axes.
    r_refdef = {.vrect = {0, 0, kWidth, kHeight}, .fov_x = 90, .fov_y = 73.74f};
}

void RenderTest::Load(const kit::Map& map) {
    Start();
    const kit::CompiledMap compiled = kit::Compile(map);
    Put("maps/test.bsp", compiled.bsp);
    Put("maps/test.lit", compiled.lit);

    // Every map has the same file name, so without this a second Load could be given the first
    // map's model.
    Mod_FlagAllForReload();
    CL_ClearEntities();
    // Wipes the whole client state, so tests must set health, pause or scores after Load.
    cl = {};
    cl.time = cl.oldtime = 1;
    // Entity 0 is the world; AddEntity hands out numbers from 1.
    cl.num_entities = 1;
    cl.worldmodel = cl.model_precache[1] = Mod_LoadWorld("maps/test.bsp", true);
    cl_entities[0].model = cl.worldmodel;
    R_NewMap();
    Look(kEye);
}

kit::Map RenderTest::Hall() {
    kit::Map map;
    map.textures = {PlainTexture("grey", {128, 128, 128}), PlainTexture("red", {200, 0, 0}),
                    PlainTexture("green", {0, 200, 0}), PlainTexture("blue", {0, 0, 200})};
    map.Add(kit::Room({-128, -128, 0}, {128, 128, 128}, "grey"));
    return map;
}

kit::Texture RenderTest::PlainTexture(std::string name, kit::Color color) {
    // The texture holds a palette index, so what is drawn is the nearest palette colour and not
    // exactly the one asked for.
    return {std::move(name), {16, 16, kit::NearestIndex(color)}};
}

void RenderTest::PutImage(const std::string& name, kit::Color color) const {
    Put(name + ".tga", kit::TgaFile({16, 16, color}));
}

entity_t& RenderTest::AddEntity(std::string_view model_name, Vec3 origin) {
    entity_t& entity = cl_entities[cl.num_entities++];
    entity.model = Mod_LoadByName(model_name, true);
    entity.origin = origin;
    cl_visents.Add(entity);
    return entity;
}

void RenderTest::Look(Vec3 origin, Vec3 angles) {
    r_refdef.vieworg = origin;
    r_refdef.viewangles = cl.viewangles = angles;
}

Image RenderTest::Render(std::string_view name) {
    R_RenderView();
    if (!name.empty()) SaveScreen(name);
    return GL_ReadScreen();
}

// Uses the present view, so the camera must not move between Render and At. At 90 degrees half the
// width spans as many units as the point is ahead: a point 128 ahead and 64 to the left lies a
// quarter of the width from the left edge.
Color RenderTest::At(const Image& picture, Vec3 point) {
    const Basis axes = AnglesToVectors(r_refdef.viewangles);
    const Vec3 offset = point - r_refdef.vieworg;
    const float pixels_per_unit = kWidth / 2 / Dot(offset, axes.forward);
    const int x = kWidth / 2 + ToInt(Dot(offset, axes.right) * pixels_per_unit);
    const int y = kHeight / 2 - ToInt(Dot(offset, axes.up) * pixels_per_unit);
    // The scale is negative for a point behind the eye, which would otherwise be projected upside
    // down onto the screen.
    if (pixels_per_unit > 0 && x >= 0 && y >= 0 && x < kWidth && y < kHeight) return picture.at(x, y);
    ADD_FAILURE() << "The point is out of sight.";
    return {};
}

testing::Matcher<Color> IsReddish() { return IsLedBy(0, "reddish"); }
testing::Matcher<Color> IsGreenish() { return IsLedBy(1, "greenish"); }
testing::Matcher<Color> IsBluish() { return IsLedBy(2, "bluish"); }

// Gives the share of pixels, from 0 to 1, in which some channel differs by more than the
// tolerance. Alpha is ignored, and b must have at least as many pixels as a.
double Difference(const Image& a, const Image& b, int tolerance) {
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Color p = a.pixels[i];
        const Color q = b.pixels[i];
        count += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > tolerance;
    }
    return static_cast<double>(count) / static_cast<double>(a.pixels.size());
}
