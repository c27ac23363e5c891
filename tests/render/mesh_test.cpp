// MDL, MD2 and MD3 entities: placement, poses, skins, light and shadows; and the weapon in view.
#include "render/entities/blending.h"
#include "render/entities/posed_mesh.h"
#include "render/entities/shading.h"
#include "render/entities/shadows.h"
#include "scene/lights.h"
#include "scene/trace.h"
#include "tests/render/entity_test.h"
#include "video/vid.h"

using testing::Each;
using testing::Gt;
using testing::HasSubstr;
using testing::Not;

namespace {

enum class Format { Mdl, Md2, Md3 };

// An offset in the model's space: with no yaw, 40 units to the left of a viewer who looks along
// +x.
constexpr Vec3 kLeft = {0, 40, 0};

class MeshTest : public EntityTest {
protected:
    // A cube whose second frame stands at kLeft, with a red skin and a green one.
    entity_t& AddWalker(Format format, Vec3 origin = kAhead) {
        kit::Mesh mesh = Cube(kRed);
        mesh.frames.push_back(kit::BoxMesh(kLeft - Splat(8), kLeft + Splat(8)).frames[0]);
        mesh.skins.emplace_back(Skin(kGreen));
        PutImage("progs/red", kRed);
        PutImage("progs/green", kGreen);
        // An MDL holds the pixels of its skins, so it is complete here. The other two formats
        // refer to image files by name.
        if (format == Format::Mdl) return AddModel("progs/walker.mdl", kit::MdlFile(mesh), origin);
        mesh.skin_names = {"progs/red.tga", "progs/green.tga"};
        if (format == Format::Md2) return AddModel("progs/walker.md2", kit::Md2File(mesh), origin);
        // The MD3 file itself names one skin; the second is reached through the .skin files, which
        // pair a surface with an image.
        mesh.skin_names.pop_back();
        Put("progs/walker_default.skin", "body,progs/red.tga\r\n");
        Put("progs/walker_other.skin", "body,progs/green.tga\r\n");
        return AddModel("progs/walker.md3", kit::Md3File({mesh}), origin);
    }

    // A new entity starts at half its light, and each frame halves what is left of the way to the whole.
    static void SettleLight() {
        // The light starts at 1/2 and goes on to 3/4, so after eight frames it is at 255/256 of
        // the whole, near enough for colours to be compared.
        for (int frame = 0; frame < 8; ++frame) Render();
    }

