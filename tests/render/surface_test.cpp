// Liquids, overlays, texture scripts and grass, and what one texture unit draws of them.
#include "core/host_state.h"
#include "effects/classic/pool.h"
#include "kit/mesh.h"
#include "render/script_stage.h"
#include "render/world/emitters.h"
#include "render/world/grass.h"
#include "tests/render/render_test.h"
#include "video/draw.h"

using testing::ElementsAre;
using testing::Not;

// The tests paint a room with liquids, scripted walls and overlays and compare pictures taken
// before and after one change. Pool gives a flooded room, and LoadScripted a wall drawn through a
// texture script. Three clocks are in play: cl.time moves liquids, realtime drives a script's
// scrolling and turbulence, and host_time picks its animation frame, so each test sets the one it
// depends on. Some tests skip the picture and call the emitters, the grass or the script functions
// directly.
class SurfaceTest : public RenderTest {
protected:
    static kit::Map Pool(const std::string& liquid = "*water") {
        kit::Map map = Hall();
        // The liquid has to stay the last texture, because WaterSwirlsAndRises replaces its image
        // through textures.back().
        map.textures.push_back(PlainTexture(liquid, {0, 0, 200}));
        map.brushes[0].Paint(kit::kDown, "red");
        // The surface lies at 32, below the eye at 64, so the liquid is seen from above with the
        // red floor behind it.
        map.Add(kit::Box({-128, -128, 0}, {128, 128, 32}, liquid, kit::Contents::Water));
        return map;
    }

    // The east wall shows the texture "sign" through this script.
    void LoadScripted(std::string_view script) {
        // The script has to be in place before Load, which starts the renderer if it is not
        // running yet.
        Put("scripts/textures.txt", script);
        kit::Map map = Hall();
        map.textures.push_back({"sign", Stripes(64)});
        map.brushes[0].Paint(kit::kEast, "sign");
        Load(map);
    }

    // Red on the left, blue on the right.
    static kit::IndexedImage Stripes(int size) {
        const uint8_t red = kit::NearestIndex({200, 0, 0});
        const uint8_t blue = kit::NearestIndex({0, 0, 200});
        return kit::IndexedImage::Painted(size, size, [&](int x, int) { return x < size / 2 ? red : blue; });
    }
};

TEST_F(SurfaceTest, WaterHidesTheFloorOrLetsItShow) {
    Load(Pool());
    // Looking down at 60 degrees, the line of sight crosses the water about 18 units out and meets
    // the floor at about 37, well inside the room.
    Look(kEye, {60, 0, 0});
    EXPECT_THAT(RenderMiddle(), IsBluish());
    Run("r_wateralpha 0.05");
    EXPECT_THAT(RenderMiddle(), IsReddish());
    Load(Pool("*no_draw"));
    // At full opacity, red can only mean that the name kept the liquid from being drawn. Load has
    // turned the view east again, hence the second Look.
    Run("r_wateralpha 1");
    Look(kEye, {60, 0, 0});
    EXPECT_THAT(RenderMiddle(), IsReddish());
}

TEST_F(SurfaceTest, WaterSwirlsAndRises) {
    kit::Map map = Pool();
    // Swirling would not show on a single colour.
    map.textures.back().image = Stripes(64);
    Load(map);
    Run("r_wave 0");
    Look({-100, 0, 64});
    const Image before = Render("water");
    cl.time += 2;
    EXPECT_GT(Difference(before, Render()), 0.02);
    // This point is 12 units above the water. Raised by 20, the surface stands at 52 and crosses
    // the line of sight to the point well before the wall.
    const Color wall = At(before, {128, 0, 44});
    Run("mod_zwater 20");
    EXPECT_NE(At(Render(), {128, 0, 44}), wall);
}

TEST_F(SurfaceTest, AnEntityUnderWaterIsSeenThroughIt) {
    kit::Map map = Pool();
    map.AddBrushEntity("func_wall", {kit::Box({-16, -16, -8}, {16, 16, 8}, "green")});
    Load(map);
    Run("r_wateralpha 0.05");
    // The box reaches 8 units either way from its own origin, so here it spans heights 4 to 20,
    // all of it below the surface at 32.
    AddEntity("*1", {0, 0, 12});
    Look(kEye, {90, 0, 0});
    EXPECT_THAT(RenderMiddle(), IsGreenish());
}

