// The mouse and the joystick, fed through the window system's own event queue and a virtual device.
#include <SDL.h>

#include "client/connection.h"
#include "client/input.h"
#include "client/joystick.h"
#include "client/mouse.h"
#include "client/variables.h"
#include "core/host_state.h"
#include "scene/keys.h"
#include "tests/support/gl_test.h"
#include "video/vid.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Presses as they are, releases negated.
std::vector<int> QueuedKeys() {
    // Draining empties the queue, so a test sees just the keys queued since its last call. Buttons
    // 0 and 2 going down and button 0 going up would read 200, 202, -200.
    std::vector<int> keys;
    while (const std::optional<KeyEvent> event = Key_NextEvent())
        keys.push_back(event->down ? event->key : -event->key);
    return keys;
}

struct Outcome {
    float pitch = 0;
    float yaw = 0;
    movecmd_t move;
};

// One tolerance covers the whole outcome: the errors in pitch and yaw and the length of the error
// in the move are added and must stay under 0.01. The move is compared as a vector of forward,
// side and up.
MATCHER_P(IsOutcome, expected, "") {
    const Vec3 move = {arg.move.forwardmove, arg.move.sidemove, arg.move.upmove};
    const Vec3 wanted = {expected.move.forwardmove, expected.move.sidemove, expected.move.upmove};
    *result_listener << "pitch " << arg.pitch << " yaw " << arg.yaw << " move " << move.x << ' ' << move.y << ' '
                     << move.z;
    return std::abs(arg.pitch - expected.pitch) + std::abs(arg.yaw - expected.yaw) + VectorLength(move - wanted) <
           0.01f;
}

// The view angles last from frame to frame, so they are zeroed first; what is returned is then the
// turn of this one move and not a running total.
Outcome MoveFromRest() {
    cl.viewangles = {};
    movecmd_t move;
    IN_Move(move);
    return {cl.viewangles[kPitch], cl.viewangles[kYaw], move};
}

class Mouse : public GlTest {
protected:
    // The default merely repeats -nojoy, which leaves a single constructor for NoMouse to put its
    // own option through. The variables are registered before IN_Init, and the capture is brought
    // up to date last, so that a test starts with the mouse held by the game.
    explicit Mouse(const char* option = "-nojoy") : GlTest({option, "-nojoy"}) {
        CL_RegisterVariables();
        IN_Init();
        IN_UpdateMouseCapture();
    }

    static void Push(int x, int y) {
        // The motion is relative: xrel and yrel are counts moved, not a place in the window.
        // Polling until nothing is left hands the event to the input code before the caller asks
        // for a move.
        SDL_Event event = {.motion = {.type = SDL_MOUSEMOTION, .xrel = x, .yrel = y}};
        SDL_PushEvent(&event);
        while (platform::PollEvent()) continue;
    }

    static Outcome Slide(int x, int y) {
        Push(x, y);
        return MoveFromRest();
    }
};

TEST_F(Mouse, LooksOrMovesAsTheSettingsSay) {
    // At the default settings a count turns 0.066 degrees, so 100 to the right give a yaw of -6.6
    // and 50 down a pitch of 3.3.
    EXPECT_THAT(Slide(100, 50), IsOutcome(Outcome{.pitch = 3.3f, .yaw = -6.6f}));
    // 5000 counts would come to 330 degrees; the pitch stops at 80 looking down and at -70 looking
    // up.
    EXPECT_THAT(Slide(0, 5000), IsOutcome(Outcome{.pitch = 80}));
    EXPECT_THAT(Slide(0, -5000), IsOutcome(Outcome{.pitch = -70}));
    Run("lookstrafe 1");
    // With lookstrafe the sideways motion becomes a step of 2.4 a count, while the pitch still
    // follows the mouse.
    EXPECT_THAT(Slide(100, 50), IsOutcome(Outcome{.pitch = 3.3f, .move = {.sidemove = 240}}));
    Run("in_mlook 0");
    // Without mouse look, lookstrafe no longer applies and x turns again, while y walks at 3 a
    // count: 50 towards the player is -150.
    EXPECT_THAT(Slide(100, 50), IsOutcome(Outcome{.yaw = -6.6f, .move = {.forwardmove = -150}}));
    // The strafe button sidesteps whatever mouse look says, and together with noclip_anglehack it
    // sends y to the up move instead of the forward one.
    in_strafe.held = noclip_anglehack = true;
    EXPECT_THAT(Slide(100, 50), IsOutcome(Outcome{.move = {.sidemove = 240, .upmove = -150}}));
}

