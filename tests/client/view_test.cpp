// Where the eye and the chase camera are, and how the view is tinted.
#include "client/view.h"

#include <utility>

#include "core/host_state.h"
#include "scene/view.h"
#include "tests/client/client_test.h"

namespace {

class View : public InGameTest {
protected:
    // Swaying is off and the player is in the air, so the view is at rest unless a test moves it.
    // The first frame is run here so that tests start from a settled view.
    View() {
        Run("cl_bobz2 0");
        cl.onground = false;
        Look();
    }

    // Runs one frame of the given length. The exchange stores the new time and hands the old one
    // to cl.oldtime. The result refers to r_refdef itself, so it changes with the next call.
    static const refreshdef_t& Look(double seconds = 0.05) {
        host_frametime = seconds;
        cl.oldtime = std::exchange(cl.time, cl.time + seconds);
        V_SetUpView();
        return r_refdef;
    }

    entity_t& player = CL_ViewEntity();
};

TEST_F(View, TheEyeStaysInsideThePlayersBox) {
    EXPECT_THAT(Look().vieworg, IsAbout(Vec3{0, 0, 46}));
    Run("scr_ofsx 100; scr_ofsy 5; scr_ofsz 100");
    // The offsets of 100 are cut to 14 forward and to a height of 54. The sideways 5 is within the
    // limits and counts to the right, which is -y here.
    EXPECT_THAT(Look().vieworg, IsAbout(Vec3{14, -5, 54}));
}

TEST_F(View, RunningBobsWithinLimitsAndACycleOfZeroDoesNot) {
    cl.velocity = {2000, 0, 0};
    float lowest = 100, highest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        lowest = std::min(lowest, Look().vieworg.z);
        // Reads the frame that the line above has just set up; another Look would move the clock
        // on.
        highest = std::max(highest, r_refdef.vieworg.z);
    }
    // From the resting height of 46, the bob goes at most 7 down and 4 up, however fast the player
    // runs.
    EXPECT_NEAR(lowest, 39, 0.1);
    EXPECT_NEAR(highest, 50, 0.1);
    Run("cl_bobcycle 0");
    EXPECT_THAT(Look().vieworg, IsAbout(Vec3{0, 0, 46}));
}

TEST_F(View, StrafingLeansWoundsKickAndDeathTopples) {
    cl.velocity = {0, -100, 0};
    EXPECT_THAT(Look().viewangles, IsAbout(Vec3{0, 0, 1}));
    cl.velocity = {};

    Parse(Message().Bytes({svc_damage, 0, 40}).Coords({100, 0, 24}));
    // The kick starts at 12 degrees and fades evenly over half a second, so frames of a quarter
    // second show 12, 6 and 0.
    for (const float pitch : {12, 6, 0}) EXPECT_THAT(Look(0.25).viewangles, IsAbout(Vec3{pitch, 0, 0}));

    Parse(Message().ClientData(0).Bytes({svc_damage, 0, 40}).Coords({0, 100, 24}));
    // The blow comes from the side, but a dead player's roll is 80 regardless.
    EXPECT_THAT(Look().viewangles, IsAbout(Vec3{0, 0, 80}));

    // The dead still feel a blow, and it is over by the time that they are back.
    Look(1);
    Parse(Message().ClientData(0).Bytes({svc_damage, 0, 40}).Coords({100, 0, 24}));
    for (const float pitch : {12, 6}) EXPECT_THAT(Look(0.25).viewangles, IsAbout(Vec3{pitch, 0, 80}));
    Parse(Message().ClientData(100));
    EXPECT_THAT(Look().viewangles, IsAbout(Vec3{0, 0, 0}));
}

TEST_F(View, TheEyeFollowsUpAStepSmoothly) {
    cl.onground = true;
    player.origin.z += 18;
    // The eye climbs 4 units a frame and never lags more than 12. After the step of 18 it would be
    // 14 behind, so it starts at 12. The weapon has to keep the same height, or it would jump
    // against the view.
    for (const float lag : {12, 8, 4, 0, 0}) {
        EXPECT_NEAR(Look().vieworg.z, 64 - lag, 0.1);
        EXPECT_NEAR(cl.viewent.origin.z, 64 - lag, 0.1);
    }
}

TEST_F(View, ThePitchDriftsBackOnceThePlayerRuns) {
    cl.onground = true;
    cl.viewangles[kPitch] = 40;
    cl.idealpitch = -5;
    // Without this the pitch could drift at once. Standing still for ten frames then leaves it at
    // 40, and forward movement starts the drift to the ideal pitch.
    V_StopPitchDrift();
    for (int frame = 0; frame < 10; ++frame) Look();
    EXPECT_EQ(cl.viewangles[kPitch], 40);
    cl.cmd.forwardmove = 200;
    for (int frame = 0; frame < 10; ++frame) Look();
    EXPECT_EQ(cl.viewangles[kPitch], -5);
}

