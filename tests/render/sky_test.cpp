// The sky's layers and box, the sun, the clouds and the weather.
#include "core/host_state.h"
#include "core/random.h"
#include "core/text.h"
#include "effects/classic/pool.h"
#include "effects/particles.h"
#include "render/world/emitters.h"
#include "tests/render/render_test.h"

using testing::HasSubstr;
using testing::Not;

// Each test builds a small map with a sky ceiling or walls, loads it, sets console variables and
// clocks, and then checks pixels of an offscreen picture or the particles left in the pool. Yard
// gives most of the maps, and its two-colour sky tells the layers apart by hue. The tests steer
// the renderer through globals such as realtime, cl, cls and particle_pool, so the order of steps
// within a test matters. Images have to be Put before the Load or loadsky that looks for them.
class SkyTest : public RenderTest {
protected:
    static constexpr Vec3 kStraightUp = {-90, 0, 0};

    SkyTest() { Cvar_RegisterVariables({&back_speed, &front_speed, &back_squash, &front_squash}); }

    // Blue, behind red clouds that cover half of it.
    static kit::Map Yard(const std::string& sky = "sky1") {
        const uint8_t red = kit::NearestIndex({200, 0, 0});
        const uint8_t blue = kit::NearestIndex({0, 0, 200});
        kit::Map map = Hall();
        // The right half of the image is the back layer and the left half the clouds, where index
        // 0 is see-through. Red fills columns 32 to 95, which is 64 of the 128.
        map.textures.push_back({sky, kit::IndexedImage::Painted(256, 128, [&](int x, int) -> uint8_t {
                                    return x >= 128 ? blue : x >= 32 && x < 96 ? red : 0;
                                })});
        map.brushes[0].Paint(kit::kUp, sky);
        return map;
    }

    // The server's.
    cvar_t back_speed{"sv_skyvalue", "1"};
    cvar_t front_speed{"sv_skyspeedscale", "2"};
    cvar_t back_squash{"sv_skydim", "3"};
    cvar_t front_squash{"sv_skyflattern", "3"};
};

TEST_F(SkyTest, CloudsDriftOverTheBackLayer) {
    Load(Yard());
    Look(kEye, kStraightUp);
    realtime = 0;
    EXPECT_THAT(RenderMiddle("sky_layers"), IsBluish());
    // This is 320 seconds. Column 0 of the cloud layer is clear and column 64 is the middle of a
    // cloud, so a drift of half the layer turns the middle from blue to red.
    realtime = 64 / 0.2;
    EXPECT_THAT(RenderMiddle(), IsReddish());
}

TEST_F(SkyTest, TakesFogOnlyWhenAskedAndGivesWayToTheFogColourWhenSwitchedOff) {
    Load(Yard());
    Look(kEye, kStraightUp);
    // The ceiling is 64 units above the eye, far past the fog's end at 10, so a sky that took fog
    // would be pure green here.
    Run("gl_fogenable 1; gl_fogstart 0; gl_fogend 10; gl_fogred 0; gl_foggreen 1; gl_fogblue 0");
    EXPECT_THAT(RenderMiddle(), IsBluish());
    Run("gl_fogsky 1");
    EXPECT_THAT(RenderMiddle(), IsColor({0, 255, 0}));
    // With the fog itself off, green can come only from the fog colour standing in for the sky.
    Run("gl_fogenable 0; r_dosky 0");
    EXPECT_THAT(RenderMiddle(), IsColor({0, 255, 0}));
}

TEST_F(SkyTest, ABrushEntityShowsSkyAndLiquidToo) {
    kit::Map map = Yard();
    map.textures.push_back(PlainTexture("*slime", {0, 200, 0}));
    // Its west face is 16 units square around the line of sight, so the point checked below is the
    // middle of that face.
    map.AddBrushEntity("func_wall", {kit::Box({100, -8, 56}, {108, 8, 72}, "sky1")});
    map.AddBrushEntity("func_wall", {kit::Box({100, 32, 32}, {108, 96, 96}, "*slime")});
    Load(map);
    AddEntity("*1");
    AddEntity("*2");
    const Image picture = Render("entity_sky");
    // Either layer may lie at this point, so both colours pass.
    EXPECT_THAT(At(picture, {100, 0, 64}), testing::AnyOf(IsBluish(), IsReddish()));
    EXPECT_THAT(At(picture, {100, 64, 64}), IsGreenish());
}