TEST_F(SurfaceTest, LiquidsGiveOffParticlesByTheirNames) {
    // Each pool has the same contents, so the name alone decides. A plain "*lava" gives off
    // nothing, while "*lava_fx" does.
    const std::pair<const char*, bool> kCases[] = {{"*water", false},  {"*lava", false},      {"*lava_fx", true},
                                                   {"*tele_fx", true}, {"*waterfx904", true}, {"*lus", true}};
    for (const auto& [liquid, emits] : kCases) {
        Load(Pool(liquid));
        Look({-120, 0, 100}, {20, 0, 0});
        const bspsurface_t& surface = *std::ranges::find_if(
            cl.worldmodel->surfaces, [](const bspsurface_t& any) { return any.flags.has(SurfaceFlag::Turbulent); });
        for (int frame = 0; frame < 400; ++frame) R_EmitLiquidParticles(surface, {});

        Run("gl_particle_limiter 0; gl_particles 0");
        const Image bare = Render();
        Run("gl_particles 1");
        // Any changed pixel at a tolerance of 0 means particles. The picture's name leaves out the
        // asterisk.
        EXPECT_EQ(Difference(bare, Render(std::string("emits_") + (liquid + 1)), 0) > 0, emits) << liquid;
    }
}

TEST_F(SurfaceTest, CausticsPlayUnderWaterAndNowhereElse) {
    PutImage("textures/shiny", {0, 255, 0});
    Load(Pool());
    // The water is made invisible so that it cannot hide the wall below its surface at 32.
    Run("r_wateralpha 0");
    const Image picture = Render("caustics");
    EXPECT_THAT(At(picture, {128, 0, 16}), IsGreenish());
    EXPECT_THAT(At(picture, {128, 0, 64}), Not(IsGreenish()));
}

TEST_F(SurfaceTest, OverlaysWithoutTheirTexturesAreLeftOut) {
    Load(Pool());
    Run("r_wateralpha 0; gl_caustics 0");
    const Image bare = Render();
    Run("gl_caustics 1; gl_geocaustics 1; gl_detail 1; gl_envmap 1");
    // None of the overlay images was Put, so switching them all on must not change a single pixel.
    EXPECT_EQ(Difference(bare, Render(), 0), 0);
}

TEST_F(SurfaceTest, DetailAndPolishAreMultipliedInAndFadeInFog) {
    PutImage("textures/detail", {255, 64, 64});
    PutImage("textures/kestrune_geodetail", {64, 255, 64});
    PutImage("textures/shiny", {0, 0, 255});
    kit::Map map = Hall();
    map.AddBrushEntity("func_wall", {kit::Box({100, -16, 48}, {108, 16, 80}, "grey")});
    Load(map);
    Run("gl_detail 1");
    EXPECT_THAT(RenderMiddle(), IsReddish());
    Run("gl_fogenable 1; gl_fogstart 0; gl_fogend 10");
    // The wall is far beyond the fog's end, so it must show the plain fog colour. An overlay that
    // kept its full strength in fog would still tint it red.
    EXPECT_THAT(RenderMiddle(), IsColor(MakeColor(0.6f, 0.5f, 0.4f)));
    Run("gl_fogenable 0; gl_detail 0; gl_geocaustics 1");
    EXPECT_THAT(RenderMiddle(), IsGreenish());

    Run("gl_geocaustics 0; gl_envmap 1");
    // The plate stands between the eye and the wall. The overlay of the world is off by now, so
    // the green below comes from the entity's effect.
    entity_t& plate = AddEntity("*1");
    plate.effect = NumberedEffect::Sheen;
    EXPECT_THAT(RenderMiddle(), IsGreenish());
    plate.effect = NumberedEffect::EnvMap;
    EXPECT_THAT(RenderMiddle(), IsBluish());
}

TEST_F(SurfaceTest, AScriptScrollsItsTexture) {
    LoadScripted("sign { scroll -0.25 0 }");
    const Vec3 point = {128, 16, 64};
    realtime = 0;
    const Color first = At(Render(), point);
    // In 2 seconds the texture moves by half its width, which swaps red and blue. After 4 seconds
    // it has moved by a whole width and looks as it did at first.
    realtime = 2;
    EXPECT_NE(At(Render(), point), first);
    realtime = 4;
    EXPECT_EQ(At(Render(), point), first);
}

TEST_F(SurfaceTest, AScriptBendsItsTextureAndItsCorners) {
    LoadScripted("sign { turb 20 4 turbvert 4 0 0 0 }");
    realtime = 0;
    const Image first = Render();
    realtime = 1.5;
    EXPECT_GT(Difference(first, Render("script_turb")), 0.05);
}

