// What holds for the view as a whole: its rectangle, fog and fog zones, tints, the terrain and the timer.
#include <GL/gl.h>
#include <dlfcn.h>

#include "core/guards.h"
#include "core/paths.h"
#include "model/terrain.h"
#include "render/hooks.h"
#include "render/view_commands.h"
#include "scene/variables.h"
#include "tests/render/render_test.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// The buffer that was being drawn into at each finish the engine asked for.
std::vector<GLint> finished_drawing_into;

}  // namespace

// Stands in front of the library's own, which it calls.
extern "C" void glFinish() {
    // RTLD_NEXT finds the next glFinish after this one in the search order. A plain lookup by name
    // could return this function and recurse without end. The static keeps the result for later
    // calls.
    static const auto library_finish = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glFinish"));
    GLint buffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &buffer);
    finished_drawing_into.push_back(buffer);
    library_finish();
}

// The tests load a plain room, change one setting of the view and read back pixels, console text
// or variables. The glFinish above logs the draw buffer at each finish, which lets the timing
// tests see what the engine waited for. A test that reads this log clears it after Load, since it
// is shared by the whole program.
class ViewTest : public RenderTest {
protected:
    ViewTest() { Cvar_RegisterVariables({&chase_back, &chase_up}); }

    // The client's.
    cvar_t chase_back{"chase_back", "100"};
    cvar_t chase_up{"chase_up", "16"};
};

TEST_F(ViewTest, KeepsToItsRectangle) {
    Load(Hall());
    r_refdef.vrect = {80, 20, 160, 120};
    const Image picture = Render();
    // The rectangle covers columns 80 to 239 and rows 20 to 139. The pixels read lie just inside
    // two opposite corners, then just left of it and just below it.
    EXPECT_THAT(picture.at(81, 21), Not(IsColor(kBlack)));
    EXPECT_THAT(picture.at(238, 138), Not(IsColor(kBlack)));
    EXPECT_THAT(picture.at(77, 21), IsColor(kBlack));
    EXPECT_THAT(picture.at(238, 142), IsColor(kBlack));
}

TEST_F(ViewTest, AWiderAspectLeavesNoHoleAtTheSides) {
    Load(Hall());
    Run("r_aspect 12");
    Look({100, 0, 64}, {0, 180, 0});
    // A wall dropped too early at the edge of the widened view would leave black pixels.
    EXPECT_EQ(std::ranges::count(Render().pixels, kBlack), 0);
}

TEST_F(ViewTest, FogThickensWithDistance) {
    Load(Hall());
    const Color wall = RenderMiddle();
    Run("gl_fogenable 1; gl_fogstart 64; gl_fogend 192; gl_fogred 1; gl_foggreen 0; gl_fogblue 0");
    // The wall is 128 units away, halfway between 64 and 192, so half its colour is left, and the
    // fog has no green of its own to add.
    EXPECT_NEAR(RenderMiddle("fog").g, wall.g / 2, 3);
    // From here the wall is 28 units away, short of the fog's start.
    Look({100, 0, 64});
    EXPECT_THAT(RenderMiddle(), IsColor(wall));
}

TEST_F(ViewTest, LavaTintsAndFogsTheViewOnlyFromInside) {
    kit::Map map = Hall();
    map.Add(kit::Box({-128, -128, 0}, {128, 128, 32}, "*lava", kit::Contents::Lava));
    Load(map);
    const Color wall = RenderMiddle();
    Look({0, 0, 16});
    const Color tinted = RenderMiddle("in_lava");
    EXPECT_THAT(tinted, IsReddish());
    // Still inside the lava, but 8 units from the wall instead of 128, so there is less red fog in
    // between.
    Look({120, 0, 16});
    EXPECT_LT(RenderMiddle().r, tinted.r);
    Look(kEye);
    EXPECT_EQ(RenderMiddle(), wall);
}

TEST_F(ViewTest, BrightnessBelowOneBrightens) {
    Load(Hall());
    const Color wall = RenderMiddle();
    Cvar_SetValue(brightness, 0.5f);
    // The gain is one plus what is missing to 1, so 0.5 gives 1.5.
    EXPECT_NEAR(RenderMiddle().r, wall.r * 1.5, 3);
    Cvar_SetValue(brightness, 7);
    EXPECT_EQ(RenderMiddle(), wall);
    // The value is clamped in the variable itself, not just for the picture.
    EXPECT_EQ(brightness.value, 1);
}

