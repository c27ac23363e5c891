// The world's walls, what is left out of a view, and brush entities.
#include "render/efrags.h"
#include "render/frame.h"
#include "render/render.h"
#include "tests/render/render_test.h"
#include "video/batch.h"

using testing::Not;

using WorldTest = RenderTest;

// Start brings up the renderer without a Load, so there is no world. The view raises an error
// then, while the two console commands just say so and return, which is why they go through Run
// and not through Fails.
TEST_F(WorldTest, NeedsAWorld) {
    Start();
    EXPECT_THAT(R_RenderView, Fails<HostError>("R_RenderView: NULL worldmodel"));
    EXPECT_EQ(Run("timerefresh\nmatrix_effect"), "No map loaded.\nNo map loaded.\n");
}

TEST_F(WorldTest, ShowsEachWallWhereItIsWithOrWithoutCulling) {
    kit::Map map = Hall();
    map.brushes[0].Paint(kit::kEast, "red").Paint(kit::kNorth, "green").Paint(kit::kDown, "blue");
    Load(map);
    // Pitch, yaw and roll are all non-zero here, so a rotation applied with the wrong sign or in
    // the wrong order would move the painted faces away from the points sampled below.
    Look({-100, 0, 64}, {10, 20, 15});
    const Image picture = Render("walls");
    EXPECT_THAT(At(picture, {128, 0, 64}), IsReddish());
    EXPECT_THAT(At(picture, {50, 128, 64}), IsGreenish());
    EXPECT_THAT(At(picture, {50, 20, 0}), IsBluish());
    // Culling may drop only what could not be seen anyway, hence a difference of exactly 0 from
    // the picture drawn without it.
    Run("gl_cull 1");
    EXPECT_EQ(Difference(picture, Render()), 0);
}

TEST_F(WorldTest, LeavesOutAHiddenRoomAndWhatIsBehindTheEye) {
    kit::Map map = Hall();
    // This room starts at x = 256, beyond the hall's east wall at 128, with no opening between the
    // two. It lies straight ahead of the eye, so the view direction alone would not rule it out.
    map.Add(kit::Room({256, -64, 0}, {384, 64, 128}, "red"));
    Load(map);
    // Runs the commands before the frame is drawn, then reads the count that this frame left in
    // r_frame.
    const auto polygons = [&](std::string_view commands) {
        Run(commands);
        Render();
        return r_frame.world_polys;
    };
    const int one_room = polygons("r_novis 0");
    EXPECT_GT(polygons("r_novis 1"), one_room);
    // Going back to 0 must give the first count again: what was marked as visible under r_novis 1
    // may not linger.
    EXPECT_EQ(polygons("r_novis 0"), one_room);

    // Turned by 180 degrees, the eye has the second room behind it. Now the count is the same even
    // with r_novis 1, because the room is left out by the direction of view.
    Look(kEye, {0, 180, 0});
    const int facing_away = polygons("r_novis 0");
    EXPECT_EQ(polygons("r_novis 1"), facing_away);
}

TEST_F(WorldTest, DrawsManySurfacesInOneArrayForEachTexture) {
    kit::Map map = Hall();
    for (int i = 0; i < 12; ++i) {
        // The boxes start at y = -120, -100 and so on up to 100 and are 10 wide, so they never
        // touch and their faces stay separate surfaces.
        const float y = -120 + 20.0f * i;
        map.Add(kit::Box({96, y, 0}, {112, y + 10, 100}, i % 2 ? "red" : "green"));
    }
    Load(map);
    Look({-100, 0, 64});
    // The counter runs on from whatever was drawn earlier, so only its growth over one frame
    // counts.
    const uint64_t before = Batch_DrawCount();
    Render();
    EXPECT_GT(r_frame.world_polys, 30);
    // One draw each for red, green and the hall's own texture. The check above makes sure that
    // many surfaces were there to be gathered.
    EXPECT_EQ(Batch_DrawCount() - before, 3u);
}