TEST_F(SurfaceTest, AScriptStepsThroughItsFrames) {
    PutImage("one", {255, 0, 0});
    PutImage("two", {0, 255, 0});
    PutImage("three", {0, 0, 255});
    LoadScripted("sign { map one anim 3 one two three set animtime 0.5 }");
    // Three frames of half a second make a cycle of 1.5 seconds. 3000.6 is 2000 cycles and 0.6
    // seconds, which gives the second frame at once, without the catching up that the next test
    // shows.
    const std::pair<double, Color> kCases[] = {
        {0.1, {255, 0, 0}}, {0.6, {0, 255, 0}}, {1.1, {0, 0, 255}}, {1.6, {255, 0, 0}}, {3000.6, {0, 255, 0}}};
    for (const auto& [time, color] : kCases) {
        host_time = time;
        EXPECT_THAT(RenderMiddle(), IsColor(color)) << time;
    }
}

TEST_F(SurfaceTest, AfterAStallAScriptsFramesRunFastUntilTheyHaveCaughtUp) {
    PutImage("one", {255, 0, 0});
    PutImage("two", {0, 255, 0});
    PutImage("three", {0, 0, 255});
    LoadScripted("sign { map one anim 3 one two three }");
    TextureScript& stage = R_TextureScript(R_FindTextureScript("sign"));
    // Gives the index of the frame by finding the returned texture among the script's images.
    const auto frame = [&] {
        const int texture = R_ScriptTexture(stage);
        return std::ranges::find(stage.anim, texture, &ScriptImage::texnum) - stage.anim.begin();
    };
    host_time = 0.5;
    EXPECT_EQ(frame(), 0);
    // Each look moves the frame on by all the steps since the last step time, which moves by one step only.
    host_time = 10.5;
    std::vector<ptrdiff_t> frames;
    for (int i = 0; i < 12; i++) frames.push_back(frame());
    // The step here is one second. The first look adds 10 steps to frame 0, and 10 mod 3 is 1; the
    // next adds 9, giving 10 and again 1; then 8 gives 9, so 0. After ten looks the step time has
    // reached 10 and the frame rests at 1.
    EXPECT_THAT(frames, ElementsAre(1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1));
    host_time = 11.6;
    // One step has passed since 10, so the frame goes from 1 to 2.
    EXPECT_EQ(frame(), 2);
}

TEST_F(SurfaceTest, ANegativeTurbulenceDivisorWobblesTheOtherWay) {
    LoadScripted("sign { turb 20 4 } flipped { turb 20 -4 }");
    realtime = 1.5;
    const float wobble = R_ScriptTurbulence(R_TextureScript(R_FindTextureScript("sign")), 0.25f, 0.5f);
    // Without this check, two wobbles of 0 would pass the comparison below.
    EXPECT_NE(wobble, 0);
    EXPECT_EQ(R_ScriptTurbulence(R_TextureScript(R_FindTextureScript("flipped")), 0.25f, 0.5f), -wobble);
}

TEST_F(SurfaceTest, EachStageOfAScriptLiesOverTheOneBefore) {
    PutImage("base", {200, 0, 0});
    PutImage("film", {0, 200, 0, 128});
    PutImage("grain", {128, 64, 128});
    LoadScripted("sign { map base stage top } top { map film detail grain 2 }");
    // The half-transparent film turns the red 200 into 100 red and 100 green. The grain is
    // multiplied in at double strength, so 128 changes nothing and 64 halves the green to 50.
    EXPECT_THAT(RenderMiddle(), IsColor({100, 50, 0}));
}

TEST_F(SurfaceTest, TheConsoleBackgroundGoesThroughItsScript) {
    PutImage("base", {200, 0, 0});
    PutImage("film", {0, 0, 200});
    Put("scripts/textures.txt", "conback { map base stage top } top { map film set blendfunc 1 set alpha 0.25 }");
    Start();
    Begin2D();
    Draw_ConBack(kHeight, 0);
    // An alpha of 0.25 keeps three quarters of the red, 150, and adds a quarter of the blue, 50.
    EXPECT_THAT(Pixel(100, 100), IsColor({150, 0, 50}));
}