TEST_F(ViewTest, TheLaserSightDrawsItsLine) {
    Load(Hall());
    Run("mod_lsig 1");
    EXPECT_THAT(Render("laser_sight").pixels, testing::Contains(IsColor(MakeColor(0.7f, 0, 0))));
}

TEST_F(ViewTest, AZoneFadesTheFogUntilOneValueArrives) {
    Load(Hall());
    Put("zones/cave.cfg",
        "zone_fogred 0\nzone_foggreen 1\nzone_fogblue 1\nzone_start 55\nzone_end 100\nzone_speed 1\nzone_enable 1");
    Run("loadzone cave");
    for (int frame = 0; frame < 10; ++frame) Render();
    // The fade ends for all values as soon as the start reaches 55. By then the fog's end has
    // moved 3 units from 800, and red and green 0.03 each from 0.6 and 0.5, and there they stay,
    // far from the zone's own values. Ten frames are more than it takes.
    EXPECT_FALSE(zone_enable.on());
    EXPECT_EQ(gl_fogstart.value, 55);
    EXPECT_EQ(gl_fogend.value, 797);
    EXPECT_NEAR(gl_fogred.value, 0.57, 1e-4);
    EXPECT_NEAR(gl_foggreen.value, 0.53, 1e-4);
    EXPECT_EQ(Run("loadzone none"), "couldn load zonefile zones/none.cfg\n");
}

TEST_F(ViewTest, SavesAZoneInsideTheGameDirectoryOnly) {
    Start();
    EXPECT_EQ(Run("savezone cave"), "No map loaded.\n");
    // With a map name to be had, the zone commands go ahead without a loaded map.
    render_hooks.local_map_name = [] { return std::optional<std::string>("test"); };
    EXPECT_THAT(Run("zone_speed 2; auto2zone"), HasSubstr("zone_end\t\t\t800.000000\n"));
    // auto2zone sets the number but leaves the text of the variable alone. The file below is
    // written from the number, 800.
    EXPECT_EQ(zone_end.string, "2048");
    EXPECT_THAT(Run("savezone cave"), HasSubstr("\nSaved zonefile settings.\n"));
    const Bytes saved = COM_ReadGameFile("zones/cave.cfg").value();
    EXPECT_EQ(std::string(saved.begin(), saved.end()),
              "// Zone Def File\nzone_fogred\t\t0.600000\nzone_foggreen\t\t0.500000\nzone_fogblue\t\t0.400000\n"
              "zone_speed\t\t2.000000\nzone_enable\t\t1\nzone_start\t\t50.000000\nzone_end\t\t800.000000\n");
    EXPECT_THAT(Run("savezone ../../out"), HasSubstr("Couldn't save"));
    // The zone saved above is a file, so it cannot serve as a folder.
    EXPECT_THAT(Run("savezone cave.cfg/inner"), HasSubstr("Couldn't save"));
}

TEST_F(ViewTest, CronoRunsItsCommandSoManyTimes) {
    Load(Hall());
    Run("crono 3; cronostep 1; cronocmd \"echo tick\"; r_norefresh 1");
    std::vector<int> ticks;
    for (int frame = 0; frame < 20; ++frame) {
        cl.time += 0.3;
        Render();
        // Running an empty command returns what the console printed, including the output of the
        // command that the frame set off.
        if (Run("").starts_with("tick")) ticks.push_back(frame);
    }
    // At 0.3 seconds a frame, three frames make 0.9, short of the step of 1, and the fourth makes
    // 1.2. So it ticks on each fourth frame until the count of 3 is used up.
    EXPECT_THAT(ticks, testing::ElementsAre(0, 4, 8));
    EXPECT_EQ(Cvar_VariableValue("crono"), 0);
}

TEST_F(ViewTest, ReportsItsSpeedAndPutsTheViewBack) {
    Load(Hall());
    Look(kEye, {0, 33, 0});
    const std::string report = Run("r_speeds 1; timerefresh");
    // One line for each of the 128 views, and one for the result.
    EXPECT_EQ(std::ranges::count(report, '\n'), 128 + 1);
    EXPECT_THAT(report, testing::AllOf(HasSubstr(" wpoly "), testing::EndsWith(" fps)\n")));
    EXPECT_EQ(r_refdef.viewangles[kYaw], 33);
}

