// Lightmaps, light styles, dynamic lights and the light at a point.
#include "render/light.h"

#include "render/render.h"
#include "scene/lights.h"
#include "tests/render/render_test.h"
#include "tests/support/fine_textures.h"
#include "video/vid.h"

using testing::Not;

class LightTest : public RenderTest {
protected:
    // A map with no light at all is drawn fully lit, which would hide what a further light adds.
    // The low minimum gives the walls light data and leaves them room to brighten.
    static kit::Map DimHall() {
        kit::Map map = Hall();
        map.minimum_light = Splat(0.2f);
        return map;
    }

    // The light lives for one second of cl.time. It is returned by reference so that a caller can
    // still change it before the next frame, as the test with wild colours does.
    static dlight_t& AddRedLight(Vec3 origin, float radius) {
        dlight_t& light = CL_AddDlight(0, origin, radius, 1);
        light.color = {1, 0, 0};
        return light;
    }
};

TEST_F(LightTest, ARedLampReddensTheWallNearIt) {
    kit::Map map = DimHall();
    map.Add(kit::Light{.origin = {100, 64, 64}, .radius = 100, .color = {1, 0, 0}});
    Load(map);
    const Image picture = Render("red_lamp");
    EXPECT_THAT(At(picture, {128, 64, 64}), IsReddish());
    // This point is 28 units from the lamp in depth and 128 along the wall, so about 131 away and
    // beyond the radius of 100.
    EXPECT_THAT(At(picture, {128, -64, 64}), Not(IsReddish()));
}

TEST_F(LightTest, StylesRelightTheWallUnlessThatIsSwitchedOff) {
    kit::Map map = Hall();
    // Half brightness leaves room for the brightest letter: 625 / 300 of the normal level fits
    // into 255 only if that level is at most 122.
    map.Add(kit::Light{.origin = kEye, .brightness = 0.5f, .style = 5});
    Load(map);
    // Each letter lasts a tenth of a second and counts 25 for each step above 'a': 'm' gives 12 *
    // 25 = 300 and 'z' 25 * 25 = 625. The '!' lies below 'a' and must come out as darkness.
    cl_lightstyles[5].map = "amz!";
    const auto level_at = [](double time) {
        cl.time = time;
        return RenderMiddle().r;
    };
    EXPECT_EQ(level_at(0.05), 0);
    const int normal = level_at(0.15);
    EXPECT_EQ(r_style_values[5], 300);
    EXPECT_NEAR(level_at(0.25), normal * 625 / 300, 3);
    EXPECT_EQ(level_at(0.35), 0);
    // A clock before zero must merely get through a frame; the level is not looked at.
    level_at(-0.25);

    // The wall is left at the level of 'm', so that with r_dynamic off it must keep it even at a
    // time that belongs to 'a'.
    level_at(0.15);
    Run("r_dynamic 0");
    EXPECT_EQ(level_at(0.05), normal);
}

TEST_F(LightTest, ADynamicLightShinesWhileItLives) {
    Load(DimHall());
    const Image unlit = Render();
    // These forty outlive the red light and share its first argument, but lie far above the hall
    // with a radius of 1. The red light must still find a place among them.
    for (int i = 0; i < 40; ++i) CL_AddDlight(0, {0, 0, 4000}, 1, 5);
    AddRedLight({100, 64, 64}, 100);
    const Image lit = Render("dynamic_light");
    EXPECT_THAT(At(lit, {128, 64, 64}), IsReddish());
    EXPECT_EQ(At(lit, {128, -64, 64}), At(unlit, {128, -64, 64}));
    // Two seconds exceed the red light's one. The picture must return exactly to the unlit one, so
    // no trace may stay in the lightmaps.
    cl.time += 2;
    EXPECT_EQ(Difference(unlit, Render(), 0), 0);
}

TEST_F(LightTest, ADynamicLightDoesNotShineThroughAWall) {
    kit::Map map = DimHall();
    // The light stands in the open in this second room, 32 units behind the hall's east wall and
    // with a radius that reaches far into the hall.
    map.Add(kit::Room({144, -64, 0}, {256, 64, 128}, "grey"));
    Load(map);
    const Image unlit = Render();
    AddRedLight({160, 0, 64}, 200);
    EXPECT_EQ(Difference(unlit, Render(), 0), 0);
}

TEST_F(LightTest, ADynamicLightReachesADoorWhereItHasMovedTo) {
    kit::Map map = DimHall();
    map.AddBrushEntity("func_door", {kit::Box({-100, -116, 32}, {-92, -84, 96}, "grey")});
    Load(map);
    // The move brings the door to x = 90 to 98 and y = -16 to 16, ten units from the light. Where
    // it was compiled it would be over 190 units away, out of the radius of 80.
    AddEntity("*1", {190, 100, 0});
    AddRedLight({80, 0, 64}, 80);
    EXPECT_THAT(RenderMiddle(), IsReddish());
}