// The expected colours fit steps of 0.2 seconds in a cycle of four. Time 0.05 is in step 0, red,
// and 0.25 in step 1, green. Time 0.45 falls in step 2, which has no texture, so green stays. At
// 0.85 the cycle has begun again with red.
TEST_F(WorldTest, AnimatesTexturesAndStopsAtAGap) {
    kit::Map map = Hall();
    map.textures.insert(map.textures.end(),
                        {PlainTexture("+0sign", {200, 0, 0}), PlainTexture("+1sign", {0, 200, 0}),
                         PlainTexture("+3sign", {128, 128, 128}), PlainTexture("+asign", {0, 0, 200})});
    map.AddBrushEntity("func_button", {kit::Box({100, -32, 32}, {108, 32, 96}, "+0sign")});
    Load(map);
    entity_t& button = AddEntity("*1", {});
    const auto at_time = [](double time) {
        cl.time = time;
        return RenderMiddle();
    };
    EXPECT_THAT(at_time(0.05), IsReddish());
    EXPECT_THAT(at_time(0.25), IsGreenish());
    EXPECT_THAT(at_time(0.45), IsGreenish());
    EXPECT_THAT(at_time(0.85), IsReddish());
    // The picture is not looked at. A time this far outside the range of an integer just has to be
    // survived when a step is worked out from it.
    at_time(-1e30);
    // A frame other than 0 switches the entity to the second sequence, whose one texture here is
    // the blue "+asign".
    button.frame = 1;
    EXPECT_THAT(at_time(0.05), IsBluish());
}

TEST_F(WorldTest, MovesTurnsAndFadesABrushEntity) {
    kit::Map map = Hall();
    // The last argument is the pivot. The box spans z 56 to 72 around a pivot at 64, so relative
    // to the entity's origin the arm reaches 48 along x and 8 up and down.
    map.AddBrushEntity("func_rotating", {kit::Box({0, -4, 56}, {48, 4, 72}, "red")}, {}, Vec3{0, 0, 64});
    Load(map);
    entity_t& arm = AddEntity("*1", {100, 0, 64});
    // A yaw of 90 swings the arm from +x to +y, so it covers y = 40. The sample at y = -40 would
    // catch a turn the wrong way.
    arm.angles = {0, 90, 0};
    Image picture = Render("brush_entity");
    EXPECT_THAT(At(picture, {96, 40, 64}), IsReddish());
    EXPECT_THAT(At(picture, {96, -40, 64}), Not(IsReddish()));

    // A positive pitch lowers the tip. The point sampled is 25 along y and 25 below the pivot, 64
    // - 25 = 39, which is about 35 along an arm of 48.
    arm.angles = {45, 90, 0};
    picture = Render();
    const Color solid = At(picture, {96, 25, 39});
    const Color wall = At(picture, {128, -40, 64});
    EXPECT_THAT(solid, IsReddish());

    arm.alpha = 0.5f;
    EXPECT_NEAR(At(Render(), {96, 25, 39}).g, (solid.g + wall.g) / 2, 3);
    // The effect wins over the alpha of 0.5 that is still set, and the wall must show through
    // exactly, not nearly.
    arm.effect = NumberedEffect::FadedOut;
    EXPECT_EQ(At(Render(), {96, 25, 39}), wall);
}

TEST_F(WorldTest, DrawsASubmodelThatHasAFileOfItsOwn) {
    kit::Map niche = Hall();
    niche.brushes = {kit::Room({-16, -16, -16}, {16, 16, 16}, "red")};
    Put("mapmodel/niche", kit::Compile(niche).bsp);
    Load(Hall());
    // The model has to be in the precache table before R_NewMap runs, so that whatever is prepared
    // from that table for a new map includes it.
    cl.model_precache[2] = AddEntity("*niche", {80, 0, 64}).model;
    R_NewMap();
    EXPECT_THAT(RenderMiddle(), IsReddish());
}

// The red pane at x = 50 is listed before the green one at 100, which is farther from the eye.
// Drawn in list order, the half transparent red would be mixed with the wall, and green would then
// be missing from the result.
TEST_F(WorldTest, BlendsEntitiesFromTheBackWhateverTheirOrderOnTheList) {
    kit::Map map = Hall();
    map.AddBrushEntity("func_wall", {kit::Box({-2, -16, -16}, {2, 16, 16}, "red")});
    map.AddBrushEntity("func_wall", {kit::Box({-2, -16, -16}, {2, 16, 16}, "green")});
    Load(map);
    entity_t& glass = AddEntity("*1", {50, 0, 64});
    AddEntity("*2", {100, 0, 64});
    cl_visents.Add(cl_entities[9]);  // has no model
    const Color red = RenderMiddle();
    // Nearly invisible, so that the green pane can be measured through it.
    glass.alpha = 0.001f;
    const Color green = RenderMiddle();
    EXPECT_THAT(green, IsGreenish());
    glass.alpha = 0.5f;
    EXPECT_NEAR(RenderMiddle().b, (red.b + green.b) / 2, 3);
}