TEST_F(View, TheWeaponComesFromAStatThatMayHoldAnything) {
    // The server sends the stat as a free 32-bit number. Values outside the model table must give
    // no model instead of reading past its ends.
    for (const int index : {int{kRigBox}, -1, 256, INT32_MAX}) {
        Parse(Message().Bytes({svc_updatestat, kStatWeaponModel}).Long(index));
        Look();
        EXPECT_EQ(cl.viewent.model, index == kRigBox ? cl.model_precache[kRigBox] : nullptr);
    }
}

TEST_F(View, SwayingSlidesTheViewAsideWithoutTouchingTheSetting) {
    Run("cl_bobz2 2");
    cl.velocity = {200, 0, 0};
    // The sway builds up and dies away gradually, hence 7.5 seconds of frames here and 20 seconds
    // after the stop.
    for (int frame = 0; frame < 150; ++frame) Look();
    EXPECT_NEAR(r_refdef.vieworg.y, 1, 0.06);
    EXPECT_EQ(Cvar_VariableString("scr_ofsy"), "0");
    cl.velocity = {};
    for (int frame = 0; frame < 400; ++frame) Look();
    EXPECT_NEAR(r_refdef.vieworg.y, 0, 0.06);
}

TEST_F(View, WoundsFadeAndOnlyTheFirstPowerupTints) {
    Parse(Message().Bytes({svc_damage, 0, 255}).Coords({}));
    host_frametime = 0.5;
    V_UpdatePalette();
    EXPECT_THAT(v_blend.color, IsAbout(Vec3{1, 0, 0}));
    // Half a second after the blow, 75 of 255 is left.
    EXPECT_NEAR(v_blend.alpha, 75 / 255.0, 0.001);

    // The second palette update takes another half second, which uses up the red. Of the two
    // powerups only Quad's blue shows.
    cl.items = {Item::Invulnerability, Item::Quad};
    V_UpdatePalette();
    EXPECT_THAT(v_blend.color, IsAbout(Vec3{0, 0, 1}));
    EXPECT_NEAR(v_blend.alpha, 30 / 255.0, 0.001);
}

TEST_F(View, TheChaseCameraStopsAtWalls) {
    Run("chase_active 1");
    EXPECT_THAT(Look().vieworg, IsAbout(Vec3{-100, 0, 62}));
    player.origin.x = -462;
    // The camera normally stands 100 behind and 16 above the eye. The wall is only 50 behind here,
    // so it stops halfway along the line and has risen just 8, to 54.
    EXPECT_THAT(Look().vieworg, IsAbout(Vec3{-512, 0, 54}));

    Run("chase_active 2");
    player.origin.x = 0;
    cl.viewangles[kYaw] = 90;
    // In this mode the camera stays on the -x side although the player has turned to 90 degrees.
    EXPECT_THAT(Look().vieworg, IsAbout(Vec3{-100, 0, 62}));
    EXPECT_EQ(r_refdef.viewangles[kPitch], 70);
}

TEST_F(View, TheNearestCameraPointInSightWatchesThePlayerUntilTheMapEnds) {
    Run("chase_active 3");
    // The first point is nearest, 300 away, but it is not in sight. Of the other two, the third is
    // about 412 away and the second 480.
    for (const Vec3 point : {Vec3{0, 300, 46}, Vec3{-480, 0, 46}, Vec3{-400, 0, 146}})
        Parse(Message().Byte(svc_spawnstatic).Baseline(kRigCamera, point));
    EXPECT_THAT(Look().vieworg, IsAbout(Vec3{-400, 0, 146}));
    // The point is 100 above the eye and 400 away, so it looks down by about 14 degrees, written
    // as 14 - 360.
    EXPECT_THAT(r_refdef.viewangles, IsAbout(Vec3{14 - 360, 0, 0}));

    // A new join forgets the points, and the camera falls back to its place behind the player.
    rig.Join();
    EXPECT_THAT(Look().vieworg, IsAbout(Vec3{-100, 0, 62}));
}

TEST_F(View, ACameraPointKeepsTheLeanOfTheView) {
    Run("chase_active 3");
    Parse(Message().Byte(svc_spawnstatic).Baseline(kRigCamera, {-400, 0, 146}));
    cl.velocity = {0, -100, 0};
    // The roll of 1 is the lean from strafing at 100; the point sets only pitch and yaw.
    EXPECT_THAT(Look().viewangles, IsAbout(Vec3{14 - 360, 0, 1}));
}

TEST_F(View, ThreeTogglesComeFullCircle) {
    const auto toggle = [&] {
        Run("set r_drawviewmodel 1; toggleviewmode");
        return Look().vieworg.x;
    };
    // The steps are an eye moved 9 forward, the chase camera 100 behind, and the plain view again.
    for (const float x : {9, -100, 0}) EXPECT_NEAR(toggle(), x, 0.1);
}

}  // namespace