TEST_F(SkyTest, EachFaceOfTheBoxLiesOnItsSideTheRightWayUp) {
    struct Face {
        const char* file;
        Vec3 angles;
    };
    // The last two are found by the other two names that a face may have.
    constexpr Face kFaces[] = {{"gfx/env/dayft", {0, 0, 0}},   {"gfx/env/dayrt", {0, 90, 0}},
                               {"gfx/env/daybk", {0, 180, 0}}, {"gfx/env/daylf", {0, 270, 0}},
                               {"env/dayup", {-90, 90, 0}},    {"gfx/env/rozovevudn", {90, 90, 0}}};
    uint8_t shade = 0;
    for (const Face& face : kFaces) {
        shade += 40;
        // Each quarter of a face has its own colour: red marks the right half, green the lower
        // half, and blue the face itself, from 40 for the first to 240 for the sixth. A turned,
        // mirrored or swapped face therefore fails at one of the three points read below.
        Put(face.file + std::string(".tga"), kit::TgaFile(kit::Image::Painted(16, 16, [&](int x, int y) {
                return kit::Color{static_cast<uint8_t>(x < 8 ? 0 : 255), static_cast<uint8_t>(y < 8 ? 0 : 255), shade};
            })));
    }
    kit::Map map = Yard();
    // All six sides have to be sky, or a wall would cover the face under test.
    map.brushes = {kit::Room({-128, -128, 0}, {128, 128, 128}, "sky1")};
    map.keys = {{"sky", "day"}};
    Load(map);
    Run("gl_far 100");

    shade = 0;
    for (const Face& face : kFaces) {
        shade += 40;
        Look(kEye, face.angles);
        const Image picture = Render();
        EXPECT_THAT(picture.at(100, 60), IsColor({0, 0, shade})) << face.file;
        EXPECT_THAT(picture.at(220, 60), IsColor({255, 0, shade})) << face.file;
        EXPECT_THAT(picture.at(220, 180), IsColor({255, 255, shade})) << face.file;
    }
}

// A face is looked for quietly only where it belongs; each later place that lacks it says so.
TEST_F(SkyTest, AFaceMissingFromItsLaterPlacesIsReported) {
    PutImage("gfx/env/dayft", {0, 0, 255});
    PutImage("env/dayup", {0, 0, 255});
    PutImage("gfx/env/rozovevudn", {0, 0, 255});
    Load(Yard());
    std::string expected;
    // These three have no image anywhere, so both later places report them, in this order. The
    // front is found at its first place and the top at its second, so neither adds a line.
    for (const char* missing : {"rt", "bk", "lf"}) {
        expected += COM_TempPrintf("'env/day%s' external texture not found\n", missing);
        expected += COM_TempPrintf("'gfx/env/rozovevu%s' external texture not found\n", missing);
    }
    // The bottom is missing from the second place but found at the third, which makes seven lines
    // in all.
    expected += "'env/daydn' external texture not found\n";
    EXPECT_EQ(Run("loadsky day"), expected);
}

// Each face has a texture of its own, whatever dots the folder's name holds.
TEST_F(SkyTest, TheFacesOfABoxInADottedFolderAreTexturesOfTheirOwn) {
    uint8_t shade = 0;
    for (const char* face : {"ft", "rt", "bk", "lf", "up", "dn"})
        PutImage(std::string("gfx/env/v1.5/day") + face, {0, 0, shade += 40});
    kit::Map map = Yard();
    map.brushes = {kit::Room({-128, -128, 0}, {128, 128, 128}, "sky1")};
    Load(map);
    EXPECT_THAT(Run("gl_far 100; developer 1; loadsky v1.5/day"), Not(HasSubstr("cache mismatch")));
    // A yaw of 90 faces "rt", the second image made, whose blue is 2 * 40 = 80. Had the faces
    // shared one texture, another shade would show.
    Look(kEye, {0, 90, 0});
    EXPECT_THAT(Render().at(160, 120), IsColor({0, 0, 80}));
}