TEST_F(ViewTest, TimesItsViewsInTheFrontBufferBetweenTwoFinishes) {
    Load(Hall());
    finished_drawing_into.clear();
    EXPECT_THAT(Run("timerefresh"), testing::EndsWith(" fps)\n"));
    // One finish comes before the timed views and one after, both with the front buffer as the
    // target. The back buffer has to be the target again afterwards.
    EXPECT_THAT(finished_drawing_into, testing::ElementsAre(GL_FRONT, GL_FRONT));
    GLint buffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &buffer);
    EXPECT_EQ(buffer, GL_BACK);
}

TEST_F(ViewTest, TheMatrixEffectTakesItsTimeWhileTheGameStandsStillAndPutsThePauseBack) {
    Load(Hall());
    Look(kEye, {0, 33, 0});
    // The clock moves only while the effect waits, so each wait is a whole view's time.
    static double now;
    static int waits;
    static int paused_waits;
    const ScopedValue clock(view_clock, {.seconds = [] { return now; },
                                         .sleep =
                                             [](double seconds) {
                                                 now += seconds;
                                                 ++waits;
                                                 if (cl.paused) ++paused_waits;
                                             }});
    // Started both ways, so that an effect which merely cleared the pause at its end would fail.
    for (const bool paused : {false, true}) {
        now = 0;
        waits = paused_waits = 0;
        cl.paused = paused;
        EXPECT_EQ(Run("matrix_effect"), "");
        EXPECT_EQ(waits, 255);
        EXPECT_EQ(paused_waits, waits);
        // 255 waits of 0.04 seconds make 10.2 seconds.
        EXPECT_NEAR(now, 255 * 0.04, 1e-9);
        EXPECT_EQ(cl.paused, paused);
        EXPECT_EQ(r_refdef.viewangles[kYaw], 33);
    }
}

TEST_F(ViewTest, TheMatrixEffectFinishesEachViewAndGivesTheChaseCameraItsNumbersBackAsText) {
    Load(Hall());
    // This clock stands still, so the effect must end by counting its views and not by the time.
    const ScopedValue clock(view_clock, {.seconds = [] { return 0.0; }, .sleep = [](double) {}});
    finished_drawing_into.clear();
    EXPECT_EQ(Run("matrix_effect"), "");
    EXPECT_EQ(finished_drawing_into.size(), 255);
    EXPECT_EQ(chase_active.string, "0.000000");
    EXPECT_EQ(chase_active.value, 0);
    // The value is written back with six decimals, so "100" comes back as "100.000000".
    EXPECT_EQ(chase_back.string, "100.000000");
    EXPECT_EQ(chase_up.string, "16.000000");
}

TEST_F(ViewTest, DrawsEachMapsOwnTerrain) {
    PutImage("terra/terra_test", {0, 100, 0});
    PutImage("terra/detail_test", {128, 255, 128});
    Start();
    Run("env_engine 1; env_hiddenworld 1; env_x -257; env_y -257; env_z 0; env_sx 1; env_sy 1; env_sz 1");
    const auto show = [&](uint8_t hill) {
        Bytes heights(kTerrainSize * kTerrainSize, 10);
        // At a scale of 1 and an offset of -257, row 400 lies at x = 143. The hill therefore
        // begins behind the point at 100 and in front of the one at 150.
        std::fill(heights.begin() + 400 * kTerrainSize, heights.end(), hill);
        Load(Hall());
        Env_AttachTerrain(cl.worldmodel, heights);
        return Render("terrain");
    };
    // The detail image is multiplied in at double strength: 128 leaves a channel as it is, and 255
    // turns the green of 100 into 200.
    const Color ground = {0, 200, 0};
    const Color backdrop = MakeColor(0.6f, 0.5f, 0.4f);
    EXPECT_THAT(At(show(10), {150, 0, 80}), IsColor(backdrop));
    // The flat terrain was shown first, so a renderer that kept the old map's heights would show
    // no hill here.
    const Image hilly = show(100);
    EXPECT_THAT(At(hilly, {100, 0, 10}), IsColor(ground));
    EXPECT_THAT(At(hilly, {150, 0, 80}), IsColor(ground));

    // The other way of drawing, with culling on, has to give the same picture.
    Run("env_compiled 0; gl_cull 1");
    EXPECT_EQ(Difference(hilly, Render()), 0);
    Run("env_dist 0");
    EXPECT_THAT(At(Render(), {150, 0, 80}), IsColor(ground));
    Run("env_dist 600");
    EXPECT_THAT(At(Render(), {150, 0, 80}), IsColor(backdrop));
}
