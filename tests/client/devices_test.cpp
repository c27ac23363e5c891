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

MATCHER_P(IsOutcome, expected, "") {
    const Vec3 move = {arg.move.forwardmove, arg.move.sidemove, arg.move.upmove};
    const Vec3 wanted = {expected.move.forwardmove, expected.move.sidemove, expected.move.upmove};
    *result_listener << "pitch " << arg.pitch << " yaw " << arg.yaw << " move " << move.x << ' ' << move.y << ' '
                     << move.z;
    return std::abs(arg.pitch - expected.pitch) + std::abs(arg.yaw - expected.yaw) + VectorLength(move - wanted) <
           0.01f;
}

Outcome MoveFromRest() {
    cl.viewangles = {};
    movecmd_t move;
    IN_Move(move);
    return {cl.viewangles[kPitch], cl.viewangles[kYaw], move};
}

class Mouse : public GlTest {
protected:
    explicit Mouse(const char* option = "-nojoy") : GlTest({option, "-nojoy"}) {
        CL_RegisterVariables();
        IN_Init();
        IN_UpdateMouseCapture();
    }

    static void Push(int x, int y) {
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
    EXPECT_THAT(Slide(100, 50), IsOutcome(Outcome{.pitch = 3.3f, .yaw = -6.6f}));
    EXPECT_THAT(Slide(0, 5000), IsOutcome(Outcome{.pitch = 80}));
    EXPECT_THAT(Slide(0, -5000), IsOutcome(Outcome{.pitch = -70}));
    Run("lookstrafe 1");
    EXPECT_THAT(Slide(100, 50), IsOutcome(Outcome{.pitch = 3.3f, .move = {.sidemove = 240}}));
    Run("in_mlook 0");
    EXPECT_THAT(Slide(100, 50), IsOutcome(Outcome{.yaw = -6.6f, .move = {.forwardmove = -150}}));
    in_strafe.held = noclip_anglehack = true;
    EXPECT_THAT(Slide(100, 50), IsOutcome(Outcome{.move = {.sidemove = 240, .upmove = -150}}));
}

TEST_F(Mouse, TheFilterSpreadsAJerkOverTwoFrames) {
    Run("m_filter 1; sensitivity 1; m_yaw -1");
    EXPECT_EQ(Slide(10, 0).yaw, 5);
    EXPECT_EQ(Slide(0, 0).yaw, 5);
    EXPECT_EQ(Slide(0, 0).yaw, 0);
}

TEST_F(Mouse, MotionFromBeforeAMapBeganDoesNotTurnTheView) {
    Push(900, 300);
    CL_AnswerSignon(kSignonComplete);
    EXPECT_THAT(MoveFromRest(), IsOutcome(Outcome{}));
}

TEST_F(Mouse, IsFreeInTheConsoleButStillLetsGoOfItsButton) {
    IN_MouseButtons(0b101);
    EXPECT_THAT(QueuedKeys(), ElementsAre(200, 202));

    key_dest = KeyDest::Console;
    IN_UpdateMouseCapture();
    EXPECT_FALSE(platform::IsMouseCaptured());
    EXPECT_THAT(Slide(100, 50), IsOutcome(Outcome{}));
    IN_MouseButtons(0b110);
    EXPECT_THAT(QueuedKeys(), ElementsAre(-200));

    key_dest = KeyDest::Menu;
    IN_MouseButtons(0b001);
    EXPECT_THAT(QueuedKeys(), ElementsAre(200, -202));

    key_dest = KeyDest::Game;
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
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick would be opened first";
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 40, 1);
        CL_RegisterVariables();
        IN_Init();
        ASSERT_THAT(Printed(), HasSubstr("\njoystick detected\n\n"));
        device = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0));
        Run("joystick 1");
        host_frametime = 0.1;
    }

    void TearDown() override {
        IN_Shutdown();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    Outcome Deflect(std::array<float, 4> axes) const {
        for (int i = 0; i < 4; ++i) SDL_JoystickSetVirtualAxis(device, i, static_cast<Sint16>(axes[i] * 32768));
        return MoveFromRest();
    }

    SDL_Joystick* device = nullptr;
};

TEST_F(Joystick, TwoAxesTurnAndLookOrWalk) {
    EXPECT_THAT(Deflect({0.5f, 0.5f}), IsOutcome(Outcome{.pitch = 7.5f, .yaw = -7}));
    EXPECT_THAT(Deflect({0.14f, -0.14f}), IsOutcome(Outcome{}));
    Run("m_pitch -0.022");
    EXPECT_THAT(Deflect({0, 0.5f}), IsOutcome(Outcome{.pitch = -7.5f}));
    Run("in_mlook 0");
    in_speed.held = in_strafe.held = true;
    EXPECT_THAT(Deflect({0.5f, -1}), IsOutcome(Outcome{.move = {.forwardmove = 400, .sidemove = 350}}));
    Run("joystick 0");
    EXPECT_THAT(Deflect({0.5f, -1}), IsOutcome(Outcome{}));
}

TEST_F(Joystick, TheAdvancedSetUpGivesEachAxisItsUse) {
    Run("joyadvanced 1; joyname Wheel; joyadvaxisx 20; joyadvaxisy 1; joyadvaxisz 3; joyadvaxisr 2; joyadvaxisu 9");
    EXPECT_THAT(Deflect({0.5f, -0.5f, 0.5f, 0.5f}),
                IsOutcome(Outcome{.pitch = 7.5f, .yaw = -90, .move = {.forwardmove = 100, .sidemove = -175}}));
    EXPECT_EQ(Printed(), "\nWheel configured\n\n");
    Run("joywwhack2 1");
    EXPECT_THAT(Deflect({-1}), IsOutcome(Outcome{.yaw = 180 * 14000 / 32768.0f}));
}

TEST_F(Joystick, ButtonsAndHatAreKeysUntilItIsUnplugged) {
    for (const int button : {3, 4, 27, 39}) SDL_JoystickSetVirtualButton(device, button, 1);
    SDL_JoystickSetVirtualHat(device, 0, SDL_HAT_RIGHT);
    IN_JoyButtons();
    IN_JoyButtons();
    EXPECT_THAT(QueuedKeys(), ElementsAre(206, 211, 234, 236));
    SDL_JoystickDetachVirtual(0);
    IN_JoyButtons();
    EXPECT_THAT(QueuedKeys(), ElementsAre(-206, -211, -234, -236));
}

}  // namespace