TEST_F(Mouse, TheFilterSpreadsAJerkOverTwoFrames) {
    // An m_yaw of -1 at sensitivity 1 makes a count one degree of positive yaw. Averaged with the
    // frame before, 10 counts give (10 + 0) / 2 = 5, then (0 + 10) / 2 = 5, then 0.
    Run("m_filter 1; sensitivity 1; m_yaw -1");
    EXPECT_EQ(Slide(10, 0).yaw, 5);
    EXPECT_EQ(Slide(0, 0).yaw, 5);
    EXPECT_EQ(Slide(0, 0).yaw, 0);
}

TEST_F(Mouse, MotionFromBeforeAMapBeganDoesNotTurnTheView) {
    // The motion is already gathered when the last signon step is answered, and that step has to
    // drop it, or the first view of the map would start out turned.
    Push(900, 300);
    CL_AnswerSignon(kSignonComplete);
    EXPECT_THAT(MoveFromRest(), IsOutcome(Outcome{}));
}

TEST_F(Mouse, IsFreeInTheConsoleButStillLetsGoOfItsButton) {
    // The argument is a mask of the buttons now down. Bits 0 and 2 are the keys 200 and 202, and a
    // key is queued where the mask differs from the one before.
    IN_MouseButtons(0b101);
    EXPECT_THAT(QueuedKeys(), ElementsAre(200, 202));

    key_dest = KeyDest::Console;
    IN_UpdateMouseCapture();
    EXPECT_FALSE(platform::IsMouseCaptured());
    EXPECT_THAT(Slide(100, 50), IsOutcome(Outcome{}));
    // Button 0 goes up and button 1 goes down. In the console the release still counts, or the key
    // would stay held for the game, but the press of 201 is not queued.
    IN_MouseButtons(0b110);
    EXPECT_THAT(QueuedKeys(), ElementsAre(-200));

    key_dest = KeyDest::Menu;
    // In the menu presses count again. Button 1 also goes up here, yet 201 gets no release, just
    // as it got no press.
    IN_MouseButtons(0b001);
    EXPECT_THAT(QueuedKeys(), ElementsAre(200, -202));

    key_dest = KeyDest::Game;
    // The destination is the game again but the capture has not been renewed, so this motion
    // belongs to a free mouse. It must not be saved up and turn the view once the capture returns.
    Slide(100, 50);
    IN_UpdateMouseCapture();
    EXPECT_THAT(MoveFromRest(), IsOutcome(Outcome{})) << "what the free mouse did turns nothing";
}

struct NoMouse : Mouse {
    NoMouse() : Mouse("-nomouse") {}
};

TEST_F(NoMouse, DoesNothing) {
    IN_MouseButtons(1);
    EXPECT_THAT(QueuedKeys(), IsEmpty());
    EXPECT_THAT(Slide(100, 50), IsOutcome(Outcome{}));
}

class Joystick : public GlTest {
protected:
    // This is SetUp and not a constructor because ASSERT and GTEST_SKIP leave the function they
    // stand in, and in SetUp that also keeps the test body from running.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick would be opened first";
        // Six axes, 40 buttons and one hat. The device has to be attached before IN_Init, which
        // looks for a joystick and opens it.
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 40, 1);
        CL_RegisterVariables();
        IN_Init();
        ASSERT_THAT(Printed(), HasSubstr("\njoystick detected\n\n"));
        // SDL finds a joystick by its instance only once it is open, so this lookup has to follow
        // IN_Init. The pointer is borrowed: the input code opened the device.
        device = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0));
        Run("joystick 1");
        // Absolute axes turn by speed times frame time, so a full yaw axis gives 140 * 0.1 = 14
        // degrees. Walking speeds and relative axes do not depend on it.
        host_frametime = 0.1;
    }

    // GoogleTest calls this even when SetUp failed or skipped, so IN_Shutdown may run without
    // IN_Init before it. Input shuts down first, while SDL's joystick part is still up.
    void TearDown() override {
        IN_Shutdown();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // From -1 to 1 on the axes X, Y, Z, R, U and V.
    Outcome Deflect(std::array<float, 6> axes) const {
        for (int i = 0; i < 6; ++i) {
            // Axes left out of the braces are zero, so a call sets all six and nothing remains of
            // the last one. A full 1 would be 32768, one more than Sint16 holds, hence the clamp
            // to 32767.
            SDL_JoystickSetVirtualAxis(device, i,
                                       static_cast<Sint16>(std::clamp(axes[i] * 32768, -32768.0f, 32767.0f)));
        }
        return MoveFromRest();
    }

    SDL_Joystick* device = nullptr;
};

