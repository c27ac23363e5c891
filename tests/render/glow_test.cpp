// Sprites, flares, halos, and the effects that models give off.
#include <algorithm>

#include "effects/classic/pool.h"
#include "effects/particles.h"
#include "scene/flares.h"
#include "scene/lights.h"
#include "tests/render/entity_test.h"

using testing::Not;

namespace {

constexpr Vec3 kBehindTheWall = {200, 0, 64};

class GlowTest : public EntityTest {
protected:
    static kit::Map DarkHall() {
        kit::Map map = Hall();
        // Keeps the hall dim, so that light added by a glow stands out against the walls.
        map.minimum_light = Splat(0.1f);
        return map;
    }

    static void AddGreenFlare(Vec3 origin, FlareType type) { R_AddColoredFlare(origin, 30, type, 255, {0, 255, 0}); }
    static auto FlareCount() { return std::ranges::count(R_Flares(), true, &flare_t::active); }
    static auto LightCount() {
        return std::ranges::count_if(cl_dlights, [](const dlight_t& light) { return light.IsLive(cl.time); });
    }
};

TEST_F(GlowTest, ASpriteFacesTheViewerUprightAndPlaysItsFrames) {
    Load(Hall());
    // Only the upper left quarter is painted, so a sprite drawn mirrored or upside down would show
    // red in the wrong place.
    const auto picture = kit::IndexedImage::Painted(
        32, 32, [](int x, int y) { return x < 16 && y < 16 ? kit::NearestIndex(kRed) : kit::kTransparent; });
    entity_t& sprite =
        AddModel("progs/puff.spr", kit::SpriteFile({.frames = {picture, {{Plain(kGreen), Plain(kBlue)}, 0.5f}}}));
    // A model turned by 90 degrees would be seen from its edge, but this sprite ignores its
    // angles. Frame 2 is past the last one and falls back to frame 0. At scale 2 the red quarter
    // reaches 32 units from the centre, so the point 24 units out is covered, which it would not
    // be at scale 1.
    sprite.angles[kYaw] = 90;
    sprite.frame = 2;
    sprite.scale = 2;
    const Image shown = Render("sprite");
    EXPECT_THAT(At(shown, kAhead + Vec3{0, 24, 24}), IsReddish());
    EXPECT_EQ(At(shown, kAhead + Vec3{0, -24, 24}), At(shown, {128, -120, 64}));
    EXPECT_THAT(At(shown, kAhead + Vec3{0, 24, -24}), Not(IsReddish()));

    sprite.frame = 1;
    // Frame 1 is a group of two pictures of half a second each, so it repeats every second. Time
    // 1.25 falls at 0.25, in the green one; a syncbase of 0.5 moves it to 0.75, in the blue one.
    cl.time = 1.25;
    EXPECT_THAT(RenderMiddle(), IsGreenish());
    sprite.syncbase = 0.5f;
    EXPECT_THAT(RenderMiddle(), IsBluish());
}

TEST_F(GlowTest, AnOrientedSpriteKeepsItsAnglesAndOnlyAMarkedOneShowsThroughWalls) {
    Load(Hall());
    entity_t& sign =
        AddModel("progs/sign.spr", kit::SpriteFile({.frames = {Plain(kRed)}, .kind = kit::Sprite::Kind::Oriented}));
    EXPECT_THAT(Seen(kAhead + Vec3{0, 2, 0}), IsReddish());
    // Turned edge on, the sign no longer covers a point 2 units to the side, which lay well inside
    // its 8 units before.
    sign.angles[kYaw] = 90;
    EXPECT_THAT(Seen(kAhead + Vec3{0, 2, 0}), Not(IsReddish()));

    sign.angles = {};
    sign.origin = kBehindTheWall;
    sign.effect = NumberedEffect::OnTopInSight;
    EXPECT_THAT(RenderMiddle(), Not(IsReddish()));
    sign.effect = NumberedEffect::OnTop;
    EXPECT_THAT(RenderMiddle(), IsReddish());
}

TEST_F(GlowTest, AFlareLastsOneFrameAndHidesBehindWallsUnlessItsTypeSaysOtherwise) {
    Load(DarkHall());
    // A normal flare is used up by the next render, so each case adds its own.
    AddGreenFlare(kAhead, FlareType::Normal);
    EXPECT_THAT(RenderMiddle("flare"), IsGreenish());
    AddGreenFlare(kBehindTheWall, FlareType::Normal);
    EXPECT_THAT(RenderMiddle(), Not(IsGreenish()));
    AddGreenFlare(kBehindTheWall, FlareType::ThroughWalls);
    EXPECT_THAT(RenderMiddle(), IsGreenish());
    AddGreenFlare(kAhead, FlareType::Persistent);
    Render();
    EXPECT_THAT(RenderMiddle(), IsGreenish());
    // Only the persistent flare is left after two more renders. The earlier ones have expired,
    // including the one that the wall hid.
    EXPECT_EQ(FlareCount(), 1);
}

TEST_F(GlowTest, FlaresThatAreNotDrawnExpireAllTheSame) {
    Load(Hall());
    // Switches off drawing in two ways, first the flares alone and then the whole view. Expiry
    // must not depend on either, or flares would pile up.
    for (const char* setting : {"r_drawflares 0", "r_drawflares 1; r_norefresh 1"}) {
        Run(setting);
        AddGreenFlare(kAhead, FlareType::Normal);
        EXPECT_THAT(RenderMiddle(), Not(IsGreenish()));
        EXPECT_EQ(FlareCount(), 0) << setting;
    }
}

TEST_F(GlowTest, ACoronaShowsEveryFrameAndAMirrorDoesNotDoubleIt) {
    Put("scripts/models.txt", "progs/cube.mdl { corona 60 }");
    kit::Map map = DarkHall();
    map.textures.push_back(PlainTexture("mirror", kBlue));
    map.brushes[0].Paint(kit::kNorth, "mirror");
    Load(map);
    Run("r_mirroralpha 0.5");
    AddCube(kRed).scale = 0.25f;
    // At a quarter of its size the cube reaches 2 units from its centre, so a point 5 units away
    // shows what is beside it.
    const Vec3 beside = kAhead + Vec3{0, -5, 0};
    const int bare = Seen(beside).g;
    EXPECT_GT(Seen(beside, "corona").g, bare + 10);
    // The mirror draws the scene a second time, and the model must not add a second flare in that
    // pass.
    EXPECT_EQ(FlareCount(), 1);
}

TEST_F(GlowTest, AHaloIsSeenFromOutsideOnly) {
    Load(DarkHall());
    AddCube(kRed, {120, 0, 64}, "progs/floater.mdl").scale = 0.25f;
    cl.paused = true;
    const Vec3 beside = {120, 20, 64};
    // Renders the same point with the glows off and on and returns the difference in blue, which
    // leaves the halo's own share.
    const auto added_blue = [&] {
        Run("gl_glows 0");
        const int bare = Seen(beside).b;
        Run("gl_glows 1");
        return Seen(beside, r_refdef.vieworg == kEye ? "halo" : "").b - bare;
    };
    EXPECT_GT(added_blue(), 30);
    // From here the eye is 90 units from the model and inside the halo, which then adds nothing.
    Look({30, 0, 64});
    EXPECT_EQ(added_blue(), 0);
}

TEST_F(GlowTest, EveryParticleKeywordGivesOffParticlesButNotInAPause) {
    const std::string keywords[] = {"use_MISSILE",   "use_FIRELAMP",    "use_BLUEFIRE2",   "use_BLUEFIRE",
                                    "use_DOWFIRE",   "use_ENGINEFIRE2", "use_BIGFIRE",     "use_FOGMAKER",
                                    "use_WATERFALL", "use_SUN",         "use_SPARKSHOWER", "use_ALIENBLOOD",
                                    "use_LASER",     "use_WALLSMOKE",   "use_VORE",        "effects 0 2 0"};
    std::string script;
    // Gives each keyword a model of its own, named by its index: the first line reads "0.mdl {
    // use_MISSILE }".
    for (size_t i = 0; i < std::size(keywords); ++i) script += std::to_string(i) + ".mdl { " + keywords[i] + " }\n";
    Put("scripts/models.txt", script);
    Load(DarkHall());
    Run("extra_fx 2");
    for (size_t i = 0; i < std::size(keywords); ++i) {
        // Removes the previous model and its particles, so that whatever appears belongs to this
        // keyword.
        cl_visents.Clear();
        Part_ClearAll();
        AddCube(kRed, kAhead, std::to_string(i) + ".mdl").scale = 0.25f;
        // The pause must come first, while the pool is still empty; particles from the other case
        // would make it fail.
        for (const bool paused : {true, false}) {
            cl.paused = paused;
            // Not every effect emits in its first frame, so a running game gets up to 100 frames
            // of 0.02, two seconds, and stops at the first particle.
            for (int frame = 0; frame < (paused ? 2 : 100) && particle_pool.live().empty(); ++frame) {
                Pass(0.02);
                Render();
            }
            EXPECT_EQ(particle_pool.live().empty(), paused) << keywords[i];
        }
    }
}

TEST_F(GlowTest, EachStaticLampKeepsOneLightAndABobbingOneStaysInPlace) {
    Put("scripts/models.txt", "progs/cube.mdl { effects 0 128 0 }");
    Load(DarkHall());
    Put("progs/cube.mdl", kit::MdlFile(Cube(kRed)));
    for (const char* name : {"progs/fx_glare.mdl", "progs/fx_glare.mdl", "progs/cube.mdl"}) {
        entity_t& lamp = *CL_NewStaticEntity();
        lamp.model = Mod_LoadByName(name, true);
        // All three lamps stand on one spot, so the lights of the two glares cannot be told apart
        // by position.
        lamp.origin = kAhead;
        cl_visents.Add(lamp);
    }
    for (int frame = 0; frame < 5; ++frame) {
        Pass(0.02);
        Render("glare");
    }
    // One light for each glare, even after five frames; a new light in each frame would have left
    // more.
    EXPECT_EQ(LightCount(), 2);
    // The last static entity is the cube, and bobbing must not have changed its stored origin.
    EXPECT_EQ(CL_StaticEntities().back().origin, kAhead);
}

TEST_F(GlowTest, AGlareUnderTheCeilingShinesWithoutSparks) {
    Load(DarkHall());
    AddEntity("progs/fx_glare.mdl", {64, 0, 110});
    for (int frame = 0; frame < 300; ++frame) {
        Pass(0.02);
        Render();
        // Checked in each of the 300 frames, six seconds in all, because a spark could come and go
        // between two checks.
        ASSERT_TRUE(particle_pool.live().empty()) << "frame " << frame;
    }
    EXPECT_EQ(LightCount(), 1);
}

TEST_F(GlowTest, ALaserBeamReachesTheWallFromAModelThatIsNotDrawn) {
    Load(DarkHall());
    AddEntity("progs/fx_laserbeam.mdl", kAhead).angles[kYaw] = 90;
    const Image picture = Render("laser_beam");
    EXPECT_THAT(At(picture, kAhead + Vec3{0, 30, 1}), IsReddish());
    // Just behind the start of the beam the picture is the same as far away from it, so the model
    // itself was not drawn.
    EXPECT_EQ(At(picture, kAhead + Vec3{0, -3, 0}), At(picture, kAhead + Vec3{0, -40, 0}));
}

TEST_F(GlowTest, AWalkerStepsOnlyInItsStepFramesAndOnTheGround) {
    Load(Hall());
    // Static because the registered variable is still referred to by the console after this
    // function returns.
    static cvar_t r_autofoot{"r_autofoot", "2"};
    Cvar_RegisterVariable(r_autofoot);
    entity_t& soldier = AddCube(kRed, {64, 0, 24}, "progs/soldier.mdl");
    const auto steps_in = [&](int frame) {
        soldier.frame = frame;
        Render();
        return soldier.last_footstep_frame == frame;
    };
    EXPECT_FALSE(steps_in(4));
    EXPECT_TRUE(steps_in(74));
    Run("r_autofoot 1");
    // Asks for frame 78 because 74 is already stored as the last step, and asking for it again
    // would give true without a new step.
    EXPECT_FALSE(steps_in(78));
    Run("r_autofoot 2");
    // Lifts the soldier 16 units off the ground, with the setting back at the value that allowed
    // the step.
    soldier.origin.z = 40;
    EXPECT_FALSE(steps_in(78));
}

}  // namespace
