// Small maps whose surfaces, collision, visibility and light are worked out by hand.
#include "core/files.h"
#include "tests/kit/map_fixture.h"

namespace {

using testing::ElementsAre;

kit::Map Hall(int version = 29) {
    kit::Map map{.version = version};
    map.Add(kit::Room({-256, -256, 0}, {256, 256, 192}, "brick"));
    return map;
}

MATCHER_P2(IsNear, expected, tolerance, "") {
    *result_listener << kit::Key("", arg).value;
    return VectorLength(arg - expected) <= tolerance;
}

class KitMap : public CompiledMapTest {
protected:
    // The luxel nearest to a point on a surface; 128 is full light.
    static Vec3 LightAt(const model_t& model, Vec3 point, int style = 0) {
        const bspsurface_t& surface = SurfaceAt(model, point);
        // The samples hold one layer of luxels per light style, in the order of the surface's
        // styles. A style that is not found yields the end position, and returning black there
        // avoids reading past the samples.
        const auto layer = std::ranges::find(surface.styles, style) - surface.styles.begin();
        if (layer == kMaxSurfaceStyles) return {};
        const auto luxel = [&](int axis) {
            return std::lround((surface.texinfo->vecs[axis].Project(point) - surface.texturemins[axis]) / kLuxelSize);
        };
        // Rows follow one another inside a layer and layers follow one another whole, three bytes
        // to a luxel, hence layer times height as the offset in rows.
        const uint8_t* rgb =
            surface.samples + 3 * ((layer * surface.LightmapHeight() + luxel(1)) * surface.LightmapWidth() + luxel(0));
        return {1.0f * rgb[0], 1.0f * rgb[1], 1.0f * rgb[2]};
    }
};

TEST_F(KitMap, TheLatestFlushSideShowsButPoolsAndRoomsLeaveBasinsAndSkyAlone) {
    kit::Map map;
    // The sky slab comes before the hall and lies flush with its ceiling from x = -256 to 0. The
    // later room does not paint over it, so the probe at x = -99 finds sky1 and the one at x = 99
    // finds brick.
    map.Add(kit::Box({-256, -256, 192}, {0, 256, 208}, "sky1", kit::Contents::Sky));
    map.Add(kit::Box({0, 0, -32}, {64, 64, -8}, "*lava", kit::Contents::Lava));
    map.Add(kit::Room({-256, -256, 0}, {256, 256, 192}, "brick").Paint(kit::kDown, {"tile", 2, 5, 7}));
    map.Add(kit::Room({0, 0, -32}, {64, 64, 0}, "basin"));
    map.Add(kit::Box({-64, -64, -8}, {-32, -32, 0}, "inlay"));
    const model_t& world = Load(map);

    const std::pair<Vec3, const char*> cases[] = {{{256, 0, 64}, "brick"},  {{-48, -48, 0}, "inlay"},
                                                  {{32, 32, -32}, "basin"}, {{32, 32, -8}, "*lava"},
                                                  {{-99, 0, 192}, "sky1"},  {{99, 0, 192}, "brick"}};
    for (const auto& [point, name] : cases) EXPECT_STREQ(SurfaceAt(world, point).texinfo->texture->name, name);
    const texinfo_t& floor = *SurfaceAt(world, {100, -100, 0}).texinfo;
    // The floor is painted at scale 2 with offsets 5 and 7: 100 / 2 + 5 = 55. The second axis runs
    // against y, so y = -100 gives 50 + 7 = 57.
    EXPECT_EQ(floor.vecs[0].Project({100, -100, 0}), 55);
    EXPECT_EQ(floor.vecs[1].Project({100, -100, 0}), 57);
    EXPECT_EQ(ContentsAt(world, {32, 32, -16}), Contents::Lava);
    EXPECT_EQ(ContentsAt(world, {-99, 0, 200}), Contents::Sky);
    // Hull 1 is asked about the origin of a standing box, whose top is at least 32 higher. At 170
    // it would pass the ceiling at 192, and to a box the sky is solid.
    EXPECT_EQ(ContentsAt(world, {-99, 0, 170}, 1), Contents::Solid);
    EXPECT_TRUE(world.lightdata.empty());
}

TEST_F(KitMap, ClipBrushesStopBoxesOnly) {
    kit::Map map = Hall();
    map.Add(kit::Box({100, -256, 0}, {108, 256, 192}, {}, kit::Contents::Clip));
    const model_t& world = Load(map);
    EXPECT_NEAR(Mod_TraceHull(world.hulls[0], {0, 0, 64}, {300, 0, 64}).endpos.x, 256, 0.1);
    // The clip brush starts at x = 100 and the box reaches 16 to either side, so its origin halts
    // at 84; the point in hull 0 goes on to the wall at 256.
    EXPECT_NEAR(Mod_TraceHull(world.hulls[1], {0, 0, 64}, {300, 0, 64}).endpos.x, 84, 0.1);
    EXPECT_EQ(world.surfaces.size(), 6u);
}

TEST_F(KitMap, BrushEntitiesBecomeModelsAroundTheirPivot) {
    kit::Map map = Hall(30);
    map.keys = {{"message", "Hall"}};
    map.pack = {{"note.txt", kit::TextBytes("inside")}};
    map.AddEntity("info_player_start", {0, -0.5f, 24}, {{"angle", 0}});
    map.AddBrushEntity("func_wall", {kit::Box({0, 0, 0}, {16, 16, 16})});
    map.AddBrushEntity("func_rotating", {kit::Box({100, -8, 0}, {200, 8, 64})}, {}, Vec3{100, 0, 0});
    const model_t& world = Load(map);

    EXPECT_EQ(world.entities.substr(0, world.entities.rfind('}')),
              "{\n\"classname\" \"worldspawn\"\n\"message\" \"Hall\"\n}\n"
              "{\n\"classname\" \"info_player_start\"\n\"angle\" \"0\"\n\"origin\" \"0 -0.5 24\"\n}\n"
              "{\n\"classname\" \"func_wall\"\n\"model\" \"*1\"\n}\n"
              "{\n\"classname\" \"func_rotating\"\n\"origin\" \"100 0 0\"\n\"model\" \"*2\"\n");
    EXPECT_TRUE(COM_FileExists("note.txt"));
    // This point is inside the func_rotating brush, which belongs to a model of its own and must
    // not fill the world's hull.
    EXPECT_EQ(ContentsAt(world, {150, 0, 32}), Contents::Empty);

    const model_t& arm = *Mod_LoadByName("*2", true);
    // Relative to the pivot the brush ends at 200 - 100 = 100, and the bounds are one unit wider:
    // 101, 9, 65.
    EXPECT_EQ(arm.maxs, (Vec3{101, 9, 65}));
    EXPECT_EQ(SurfaceAt(arm, {50, -8, 32}).texinfo->vecs[0].Project({50, -8, 32}), 150);
    // A quarter turn about the pivot lays the arm along y, between x = 92 and 108. The box,
    // reaching 16 to either side, stops at 92 - 16 = 76.
    const trace_t turned = Mod_TraceHull(arm.hulls[1], {0, 50, 40}, {200, 50, 40}, {100, 0, 0}, {0, 90, 0});
    EXPECT_THAT(turned.endpos, IsNear(Vec3{76, 50, 40}, 0.1));
}

TEST_F(KitMap, RoomsRoundTwoCornersAreHiddenAndUnheard) {
    kit::Map map;
    map.Add(kit::Room({-256, -256, 0}, {256, 256, 192}).Paint(kit::kUp, "sky1"));
    map.Add(kit::Room({256, -32, 0}, {512, 32, 96}));
    map.Add(kit::Room({448, 32, 0}, {512, 512, 96}));
    map.Add(kit::Room({512, 448, 0}, {768, 512, 96}));
    map.Add(kit::Room({768, 256, -64}, {1280, 768, 192}));
    map.Add(kit::Box({768, 256, -64}, {1280, 768, -8}, "*water", kit::Contents::Water));
    const model_t& world = Load(map);

    const Vec3 yard{0, 0, 48}, bend{480, 0, 48}, pool{1000, 480, 48};
    EXPECT_TRUE(MaySee(world, yard, bend));
    EXPECT_TRUE(MaySee(world, pool, {1000, 480, -32}));
    EXPECT_FALSE(MaySee(world, yard, pool));
    EXPECT_FALSE(MaySee(world, pool, yard));
    // The first level is the water's and the second the sky's. The yard hears its own sky but not
    // the pool, which is out of sight.
    EXPECT_THAT(Mod_PointInLeaf(yard, &world)->ambient_sound_level, ElementsAre(0, 255, 0, 0));
    EXPECT_THAT(Mod_PointInLeaf(pool, &world)->ambient_sound_level, ElementsAre(255, 0, 0, 0));
}

TEST_F(KitMap, LightsFadeCastShadowsAndKeepTheirColourAndStyle) {
    for (const int version : {29, 30}) {
        kit::Map map = Hall(version);
        map.Add(kit::Box({64, -256, 0}, {72, 256, 192}));
        map.Add(kit::Light{.origin = {0, 0, 100}, .radius = 200, .color = {1, 0.5f, 0}, .brightness = 2});
        map.Add(kit::Light{.origin = {0, 0, 100}, .radius = 400, .color = {0, 0, 1}, .brightness = 1, .style = 5});
        map.minimum_light = Splat(0.125f);
        map.AddBrushEntity("func_rotating", {kit::Box({-8, -8, 0}, {8, 8, 50})}, {}, Vec3{0, 0, 50});
        const model_t& world = Load(map);

        // Light fades linearly towards the radius: 128 x 2 x (1 - 100 / 200) = 128 in red and half
        // that in green, plus the minimum of 0.125 x 128 = 16. The rotating box stands between
        // lamp and floor, yet it casts no shadow on the world.
        EXPECT_THAT(LightAt(world, {0, 0, 0}), IsNear(Vec3{144, 80, 16}, 2));
        EXPECT_THAT(LightAt(world, {0, 0, 0}, 5), IsNear(Vec3{0, 0, 96}, 2));
        EXPECT_EQ(LightAt(world, {-240, 0, 0}), Splat(16));
        // The model's origin is its pivot at z = 50, the top of the box, so the lamp is 50 away:
        // 256 x (1 - 50 / 200) + 16 = 208.
        EXPECT_THAT(LightAt(*Mod_LoadByName("*1", true), {0, 0, 0}), IsNear(Vec3{208, 112, 16}, 4));
        // The wall is thinner than a luxel, yet no light leaks under it, and no darkness the other way.
        EXPECT_EQ(LightAt(world, {73, 0, 0}), Splat(16));
        EXPECT_GT(LightAt(world, {63, 0, 0}).x, 100);
    }
}

TEST_F(KitMap, SunlightEntersThroughTheSkyAlone) {
    kit::Map map = Hall();
    map.Add(kit::Box({-256, -256, 192}, {0, 256, 200}, "sky1"));
    map.suns = {{.direction = {1, 0, -2}, .color = {1, 1, 0}}};
    const model_t& world = Load(map);
    // The ray falls two units for one along x, so it shifts by 96 over the height of 192. Traced
    // back, 64 meets the ceiling at -32, in the sky; 128 meets it at 32, in brick; -192 hits the
    // wall at -256 first.
    EXPECT_THAT(LightAt(world, {64, 0, 0}), IsNear(Vec3{120, 120, 0}, 2));
    EXPECT_EQ(LightAt(world, {128, 0, 0}), Vec3{});
    EXPECT_EQ(LightAt(world, {-192, 0, 0}), Vec3{});
}

TEST_F(KitMap, AHugeFloorIsSplitWithoutSeamsInItsLight) {
    kit::Map map;
    map.Add(kit::Room({-1500, -200, 0}, {1500, 200, 128}, {"floor", 0.7f}));
    map.Add(kit::Light{.origin = {100, 0, 100}, .radius = 1200});
    const model_t& world = Load(map);
    for (float x = -1400; x < 1400; x += 5) {
        // Steps of 5 units are shorter than a luxel, so the walk also crosses the joints between
        // the pieces, where a seam would show as a jump.
        ASSERT_NEAR(LightAt(world, {x, 150, 0}).x, LightAt(world, {x + 5, 150, 0}).x, 5) << x;
    }
    EXPECT_GT(LightAt(world, {100, 0, 0}).x, 128);
    EXPECT_EQ(kit::Compile(map).bsp, kit::Compile(map).bsp);
}

TEST_F(KitMap, FaultyMapsAreRefused) {
    const auto with = [](const kit::Brush& brush) {
        // Holds a copy of the brush, because the argument is a temporary that is gone when the
        // matcher runs the lambda. The hall goes first so that the map has its room and only the
        // second brush can be refused.
        return [brush] { kit::Compile({.brushes = {Hall().brushes[0], brush}}); };
    };
    EXPECT_THAT([] { kit::Compile({}); }, Fails<std::invalid_argument>("needs a room"));
    EXPECT_THAT(with(kit::Box({8, 0, 0}, {0, 8, 8})), Fails<std::invalid_argument>("at 0 8 8 encloses nothing"));
    EXPECT_THAT(with(kit::Box({0, 0, 0}, {8, 8, 0})), Fails<std::invalid_argument>("encloses nothing"));
    EXPECT_THAT(with(kit::Prism({}, 8, 8, 2)), Fails<std::invalid_argument>("not closed"));
    // Sixteen characters leave no space for the closing zero in the sixteen bytes of a BSP texture
    // name.
    EXPECT_THAT(with(kit::Box({0, 0, 0}, {8, 8, 8}, "a_very_long_name")), Fails<std::invalid_argument>("too long"));
}

}  // namespace