TEST_F(SkyTest, TheBoxHidesNoWallHoweverFarAndGoesWithItsMap) {
    for (const char* face : {"ft", "up"}) PutImage(std::string("gfx/env/day") + face, {0, 255, 0});
    kit::Map map = Yard();
    map.brushes = {kit::Room({-128, -128, 0}, {3800, 128, 128}, "red").Paint(kit::kUp, "sky1")};
    Load(map);
    EXPECT_EQ(Run("loadsky"), "Error: No skybox has been set\n");
    Run("loadsky day");
    // The call with two names prints the usage and leaves the sky as it was, as the second command
    // shows.
    EXPECT_EQ(Run("loadsky a b; loadsky"), "Usage: loadsky skyname\nCurrent sky: day\n");
    const Image picture = Render("skybox");
    EXPECT_THAT(At(picture, {3800, 0, 64}), IsReddish());
    EXPECT_THAT(At(picture, {200, 0, 128}), IsColor({0, 255, 0}));

    // A new map without a "sky" key drops the box that was set by hand.
    Load(Yard());
    EXPECT_THAT(Run("loadsky"), HasSubstr("No skybox"));
}

TEST_F(SkyTest, RainFallsFromARainySkyButNotInAPause) {
    Load(Yard("skyrain"));
    Look({-120, 0, 64});
    // Runs 30 frames of 0.02 seconds, then compares the same moment with and without particles. At
    // a tolerance of 0, a single changed pixel counts.
    const auto drops_after_frames = [&] {
        for (int i = 0; i < 30; ++i) {
            cl.oldtime = cl.time;
            cl.time += 0.02;
            Render();
        }
        Run("gl_particles 0");
        const Image bare = Render();
        Run("gl_particles 1; gl_particle_limiter 0");
        return Difference(bare, Render("rain"), 0);
    };
    // The pause has to come first, since nothing clears the pool between the two runs and drops
    // from an unpaused run could still be there. The clock moves on in both, so the flag alone
    // makes the difference.
    cl.paused = true;
    EXPECT_EQ(drops_after_frames(), 0);
    cl.paused = false;
    EXPECT_GT(drops_after_frames(), 0);
}

TEST_F(SkyTest, TheSunShinesOnASinglePlayerWhoCanSeeIt) {
    Load(Yard());
    cls.state = ConnectionState::Connected;
    // True if one frame lowers dbrightness. A frame that leaves it alone or lets it rise gives
    // false.
    const auto dazzles = [&] {
        const float before = dbrightness.value;
        Render();
        return dbrightness.value < before;
    };
    Run("gl_sun_x 0; gl_sun_y 0; gl_sun_z 32");
    EXPECT_TRUE(dazzles());
    Cvar_SetValue(deathmatch, 1);
    EXPECT_FALSE(dazzles());
    Cvar_SetValue(deathmatch, 0);
    Run("gl_sun_x 4000");
    EXPECT_FALSE(dazzles());
    EXPECT_NEAR(dbrightness.value, 0, 1e-6);
}

TEST_F(SkyTest, TheSunOfTheFirstKindShowsThroughSkyButNotThroughARoof) {
    kit::Map map = Yard();
    // The northern half of the room gets a slab of sky overhead and the southern half a solid one,
    // both with their underside at 96.
    map.Add(kit::Box({-128, 0, 96}, {128, 128, 128}, "sky1", kit::Contents::Sky));
    map.Add(kit::Box({-128, -128, 96}, {128, 0, 128}, "grey"));
    Load(map);
    cls.state = ConnectionState::Connected;
    for (const float y : {64.0f, -64.0f}) {
        Look({0, y, 64}, kStraightUp);
        Run("gl_sun 0");
        const Color bare = RenderMiddle();
        Run("gl_sun 1; gl_sun_x 0; gl_sun_y 0; gl_sun_z 48");
        // The picture without the sun is taken from the same spot, so the ceiling's own colour
        // cancels out. A rise of more than 30 in green is expected at y = 64 and not at y = -64.
        EXPECT_EQ(RenderMiddle().g > bare.g + 30, y > 0) << y;
    }
}