TEST_F(SurfaceTest, GrassStandsOnCornersOnceEach) {
    cvar_t autograss{"r_autograss", "1"};
    cvar_t density{"r_grassdensity", "-1"};
    Cvar_RegisterVariables({&autograss, &density});
    Put("textures/grass.mdl", kit::MdlFile(kit::BoxMesh({-2, -2, 0}, {2, 2, 8})));
    Load(Hall());
    const bspsurface_t* const wall = &cl.worldmodel->surfaces.front();
    // Draws the same wall twice within one scope and counts the entities before the scope ends.
    // The second pass must add none, so the count equals the wall's corners.
    const auto tufts = [&] {
        const VisibleEntityScope scope;
        for (int pass = 0; pass < 2; ++pass) R_DrawSurfaceGrass({&wall, 1}, {});
        return std::ssize(cl_visents.entities());
    };
    EXPECT_EQ(tufts(), wall->numedges);
    Run("r_grassdensity 1.1");
    EXPECT_EQ(tufts(), 0);
    Run("r_grassdensity -1; r_autograss 0");
    EXPECT_EQ(tufts(), 0);
}

TEST_F(SurfaceTest, AScriptPlantsItsModelAndGivesOffMist) {
    cvar_t autograss{"r_autograss", "1"};
    Cvar_RegisterVariable(autograss);
    kit::Mesh tuft = kit::BoxMesh(Splat(-24), Splat(24));
    kit::IndexedImage skin(16, 16, kit::NearestIndex({0, 200, 0}));
    skin.at(0, 0) = 0;
    tuft.skins = {skin};
    Put("tuft.mdl", kit::MdlFile(tuft));
    LoadScripted("sign { grass tuft.mdl -1 smokefire 0 0 }");
    Look({-100, 0, 64});
    // A tuft is new every frame, and so is drawn at half its light, where this skin is a darker green.
    const Color shown = At(Render("script_grass"), {120, 120, 8});
    EXPECT_GT(shown.g, std::max(shown.r, shown.b) + 15);

    // Stops at the first particle, and gives up after 500 frames.
    for (int frame = 0; frame < 500 && particle_pool.live().empty(); ++frame) Render();
    EXPECT_FALSE(particle_pool.live().empty());
}

TEST_F(SurfaceTest, OneTextureUnitLeavesOutScriptsAndOverlays) {
    PutImage("film", {0, 200, 0});
    PutImage("textures/detail", {255, 64, 64});
    PutImage("textures/kestrune_geodetail", {64, 255, 64});
    LoadScripted("sign { map film }");
    EXPECT_THAT(RenderMiddle(), IsGreenish());
    vid.multitexture = false;
    EXPECT_THAT(RenderMiddle(), Not(IsGreenish())) << "the wall shows its own texture";

    // The overlays are compared under one unit first, where they must change nothing, and then
    // under two, where more than a tenth of the pixels must change.
    const Image bare = Render();
    Run("gl_detail 1; gl_geocaustics 1");
    EXPECT_EQ(Difference(bare, Render("one_unit_overlays"), 0), 0);
    vid.multitexture = true;
    const Image overlaid = Render();
    Run("gl_detail 0; gl_geocaustics 0");
    EXPECT_GT(Difference(overlaid, Render()), 0.1) << "two units draw the overlays";
}

TEST_F(SurfaceTest, OneTextureUnitGivesThePictureThatTwoDoWithoutOverlays) {
    // With one unit from the start, both pictures could be drawn the same way and the comparison
    // would prove nothing.
    ASSERT_TRUE(vid.multitexture);
    PutImage("textures/shiny", {100, 160, 160});
    kit::Map map = Pool();
    map.textures.push_back({"sign", Stripes(64)});
    map.textures.push_back({"lamp", kit::IndexedImage::Painted(16, 16, [](int x, int) { return x < 8 ? 8 : 240; })});
    map.brushes[0].Paint(kit::kNorth, "sign").Paint(kit::kSouth, "lamp");
    map.AddBrushEntity("func_wall", {kit::Box({64, -16, 40}, {96, 16, 72}, "green")});
    map.Add(kit::Light{.origin = {32, 48, 96}, .radius = 220, .color = {1, 0.8f, 0.5f}});
    Load(map);
    AddEntity("*1");
    Look({-100, 0, 80});

    Run("gl_caustics 0");
    // The settings add up: the fog is tested with the water still at 0.3.
    for (const char* setting : {"r_wateralpha 0.3", "gl_fogenable 1; gl_fogend 400"}) {
        Run(setting);
        vid.multitexture = true;
        const Image two_units = Render("two_units");
        vid.multitexture = false;
        // The picture has 76800 pixels, so at most 76 may differ.
        EXPECT_LT(Difference(two_units, Render("one_unit")), 0.001) << setting;
    }
}