    static kit::Map HallLitBy(Vec3 light) {
        kit::Map map = Hall();
        map.minimum_light = light;
        return map;
    }
};

class EveryMeshTest : public MeshTest, public testing::WithParamInterface<Format> {};
// A suite of its own, because parameters are given to a whole suite: tests of blending and shadows
// that leave out MD3 cannot share EveryMeshTest.
class AliasMeshTest : public EveryMeshTest {};

INSTANTIATE_TEST_SUITE_P(Formats, EveryMeshTest, testing::Values(Format::Mdl, Format::Md2, Format::Md3));
INSTANTIATE_TEST_SUITE_P(Formats, AliasMeshTest, testing::Values(Format::Mdl, Format::Md2));

// Frame 1 puts the cube 40 units to the left. A half turn takes it to the right, and half the
// scale brings it to 20 units, so it is looked for at -kLeft / 2 and must be gone from -kLeft.
TEST_P(EveryMeshTest, ShowsItsSkinTurnedScaledAndFaded) {
    Load(Hall());
    entity_t& walker = AddWalker(GetParam());
    walker.frame = 1;
    SettleLight();
    const Image plain = Render();
    EXPECT_THAT(At(plain, kAhead + kLeft), IsReddish());
    Run("gl_cull 1; r_shadows 0");
    const Image culled = Render();
    Run("gl_cull 0");
    // Culling may change a few pixels at the edges, less than one in a thousand, but no visible
    // face may vanish, as it would with a wrong winding.
    EXPECT_LT(Difference(culled, Render()), 0.001);

    walker.skinnum = 1;
    walker.angles[kYaw] = 180;
    walker.scale = 0.5f;
    // Two seconds let the turn come to its end; a change of angles is drawn gradually, as a change
    // of place is.
    Pass(2);
    const Image turned = Render();
    EXPECT_THAT(At(turned, kAhead - kLeft / 2), IsGreenish());
    EXPECT_THAT(At(turned, kAhead - kLeft), Not(IsGreenish()));

    walker.alpha = 0.3f;
    const Color faded = Seen(kAhead - kLeft / 2);
    const Color solid = At(turned, kAhead - kLeft / 2);
    // The green skin has hardly any blue, so a rise in blue is the grey wall showing through.
    // Green must still lead, since the model is not gone altogether.
    EXPECT_GT(faded.b, solid.b + 15);
    EXPECT_GT(faded.g, faded.b + 15);
}

TEST_P(EveryMeshTest, AnyFrameAndSkinNumberShowsSomething) {
    Load(Hall());
    entity_t& walker = AddWalker(GetParam());
    for (const int number : {2, 65534, -2}) {
        walker.frame = walker.skinnum = number;
        // The mesh has two frames, 0 and 1. An MD3 takes the last one for a number that is too
        // high and the first for a negative one; MDL and MD2 take the first for either. A wrong
        // skin number gives the red skin in all three.
        const bool shows_last = GetParam() == Format::Md3 && number > 0;
        EXPECT_THAT(Seen(shows_last ? kAhead + kLeft : kAhead), IsReddish()) << number;
    }
    // Angles that are no numbers must merely get through a frame; nothing is expected of the
    // picture.
    walker.angles = Splat(NAN);
    Render();
}

TEST_P(EveryMeshTest, GlidesToANewPlaceInATenthOfASecond) {
    Load(Hall());
    entity_t& walker = AddWalker(GetParam());
    // This frame records the old place. Without it there would be nothing to glide from.
    Render();
    walker.origin += kLeft;
    EXPECT_THAT(Seen(kAhead), IsReddish());
    Pass(0.05);
    // Half of the tenth of a second has passed, so the model has covered 20 of its 40 units.
    EXPECT_THAT(Seen(kAhead + kLeft / 2), IsReddish());
    // No time passes here, yet the model must stand at its goal: a pause ends the glide instead of
    // freezing it.
    cl.paused = true;
    EXPECT_THAT(Seen(kAhead + kLeft), IsReddish());
}

TEST_P(AliasMeshTest, BlendsBetweenFramesButNotBetweenModels) {
    Load(Hall());
    entity_t& walker = AddWalker(GetParam());
    Render();
    walker.frame = 1;
    EXPECT_THAT(Seen(kAhead), IsReddish());
    Pass(0.05);
    const Image halfway = Render();
    EXPECT_THAT(At(halfway, kAhead + kLeft / 2), IsReddish());
    // Vertices are blended, not pictures: halfway the cube covers 12 to 28 units to the left, so
    // its old middle is free. Two poses faded into each other would still show red here.
    EXPECT_THAT(At(halfway, kAhead), Not(IsReddish()));
    // An MDL ends its blend in a pause; an MD2 stays where the client's clock, which stops, has brought it.
    cl.paused = true;
    EXPECT_THAT(Seen(GetParam() == Format::Md2 ? kAhead + kLeft / 2 : kAhead + kLeft), IsReddish());
    cl.paused = false;
    Pass(0.3);
    EXPECT_THAT(Seen(kAhead + kLeft), IsReddish());

    // It has one pose only, so the old pose number would lie outside it.
    walker.model = AddCube(kBlue, {-64, 0, 64}).model;
    walker.frame = 0;
    EXPECT_THAT(Seen(kAhead), IsBluish());
}

TEST_P(AliasMeshTest, CastsAShadowOnTheFloorWhateverItsScale) {
    Load(Hall());
    // At twice the size the cube's underside is 5 units above the floor. The eye at height 12 sees
    // the point below it, because the line of sight is at 2.4 where it passes the cube's front at
    // x = 48.
    entity_t& walker = AddWalker(GetParam(), {64, 0, 21});
    walker.scale = 2;
    Look({0, 0, 12});
    const Vec3 below = {60, 0, 0};
    const Color shaded = Seen(below, "shadow");
    Run("r_shadows 0");
    EXPECT_LT(shaded.g, Seen(below).g - 40);
}

std::string Describe(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Each corner (x, y) of a 16-unit cube 21 units above the floor is lowered, in the model's own space, to
// 1 - 21 - 0.02 (x pitch + y roll), and then turned with the model. Pitched by 30 degrees, a corner at x = 8 lands at
// 21 + 8 sin 30 - 24.8 cos 30 = 3.523 and one at x = -8 at 21 - 4 - 15.2 cos 30 = 3.836; rolled by 20, a corner at
// y = 8 lands at 21 + 8 sin 20 - 23.2 cos 20 = 1.935 and one at y = -8 at 21 - 8 sin 20 - 16.8 cos 20 = 2.477. The drop
// of 20 is a distance in the world, so a cube of twice the size is lowered to -20 / 2 - 0.6 x, and pitched by 30 lands
// at 21 + 2 (4 - 14.8 cos 30) = 3.366 and 21 + 2 (-4 - 5.2 cos 30) = 3.993.
TEST_F(MeshTest, AnMd2ShadowLeansWithThePitchAndRollOfItsModel) {
    struct Case {
        Vec3 angles;
        float scale;
        std::vector<Vec3> corners;  // x, y and height above the floor
    };
    const Case cases[] = {
        {{0, 0, 0}, 1, {{56, -8, 1}, {56, 8, 1}, {72, -8, 1}, {72, 8, 1}}},
        {{30, 0, 0}, 1, {{64.672f, -8, 3.836f}, {64.672f, 8, 3.836f}, {83.328f, -8, 3.523f}, {83.328f, 8, 3.523f}}},
        {{0, 0, 20}, 1, {{56, -1.772f, 2.477f}, {72, -1.772f, 2.477f}, {56, 15.452f, 1.935f}, {72, 15.452f, 1.935f}}},
        {{30, 0, 0}, 2, {{55.344f, -16, 3.993f}, {55.344f, 16, 3.993f}, {92.656f, -16, 3.366f}, {92.656f, 16, 3.366f}}},
    };
    Load(Hall());
    // The height of the floor is traced rather than taken as 0, and the expected corners are
    // heights above it.
    const float floor = Chase_TraceLine(kAhead, kAhead - Vec3{0, 0, 100}).impact.z;
    kit::Mesh cube = Cube(kRed);
    cube.skin_names = {"progs/red.tga"};
    entity_t& box = AddModel("progs/box.md2", kit::Md2File(cube), {64, 0, floor + 21});
    for (const auto& [angles, scale, corners] : cases) {
        box.angles = angles;
        box.scale = scale;
        const MeshShading shading(box);
        const PosedMesh mesh = R_SetupZ2AliasFrame(box, shading);
        // Whatever is waiting in the open batch goes out first, so that the vertices read below
        // belong to this shadow alone. The shadow must not be flushed before they are read.
        Batch_Flush();
        // The box's present place is passed directly, so no glide from the angles of the previous
        // case gets into the result.
        R_DrawMd2Shadow(box, mesh, {box.origin, box.angles, box.scale});
        const std::span<const Vertex> drawn(open_batch.vertices, open_batch.vertex_count);
        // Counts how many vertices land on each corner. Every vertex must lie within 0.01 of one,
        // and every corner must be hit, so neither a stray vertex nor a missing side gets through.
        std::vector<int> landings(corners.size());
        for (const Vertex& vertex : drawn) {
            const auto near = std::ranges::find_if(corners, [&](Vec3 corner) {
                return VectorLength(vertex.position - (corner + Vec3{0, 0, floor})) < 0.01f;
            });
            ASSERT_NE(near, corners.end()) << Describe(angles) << " " << Describe(vertex.position);
            ++landings[near - corners.begin()];
            // This comes to 255 * 0.35 = 89.25, and the same value is expected in all four cases,
            // whatever the angles or the scale.
            EXPECT_NEAR(vertex.color.a, 255 * (1 - 13.0 / 20), 1) << "13 units above the floor, of the 20 that fade it";
        }
        EXPECT_THAT(landings, Each(Gt(0))) << Describe(angles);
        Batch_Flush();
    }
}

TEST_F(MeshTest, AStencilledShadowDarkensOnlyOnceAndFollowsASlope) {
    kit::Map map = Hall();
    // The slope rises 32 units over 128, so at x = 64, below the cube, it is 16 high. A shadow
    // laid flat on the hall's floor would be hidden under it.
    map.Add(kit::Wedge({0, -64, 0}, {128, 64, 32}, kit::kEast, "grey"));
    Load(map);
    AddCube(kRed, {64, 0, 54});
    Look({0, 0, 40});
    Run("softshadow 0; r_shadows 0");
    const Vec3 below = {64, 0, 16};
    const int lit = Seen(below).g;
    Run("r_shadows 1");
    // Flattened, the closed cube covers each point of its shadow twice, and each layer halves the
    // light: 128 would become 64 and then 32. With the stencil a second layer is refused, which
    // leaves half.
    EXPECT_NEAR(Seen(below).g, lit / 4, 5);
    Run("gl_stencilshadows 1");
    EXPECT_NEAR(Seen(below, "stencilled_shadow").g, lit / 2, 5);
}

TEST_F(MeshTest, TurnsTheShorterWayRound) {
    Load(Hall());
    entity_t& walker = AddWalker(Format::Mdl);
    walker.frame = 1;
    walker.angles[kYaw] = 320;
    Render();
    walker.angles[kYaw] = 40;
    Render();
    // From 320 to 40 degrees the shorter way is 80 degrees through 0. Halfway the yaw is 0 and the
    // cube stands at kLeft; the longer way would have it at 180, on the other side.
    Pass(0.05);
    EXPECT_THAT(Seen(kAhead + kLeft), IsReddish());
}

TEST_F(MeshTest, GroupsOfPosesAndSkinsTakeTurnsByTheClock) {
    Load(Hall());
    kit::Mesh mesh = Cube(kRed);
    const kit::Pose left = kit::BoxMesh(kLeft - Splat(8), kLeft + Splat(8)).frames[0].members[0];
    // Poses change each second and skins each tenth. At 2.05 both counts, 2 and 20, are even and
    // choose the first; at 3.15 they are 3 and 31, odd, and choose the second.
    mesh.frames = {{{mesh.frames[0].members[0], left}, 1}};
    mesh.skins = {{{Skin(kRed), Skin(kGreen)}, 0.1f}};
    AddModel("progs/group.mdl", kit::MdlFile(mesh));
    SettleLight();
    // A pause ends the blend between poses, so that each picture shows one pose whole.
    cl.paused = true;
    cl.time = 2.05;
    EXPECT_THAT(Seen(kAhead), IsReddish());
    cl.time = 3.15;
    EXPECT_THAT(Seen(kAhead + kLeft), IsGreenish());
}

TEST_F(MeshTest, TakesTheLightOfTheFloorFromHalfOfItAndEasesIntoADynamicLight) {
    Load(HallLitBy({0.1f, 0.1f, 0.8f}));
    entity_t& cube = AddCube({200, 200, 200});
    // Making a MeshShading has a side effect: it moves the entity's smoothed_light one step on.
    // That is why a second one for the same cube finds 3/4 of the light, 1.5 times the first half.
    const MeshShading first(cube);
    const Vec3 half = cube.smoothed_light;
    EXPECT_FLOAT_EQ(half.x + half.y + half.z, first.brightness() / 2) << "a new entity averages with darkness";
    const MeshShading second(cube);
    EXPECT_FLOAT_EQ(cube.smoothed_light.z, half.z * 1.5f);

    // Back to darkness, so that the two frames that follow show the same steps on the screen as a
    // half and then three quarters.
    cube.smoothed_light = {};
    const Color at_first = RenderMiddle();
    EXPECT_THAT(at_first, IsBluish());
    EXPECT_GT(RenderMiddle().b, at_first.b + 10);
    SettleLight();
    const Color settled = RenderMiddle();

    CL_AddDlight(0, kAhead + kLeft, 240, 1).color = {1, 0, 0};
    const Color half_lit = RenderMiddle();
    EXPECT_GT(half_lit.r, settled.r + 40);
    // The light's red eases in too: the first frame takes half of the way and the next half of the
    // rest, so a second, smaller rise must follow.
    EXPECT_GT(RenderMiddle().r, half_lit.r + 20);
}

TEST_F(MeshTest, SelfLitTexelsAndFullbrightModelsShowInTheDark) {
    // The script is written before Load, which starts the renderer on its first call.
    Put("scripts/models.txt", "progs/bright.mdl { fullbright }");
    Load(HallLitBy(Splat(0.02f)));
    const uint8_t glowing = kit::NearestIndex({255, 200, 0}, kit::DefaultPalette(), kit::Fullbrights::Only);
    kit::Mesh ember = Cube(kRed);
    ember.skins = {Skin(glowing)};
    entity_t& coal = AddModel("progs/ember.mdl", kit::MdlFile(ember));
    AddCube(kGreen, kAhead + kLeft, "progs/bright.mdl");
    EXPECT_THAT(RenderMiddle(), IsColor(vid_rgba_palette[glowing]));
    coal.alpha = 0.3f;
    EXPECT_THAT(RenderMiddle(), IsColor(vid_rgba_palette[glowing])) << "on a translucent model too";
    Run("gl_fbr 0");
    EXPECT_LT(RenderMiddle().r, 30);
    // gl_fbr governs glowing texels. A model marked as fullbright in the script keeps its full
    // colour without it.
    EXPECT_THAT(Seen(kAhead + kLeft), IsColor(vid_rgba_palette[kit::NearestIndex(kGreen)]));
}

TEST_F(MeshTest, APlayerWearsTheColoursOfTheScoreboard) {
    Put("scripts/models.txt", "progs/hero.mdl { fullbright }");
    Load(Hall());
    kit::Mesh mesh = Cube(kRed);
    // Both colours are written as the start of a row of 16 palette entries plus a shade in it.
    // Recolouring changes the row and keeps the shade.
    constexpr uint8_t kShirt = 16 + 10;
    constexpr uint8_t kTrousers = 96 + 3;
    mesh.skins = {kit::IndexedImage::Painted(7, 9, [](int, int y) { return y < 4 ? kShirt : kTrousers; })};
    mesh.skins[0].members[0].at(0, 0) = 0;
    entity_t& player = AddModel("progs/hero.mdl", kit::MdlFile(mesh));
    std::vector<scoreboard_t> scores(1);
    cl.scores = scores;
    cl.maxclients = 1;
    const auto expect_clothes = [](int shirt, int trousers) {
        const Image picture = Render();
        EXPECT_THAT(At(picture, {56, 4, 64}), IsColor(vid_rgba_palette[shirt], 6));
        EXPECT_THAT(At(picture, {56, -4, 64}), IsColor(vid_rgba_palette[trousers], 6));
    };

    scores[0].colors = 0x4b;
    // The colours are on the scoreboard, but the entity is not yet tied to it through colormap, so
    // the skin stays as painted.
    expect_clothes(kShirt, kTrousers);
    player.colormap = &scores[0].translations;
    // In 0x4b the high digit dresses the shirt in row 4, 64 to 79, and the low one the trousers in
    // row 11, 176 to 191. Row 11 runs the other way, so shade 3 counts down from 191. In 0x92 it
    // is the shirt's row 9 that is reversed.
    expect_clothes(64 + 10, 191 - 3);
    scores[0].colors = 0x92;
    // The model has one skin. A number beyond it is reported, and the first skin is worn in the
    // new colours.
    player.skinnum = 3;
    expect_clothes(159 - 10, 32 + 3);
    EXPECT_THAT(Printed(), HasSubstr("(0): Invalid player skin #3\n"));
    Run("gl_nocolors 1");
    expect_clothes(kShirt, kTrousers);
}

TEST_F(MeshTest, DistanceFadesAModelOutAndLetsItComeBack) {
    kit::Map map = Hall();
    map.brushes = {kit::Room({-128, -128, 0}, {1400, 128, 128}, "grey")};
    Load(map);
    AddCube(kRed, {1300, 0, 64}).scale = 4;
    gl_fademodels.value = 1;
    EXPECT_THAT(RenderMiddle(), Not(IsReddish()));
    Look({600, 0, 64});
    // The eye is now 700 units from the cube's middle, near enough for it to be drawn.
    EXPECT_THAT(RenderMiddle(), IsReddish());
    Look(kEye);
    // One more frame with the cube faded out, so that the last check shows that fading leaves no
    // lasting mark on the entity.
    Render();
    gl_fademodels.value = 0;
    EXPECT_THAT(RenderMiddle(), IsReddish());
}

TEST_F(MeshTest, AnEnlargedModelIsNotCulledWhileItsEdgeIsInView) {
    Load(Hall());
    // Unscaled, the cube would span y = 92 to 108; four times larger it spans 68 to 132. The point
    // looked at lies inside that, so culling has to go by the scaled bounds.
    AddCube(kRed, {64, 100, 64}).scale = 4;
    EXPECT_THAT(Seen({90, 80, 64}), IsReddish());
}

TEST_F(MeshTest, TheWeaponShowsThroughAWallButOnlyToALivingVisiblePlayer) {
    Load(Hall());
    Put("progs/v_gun.mdl", kit::MdlFile(Cube(kGreen)));
    cl.viewent.model = Mod_LoadByName("progs/v_gun.mdl", true);
    cl.viewent.origin = {127, 0, 64};
    cl.viewent.model->fullbright = true;
    // Gives the weapon a former place, from which it would glide if it were treated like other
    // entities.
    Render();
    // The wall is at x = 128, so the weapon is now wholly behind it.
    cl.viewent.origin.x = 150;
    Look({118, 0, 64});
    // Load has cleared the client's state, so health is 0 and the player counts as dead.
    EXPECT_THAT(RenderMiddle(), Not(IsGreenish()));
    cl.stats[kStatHealth] = 1;
    EXPECT_THAT(RenderMiddle(), IsGreenish());

    // It does not lag behind the eye.
    cl.viewent.origin.y = 20;
    EXPECT_THAT(Seen(cl.viewent.origin), IsGreenish());
    cl.viewent.origin.y = 0;

    cl.items.set(Item::Invisibility);
    EXPECT_THAT(RenderMiddle(), Not(IsGreenish()));
    // Each condition is undone before the next is tried, so that every check has a single cause
    // for the missing weapon.
    cl.items = {};
    chase_active.value = 1;
    EXPECT_THAT(RenderMiddle(), Not(IsGreenish()));
    chase_active.value = 0;
    Run("r_drawviewmodel 0");
    EXPECT_THAT(RenderMiddle(), Not(IsGreenish()));
}

TEST_F(MeshTest, WithoutTheSceneTheWeaponTheTintAndTheBrightnessStillShow) {
    Load(Hall());
    Put("progs/v_gun.mdl", kit::MdlFile(Cube(kGreen)));
    cl.viewent.model = Mod_LoadByName("progs/v_gun.mdl", true);
    cl.viewent.origin = kAhead;
    cl.viewent.model->fullbright = true;
    cl.stats[kStatHealth] = 1;
    constexpr int kWallX = 10;
    constexpr int kWallY = 10;
    EXPECT_THAT(Render().at(kWallX, kWallY), Not(IsColor(kBlack)));

    Run("r_norefresh 1");
    const Image weapon_only = Render("no_refresh");
    const Color weapon = At(weapon_only, kAhead);
    EXPECT_THAT(weapon, IsGreenish());
    EXPECT_THAT(weapon_only.at(kWallX, kWallY), IsColor(kBlack));

    cl.cshifts.damage = {255, 0, 0, 150};
    // The blend drawn over the screen is derived from the colour shifts here; changing cshifts
    // alone would leave the old tint, which is why the call is repeated after clearing.
    V_CalcBlend();
    EXPECT_THAT(Render().at(kWallX, kWallY), IsReddish());
    cl.cshifts.damage = {};
    V_CalcBlend();

    Cvar_SetValue(brightness, 0.5f);
    const Image brightened = Render();
    // Brightness 0.5 multiplies by 1.5, capped at 255: 200 would become 255 and not 300. Black
    // stays black, so nothing is added.
    EXPECT_NEAR(At(brightened, kAhead).g, std::min(255.0, weapon.g * 1.5), 3);
    EXPECT_THAT(brightened.at(kWallX, kWallY), IsColor(kBlack));
}

}  // namespace