TEST_F(Joystick, TwoAxesTurnAndLookOrWalk) {
    // Half of 150 and of 140 degrees a second over a tenth of a second: 7.5 and 7.
    EXPECT_THAT(Deflect({0.5f, 0.5f}), IsOutcome(Outcome{.pitch = 7.5f, .yaw = -7}));
    // 0.14 lies inside the dead zone. The zone is a gate and is not subtracted, since 0.5 above
    // gave its full half.
    EXPECT_THAT(Deflect({0.14f, -0.14f}), IsOutcome(Outcome{}));
    // A negative m_pitch turns the look axis round, as it does for a mouse; its size does not
    // matter to the axis.
    Run("m_pitch -0.022");
    EXPECT_THAT(Deflect({0, 0.5f}), IsOutcome(Outcome{.pitch = -7.5f}));
    Run("in_mlook 0");
    // The speed button doubles a walk: 200 * 2 = 400 forward, and half of 350 * 2 = 350 to the
    // side, where strafe has sent the turning axis.
    in_speed.held = in_strafe.held = true;
    EXPECT_THAT(Deflect({0.5f, -1}), IsOutcome(Outcome{.move = {.forwardmove = 400, .sidemove = 350}}));
    Run("joystick 0");
    EXPECT_THAT(Deflect({0.5f, -1}), IsOutcome(Outcome{}));
}

TEST_F(Joystick, TheAdvancedSetUpGivesEachAxisItsUse) {
    // The low four bits choose the use: 1 walks, 2 looks, 3 sidesteps, 4 turns, and 9 does
    // nothing. Adding 16 makes the axis relative, so 20 is a turn of 180 degrees at full
    // deflection whatever the frame time: half gives -90.
    Run("joyadvanced 1; joyname Wheel; joyadvaxisx 20; joyadvaxisy 1; joyadvaxisz 3; joyadvaxisr 2; joyadvaxisu 9");
    EXPECT_THAT(Deflect({0.5f, -0.5f, 0.5f, 0.5f}),
                IsOutcome(Outcome{.pitch = 7.5f, .yaw = -90, .move = {.forwardmove = 100, .sidemove = -175}}));
    EXPECT_EQ(Printed(), "\nWheel configured\n\n");
    Run("joywwhack2 1");
    // The curve would take a full axis to 300 * (32768 / 800) ^ 1.3, about 37400, but it is capped
    // at 14000, so the turn is about 77 degrees and not 180.
    EXPECT_THAT(Deflect({-1}), IsOutcome(Outcome{.yaw = 180 * 14000 / 32768.0f}));
}

TEST_F(Joystick, TheAxesAreSetUpAtTheFirstMoveAndAgainOnlyWhenAsked) {
    // No update command is needed yet, since the first move reads the settings. Z then turns,
    // while X and Y, deflected just as far, have no use in the advanced set-up.
    Run("joyadvanced 1; joyadvaxisz 4");
    EXPECT_THAT(Deflect({0.5f, 0.5f, 0.5f}), IsOutcome(Outcome{.yaw = -7}));
    // The new use is stored but not yet read, so Z goes on turning until joyadvancedupdate.
    Run("joyadvaxisz 3");
    EXPECT_THAT(Deflect({0, 0, 0.5f}), IsOutcome(Outcome{.yaw = -7}));
    Run("joyadvancedupdate");
    EXPECT_THAT(Deflect({0, 0, 0.5f}), IsOutcome(Outcome{.move = {.sidemove = -175}}));
    Run("joyadvanced 0; joyadvancedupdate");
    EXPECT_THAT(Deflect({0.5f, 0.5f, 0.5f}), IsOutcome(Outcome{.pitch = 7.5f, .yaw = -7}));
}