// The samples fit texture rows that count downwards and repeat every 64 units: z = 48 is row 64 -
// 48 = 16, painted red, and z = 80 is row 128 - 80 = 48, a hole through which the green wall
// shows.
TEST_F(WorldTest, SeesThroughTheHolesOfAGrating) {
    kit::Map map = Hall();
    map.version = 30;
    map.brushes[0].Paint(kit::kEast, "green");
    const uint8_t red = kit::NearestIndex({200, 0, 0});
    map.textures.push_back(
        {"{bars", kit::IndexedImage::Painted(64, 64, [&](int, int y) { return y < 32 ? red : kit::kTransparent; })});
    map.AddBrushEntity("func_wall", {kit::Box({60, -64, 0}, {64, 64, 128}, "{bars")});
    Load(map);
    AddEntity("*1");
    const Image picture = Render("grating");
    EXPECT_THAT(At(picture, {60, 0, 48}), IsReddish());
    EXPECT_THAT(At(picture, {60, 0, 80}), IsGreenish());
}

TEST_F(WorldTest, ListsAStaticEntityOnceAndOnlyWhileItsLeafIsSeen) {
    kit::Map map = Hall();
    map.Add(kit::Box({60, -4, 0}, {68, 4, 16}, "grey"));  // cuts the hall into several leaves
    map.Add(kit::Room({256, -64, 0}, {384, 64, 128}, "grey"));
    map.AddBrushEntity("func_wall", {kit::Box({-8, -32, -32}, {8, 32, 32}, "red")});
    Load(map);
    Render();
    const int bare = r_frame.world_polys;

    entity_t& statue = *CL_NewStaticEntity();
    statue.model = Mod_LoadByName("*1", true);
    // In the closed second room, whose leaf is not seen from the hall, so the entity may add no
    // polygon.
    statue.origin = {320, 0, 64};
    R_AddEfrags(statue);
    Render();
    EXPECT_EQ(r_frame.world_polys, bare);

    statue.origin = {64, 0, 44};
    R_AddEfrags(statue);
    // A second fragment proves that the entity touches more than one leaf. Without that the count
    // below would say nothing about entities being drawn twice.
    ASSERT_NE(statue.efrag->entnext, nullptr);
    EXPECT_THAT(RenderMiddle(), IsReddish());
    // One more polygon: the face turned towards the eye, counted once although several visible
    // leaves list the entity.
    EXPECT_EQ(r_frame.world_polys, bare + 1);
    // Static entities are found through their leaves, and drawing them may not leave them behind
    // on the client's own list.
    EXPECT_TRUE(cl_visents.entities().empty());

    R_RemoveEfrags(statue);
    EXPECT_THAT(RenderMiddle(), Not(IsReddish()));
}

TEST_F(WorldTest, RunsOutOfFragmentsWithAMessage) {
    kit::Map map = Hall();
    // Two units across and in the open middle of the hall, the brush lies within a single leaf, so
    // each entity uses up exactly one fragment.
    map.AddBrushEntity("func_wall", {kit::Box({-1, -1, 63}, {1, 1, 65}, "red")});
    Load(map);
    const auto add_static = [&] {
        // The result is dereferenced unchecked, so there must be room for more than kMaxEfrags
        // static entities.
        entity_t& entity = *CL_NewStaticEntity();
        entity.model = Mod_LoadByName("*1", true);
        R_AddEfrags(entity);
    };
    // Throws away what loading has printed.
    Printed();
    for (int i = 0; i < kMaxEfrags; ++i) add_static();
    EXPECT_EQ(Printed(), "");
    add_static();
    EXPECT_EQ(Printed(), "Too many efrags!\n");
}

TEST_F(WorldTest, OutlinesPolygons) {
    Load(Hall());
    Look({-100, 0, 64});
    const Image plain = Render();
    Run("gl_showpolys 1");
    // Lines must change some pixels but less than a tenth of the picture, or surfaces have changed
    // as well.
    EXPECT_THAT(Difference(plain, Render("showpolys")), testing::AllOf(testing::Gt(0), testing::Lt(0.1)));
    Run("gl_showpolys 0; gl_wireframe 1");
    EXPECT_THAT(Difference(plain, Render()), testing::AllOf(testing::Gt(0), testing::Lt(0.1)));
    Run("gl_wireframe 0; gl_wireonly 1");
    const Image wires = Render("wireonly");
    // A point on the east wall away from its edges, where nothing is filled in when only lines are
    // drawn.
    EXPECT_THAT(At(wires, {128, 30, 50}), IsColor(kBlack));
    EXPECT_GT(std::ranges::count(wires.pixels, kWhite), 500);
}