TEST_F(LightTest, WildDynamicLightsDoNoHarm) {
    Load(DimHall());
    for (const float wild : {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        AddRedLight(kEye, wild);
        AddRedLight(Splat(wild), 200);
        AddRedLight(kEye, 200).color = Splat(wild);
        Render();
    }
}

TEST_F(LightTest, AMapWithoutLightIsFullyLitOrLitByDynamicLightsAlone) {
    Load(Hall());
    EXPECT_THAT(RenderMiddle(), IsColor(vid_rgba_palette[kit::NearestIndex({128, 128, 128})]));
    EXPECT_EQ(R_LightPoint(kEye), Splat(255));
    // The setting has to come before the second Load, since it is the loading of the map that it
    // changes.
    Run("mod_tenebrae 1");
    Load(Hall());
    EXPECT_THAT(RenderMiddle(), IsColor(kBlack));
    AddRedLight(kEye, 300);
    EXPECT_THAT(RenderMiddle(), IsReddish());
}

TEST_F(LightTest, SamplesTheFloorUnderAPointUpToItsVeryEdge) {
    kit::Map map = Hall();
    map.Add(kit::Light{.origin = {64, 0, 32}, .radius = 120, .color = {0, 1, 0}});
    Load(map);
    Run("r_ambient 5");
    const Vec3 under_lamp = R_LightPoint({64, 0, 100});
    EXPECT_EQ(under_lamp.x, 5);
    EXPECT_GT(under_lamp.y, 80);
    // Luxels lie 16 units apart, so x = 24 is midway between two of them and must get their mean.
    const float between = R_LightPoint({24, 0, 100}).y;
    EXPECT_NEAR(between, (R_LightPoint({16, 0, 100}).y + R_LightPoint({32, 0, 100}).y) / 2, 0.01);
    EXPECT_LT(between, under_lamp.y);
    for (const float x : {-128.0f, 127.999f}) EXPECT_EQ(R_LightPoint({x, -127.999f, 1}), Splat(5));
    // The floor below this point is about 72 units from the lamp and would be green. Plain ambient
    // light shows that a start so high above the hall finds no lit floor.
    EXPECT_EQ(R_LightPoint({0, 0, 5000}), Splat(5));
}

TEST_F(LightTest, SelfLitTexelsShowInTheDark) {
    kit::Map map = DimHall();
    const uint8_t glowing = kit::NearestIndex({255, 0, 0}, kit::DefaultPalette(), kit::Fullbrights::Only);
    map.textures.push_back({"lamp", {16, 16, glowing}});
    map.brushes[0].Paint(kit::kEast, "lamp");
    Load(map);
    EXPECT_THAT(RenderMiddle(), IsColor(vid_rgba_palette[glowing]));
    Run("gl_fbr 0");
    EXPECT_LT(RenderMiddle().r, 100);
}

TEST_F(LightTest, FillsSeveralLightmapBlocksWithoutMixingThemUp) {
    kit::Map map;
    map.textures = Hall().textures;
    map.Add(kit::Room({-1000, -1000, 0}, {1000, 1000, 128}, "grey"));
    map.Add(kit::Light{.origin = {900, 900, 32}, .radius = 150, .color = {1, 0, 0}});
    map.Add(kit::Light{.origin = {-900, -900, 32}, .radius = 150, .color = {0, 0, 1}});
    Start();
    Run("gl_keeptjunctions 0");
    Load(map);
    // Without this check the test could pass with all faces in one block, where nothing can be
    // mixed up.
    ASSERT_TRUE(std::ranges::any_of(cl.worldmodel->surfaces, [](const auto& s) { return s.lightmaptexturenum > 1; }));
    const auto floor_at = [](float xy) {
        Look({xy, xy, 100}, {90, 0, 0});
        return RenderMiddle();
    };
    EXPECT_THAT(floor_at(900), IsReddish());
    EXPECT_THAT(floor_at(-900), IsBluish());
    EXPECT_THAT(floor_at(0), IsColor(kBlack));
}

// The hall's floor is one face of 256 units: at 7 texels a unit it needs 113 luxels across, and at 10, 161.
TEST_F(LightTest, RefusesAFaceThatNoLightmapBlockHolds) {
    Start();
    for (const float texels_per_unit : {7.0f, 10.0f}) {
        Put("maps/test.bsp", WithFinerTextures(kit::Compile(Hall()).bsp, texels_per_unit));
        Mod_FlagAllForReload();
        // These are the steps of Load, done by hand so that the refusal can be caught at R_NewMap.
        // Both rounds use one file name, hence the flag for reloading.
        cl.worldmodel = cl.model_precache[1] = Mod_LoadWorld("maps/test.bsp", true);
        if (texels_per_unit < 8) {
            EXPECT_NO_THROW(R_NewMap());
        } else {
            EXPECT_THAT(R_NewMap, Fails<HostError>("Bad surface extents in maps/test.bsp"));
        }
    }
}

TEST_F(LightTest, TheTorchLightsWhatIsLookedAt) {
    Load(DimHall());
    const Color dim = RenderMiddle();
    Run("mod_focus 1");
    // The setting gets one whole frame to take effect before the frame that is measured.
    Render();
    EXPECT_GT(RenderMiddle("torch").r, dim.r + 40);
}