// A frame of a tenth of a second, at the default speeds: forward 200, side 350, yaw 140 and pitch 150 a second.
struct AxisCase {
    // This also becomes the end of the test's name, so it must be unique and hold nothing but
    // letters, digits and underscores.
    const char* name;
    const char* settings;
    std::array<float, 6> axes;
    Outcome expected;
    // Left empty, the row says nothing about the drift; false is a real expectation, that the move
    // left cl.nodrift alone.
    std::optional<bool> drift_stopped;
    bool speed_held = false;
};

// GoogleTest finds this by its name and argument type, and without it would print a failing row as
// raw bytes.
void PrintTo(const AxisCase& row, std::ostream* out) { *out << row.name; }

// A quarter deflection is curved from 8192 down to about 6173, so at 14 degrees a frame it turns
// 2.64 instead of 3.5.
constexpr float kCurvedQuarter = 6173.21f / 32768;  // 300 * (8192 / 800) ^ 1.3, over the half range

// Many rows set a second variable that must have no effect, such as the threshold of another use,
// to prove which one is read. The sign of a sidestep depends on the axis: at joysidesensitivity 2
// and half deflection a side axis adds 350, while a turning axis that strafes subtracts 350. For
// the U axis, joywwhack1 makes a centred stick read 100 of 32768, so the side threshold must be 0
// to let that through.
const AxisCase kAxisCases[] = {
    {"WalksAtTheForwardSpeed", "in_mlook 0", {0, -1}, {.move = {.forwardmove = 200}}, false},
    {"StopsInsideTheForwardDeadZone", "in_mlook 0; joyforwardthreshold 0.6", {0, 0.5f}, {}},
    {"ScalesTheWalk", "in_mlook 0; joyforwardsensitivity 0.5", {0, 0.5f}, {.move = {.forwardmove = 50}}},
    {"LooksByThePitchDeadZone", "joyforwardthreshold 0; joypitchthreshold 0.6", {0, 0.5f}, {}},
    {"LooksByThePitchScale", "joypitchsensitivity 2; joyforwardsensitivity 9", {0, 0.5f}, {.pitch = 15}},
    {"WalksWithMouseLookWhenAdvanced", "joyadvanced 1; joyadvaxisy 1", {0, 0.5f}, {.move = {.forwardmove = -100}}},
    {"Sidesteps", "joyadvanced 1; joyadvaxisz 3; joysidesensitivity 2", {0, 0, 0.5f}, {.move = {.sidemove = 350}}},
    {"StopsInsideTheSideDeadZone", "joyadvanced 1; joyadvaxisz 3; joysidethreshold 0.6", {0, 0, 0.5f}, {}},
    {"StopsInsideTheYawDeadZone", "joyyawthreshold 0.6; joysidethreshold 0", {0.5f}, {}},
    {"ScalesTheTurn", "joyyawsensitivity 2", {0.5f}, {.yaw = 14}},
    {"StrafesByTheSideRules",
     "lookstrafe 1; joysidesensitivity 2; joyyawthreshold 0.9",
     {0.5f},
     {.move = {.sidemove = -350}}},
    {"StrafesNotInsideTheSideDeadZone", "lookstrafe 1; joysidethreshold 0.6; joyyawthreshold 0", {0.5f}, {}},
    {"TurnsUnderLookstrafeWithoutMouseLook", "lookstrafe 1; in_mlook 0", {0.5f}, {.yaw = -7}},
    {"LooksAtARateOnARelativeAxis", "joyadvanced 1; joyadvaxisr 18", {0, 0, 0, 0.2f}, {.pitch = 36}},
    {"LooksNotWithoutMouseLook", "in_mlook 0; joyadvanced 1; joyadvaxisr 2", {0, 0, 0, 0.5f}, {}, false},
    {"ReadsTheUseFromTheLowFourBits", "joyadvanced 1; joyadvaxisx 36; joyadvaxisy 12", {0.5f, 0.5f}, {.yaw = -7}},
    {"KeepsThePitchWithinTheUpLimit", "joypitchsensitivity 100; cl_viewangles_up 30", {0, -1}, {.pitch = -30}},
    {"KeepsThePitchWithinTheDownLimit", "joypitchsensitivity 100; cl_viewangles_down 45", {0, 1}, {.pitch = 45}},
    {"OffsetsTheUAxis",
     "joyadvanced 1; joyadvaxisu 3; joysidethreshold 0; joywwhack1 1",
     {},
     {.move = {.sidemove = -350 * 100 / 32768.0f}}},
    {"CurvesTheTurn", "joywwhack2 1", {0.25f}, {.yaw = -kCurvedQuarter * 14}},
    {"CurvesNothingButTheTurn", "joywwhack2 1; in_mlook 0", {0, 0.25f}, {.move = {.forwardmove = -50}}},
    {"LookingStopsTheDrift", "lookspring 1", {0, 0.5f}, {.pitch = 7.5f}, true},
    {"RestingStopsTheDrift", "", {}, {}, true},
    {"RestingWithLookspringLetsItDrift", "lookspring 1", {}, {}, false},
    {"ARestingLookAxisStopsTheDrift", "joyadvanced 1; joyadvaxisr 2", {}, {}, true},
    {"ARestingLookAxisWithLookspringLetsItDrift", "lookspring 1; joyadvanced 1; joyadvaxisr 2", {}, {}, false},
    {"AnAdvancedForwardAxisLetsItDrift", "joyadvanced 1; joyadvaxisy 1", {}, {}, false},
    {"SpeedScalesEveryUse",
     "joyadvanced 1; joyadvaxisx 4; joyadvaxisy 1; joyadvaxisz 3; joyadvaxisr 18",
     {0.5f, 0.5f, 0.5f, 0.2f},
     {.pitch = 72, .yaw = -14, .move = {.forwardmove = -200, .sidemove = -350}},
     {},
     true},
    {"SpeedScalesARelativeTurn", "joyadvanced 1; joyadvaxisx 20", {0.5f}, {.yaw = -180}, {}, true},
};