TEST_F(SkyTest, EachKindOfWeatherHasItsVariable) {
    cvar_t kinds[] = {
        {"r_autorain", "0"}, {"r_autosnow", "0"}, {"r_autometeor", "0"}, {"r_autolightday", "0"}, {"r_autozing", "0"}};
    for (cvar_t& kind : kinds) Cvar_RegisterVariable(kind);
    Load(Yard());
    Look(kEye, kStraightUp);
    for (cvar_t& kind : kinds) {
        Part_ClearAll();
        Render();
        EXPECT_TRUE(particle_pool.live().empty()) << kind.name;
        // The rate is so high that one frame is enough. It goes back to 0 afterwards, or the next
        // kind would find the pool filled by this one.
        Cvar_SetValue(kind, 1e6);
        Render();
        EXPECT_FALSE(particle_pool.live().empty()) << kind.name;
        Cvar_SetValue(kind, 0);
    }
}

TEST_F(SkyTest, EachCornerOfAWetSkyRainsOrSnowsAtItsRate) {
    cvar_t rain{"r_autorain", "0"};
    cvar_t snow{"r_autosnow", "0"};
    Cvar_RegisterVariables({&rain, &snow});
    struct Case {
        const char* texture;
        cvar_t* rate;
        float value;
        double per_corner;  // drops or flakes a frame
    };
    const Case cases[] = {
        {"skyrain1", &rain, 0, 0.09}, {"skyrain1", &rain, 41, 0.5}, {"sky1", &rain, 1, 0.1},
        {"skysnow1", &snow, 0, 0.01}, {"sky1", &snow, 4, 0.05},
    };
    for (const auto& [texture, rate, value, per_corner] : cases) {
        Load(Yard(texture));
        Run("gl_particle_limiter 0");
        Cvar_SetValue(*rate, value);
        const bspsurface_t& sky = *std::ranges::find_if(
            cl.worldmodel->surfaces, [](const bspsurface_t& any) { return any.flags.has(SurfaceFlag::Sky); });
        int corners = 0;
        // The weather comes from corners, so the count is divided by the number that this surface
        // has.
        ForEachCorner(sky, [&](Vec3) { ++corners; });

        constexpr int kFrames = 500;
        // A fixed seed makes the count the same on each run.
        SeedRandom(1);
        Part_ClearAll();
        for (int frame = 0; frame < kFrames; ++frame) R_EmitWeather(sky, {});
        // A full pool would turn drops away and make the measured rate too low.
        ASSERT_FALSE(particle_pool.full());
        const double made = static_cast<double>(particle_pool.live().size()) / (kFrames * corners);
        // With four corners, a rate of 0.01 should give 500 * 4 * 0.01 = 20 flakes, and 16 to 24
        // pass.
        EXPECT_NEAR(made, per_corner, per_corner / 5) << texture << " " << rate->name << " " << value;
        Cvar_SetValue(*rate, 0);
    }
}

TEST_F(SkyTest, ACloudPlaneHangsAtItsHeight) {
    PutImage("textures/clouds", {0, 255, 0});
    Load(Hall());
    Run("r_cloudplane 1; r_cloudz 100; r_cloudscale 120");
    const Image picture = Render("cloud_plane");
    EXPECT_THAT(At(picture, {100, 0, 100}), IsColor({0, 255, 0}));
    // The line of sight to this point climbs 16 units in 128 and would reach the plane's height
    // only at x = 288, behind the wall. The wall itself must show.
    EXPECT_THAT(At(picture, {128, 0, 80}), Not(IsGreenish()));
}
