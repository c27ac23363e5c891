// Mirrors.
#include "tests/render/render_test.h"

using testing::Not;

class MirrorTest : public RenderTest {
protected:
    // Red behind the eye, green on its left, and a mirror on the side given.
    static kit::Map MirroredHall(Vec3 side = kit::kEast) {
        kit::Map map = Hall();
        map.textures.push_back(PlainTexture("mirror", {0, 0, 200}));
        map.brushes[0].Paint(kit::kWest, "red").Paint(kit::kNorth, "green").Paint(side, "mirror");
        return map;
    }
};

TEST_F(MirrorTest, ShowsWhatIsBehindTheViewerThroughItsGlass) {
    Load(MirroredHall());
    Look({64, 0, 64});
    const Color glass = RenderMiddle();
    EXPECT_THAT(glass, IsBluish());

    Run("r_mirroralpha 0");
    const Image picture = Render("mirror");
    // The mirror is at x = 128, so the red wall at -128 appears as far behind it, at 2 * 128 + 128
    // = 384. In the same way x = 300 shows the side walls at -44.
    const Color wall = At(picture, {384, 0, 64});
    EXPECT_THAT(wall, IsReddish());
    EXPECT_THAT(At(picture, {300, 128, 64}), IsGreenish());
    EXPECT_THAT(At(picture, {300, -128, 64}), Not(IsGreenish()));
    // The reflection is drawn from another viewpoint, and the real one must be back in both places
    // afterwards, not least because At projects with r_refdef.
    EXPECT_EQ(r_refdef.vieworg, (Vec3{64, 0, 64}));
    EXPECT_EQ(r_view.origin, r_refdef.vieworg);

    Run("gl_cull 1");
    // A reflection reverses the winding of faces, so culling must be turned round with it or the
    // reflected walls would vanish.
    EXPECT_EQ(Difference(picture, Render()), 0);
    Run("r_mirroralpha 0.9");
    // The setting is not the weight itself: at 0.9 the glass counts for 0.6 and the reflection for
    // 0.4.
    EXPECT_NEAR(RenderMiddle().r, 0.6 * glass.r + 0.4 * wall.r, 3);
}

TEST_F(MirrorTest, ShowsThePlayer) {
    kit::Map map = MirroredHall();
    map.AddBrushEntity("func_wall", {kit::Box({-8, -8, -8}, {8, 8, 8}, "green")});
    Load(map);
    Run("r_mirroralpha 0");
    AddEntity("*1", kEye);
    // Taken off the list of visible entities, the box can be seen only as the player's own body.
    // It is entity 1, the first added after the world.
    cl_visents.Clear();
    cl.viewentity = 1;
    EXPECT_THAT(RenderMiddle(), IsGreenish());
}

TEST_F(MirrorTest, ReflectsTrulyInAFloorAndInASlope) {
    Load(MirroredHall(kit::kDown));
    Run("r_mirroralpha 0");
    Look({100, 0, 64}, {25, 170, 20});
    Image picture = Render("mirror_floor");
    // The floor is at z = 0, so a point at -20 shows the wall 20 units up. Pitch, yaw and roll are
    // all in use, to catch an axis mixed up.
    EXPECT_THAT(At(picture, {-128, 100, -20}), IsReddish());
    EXPECT_THAT(At(picture, {-100, 128, -20}), IsGreenish());

    // A periscope: what is above is seen ahead, and what is farther along the ceiling is seen higher.
    kit::Map map = MirroredHall();
    // The slope is the plane z = x, which swaps the two coordinates: the spot (95, 35, 124) on the
    // box's underside is seen at (124, 35, 95).
    map.Add(kit::Wedge({0, -128, 0}, {128, 128, 128}, kit::kEast, "mirror"));
    map.Add(kit::Box({80, 10, 124}, {110, 60, 128}, "blue"));
    Load(map);
    Look({-64, 0, 64}, {0, 10, 0});
    picture = Render("mirror_slope");
    EXPECT_THAT(At(picture, {124, 35, 95}), IsBluish());
    EXPECT_THAT(At(picture, {124, -35, 95}), Not(IsBluish()));
}

TEST_F(MirrorTest, EachOfTwoShowsItsOwnReflection) {
    kit::Map map = MirroredHall();
    map.brushes[0].Paint(kit::kSouth, "mirror");
    map.Add(kit::Box({-20, 100, 0}, {128, 128, 128}, "green"));
    Load(map);
    Run("r_mirroralpha 0");
    Look({0, 0, 64}, {0, -45, 0});
    const Image picture = Render("two_mirrors");
    EXPECT_THAT(At(picture, {384, -60, 64}), IsReddish());
    // The southern mirror is at y = -128, so -356 shows y = 100, the near side of the green box.
    // The eastern one shows the red wall at 384.
    EXPECT_THAT(At(picture, {60, -356, 64}), IsGreenish());
}

TEST_F(MirrorTest, KeepsOutOfTheSkyboxAndShowsIt) {
    for (const char* face : {"ft", "rt", "lf", "up"}) PutImage(std::string("gfx/env/day") + face, {0, 255, 255});
    PutImage("gfx/env/daybk", {255, 255, 0});
    kit::Map map = MirroredHall();
    map.brushes[0].Paint(kit::kUp, "sky1");
    map.keys = {{"sky", "day"}};
    Load(map);
    Run("r_mirroralpha 0");
    const Image picture = Render("mirror_sky");
    EXPECT_THAT(At(picture, {100, 0, 128}), IsColor({0, 255, 255}));
    // In the glass, x = 200 stands for 56, seen looking back west. The sky there must be the back
    // face, the one yellow picture, and not the face ahead.
    EXPECT_THAT(At(picture, {200, 0, 128}), IsColor({255, 255, 0}));
    EXPECT_THAT(At(picture, {384, 0, 64}), IsReddish());
}