class JoystickAxes : public Joystick, public testing::WithParamInterface<AxisCase> {};

TEST_P(JoystickAxes, MoveAsTheirSettingsSay) {
    const AxisCase& row = GetParam();
    Run(row.settings);
    // The button is a global, so it is set for the rows that do not hold it too.
    in_speed.held = row.speed_held;
    // Cleared first, so that a true afterwards can only come from the move.
    cl.nodrift = false;
    EXPECT_THAT(Deflect(row.axes), IsOutcome(row.expected));
    if (row.drift_stopped) {
        EXPECT_EQ(cl.nodrift, *row.drift_stopped);
    }
}

INSTANTIATE_TEST_SUITE_P(Each, JoystickAxes, testing::ValuesIn(kAxisCases),
                         [](const testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

TEST_F(Joystick, ButtonsAndHatAreKeysUntilItIsUnplugged) {
    // Buttons 0 to 3 count from key 203 and later ones from 207: button 3 is 206, 4 is 211 and 27
    // is 234. Button 39 has no key and queues nothing, and the hat pushed right is 236.
    for (const int button : {3, 4, 27, 39}) SDL_JoystickSetVirtualButton(device, button, 1);
    SDL_JoystickSetVirtualHat(device, 0, SDL_HAT_RIGHT);
    IN_JoyButtons();
    // The second call finds nothing changed and must not queue the presses again.
    IN_JoyButtons();
    EXPECT_THAT(QueuedKeys(), ElementsAre(206, 211, 234, 236));
    // With the device gone the next poll has to release what was held, or those keys would stay
    // down for good.
    SDL_JoystickDetachVirtual(0);
    IN_JoyButtons();
    EXPECT_THAT(QueuedKeys(), ElementsAre(-206, -211, -234, -236));
}

}  // namespace
