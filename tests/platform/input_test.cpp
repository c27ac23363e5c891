// Window, keyboard, mouse and joystick events, fed in through SDL's own queue.
#include "platform/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window.h"

namespace platform {
namespace {

class Input : public testing::Test {
protected:
    // The driver must be chosen before the display is opened. Opening the window can queue events
    // of its own, so they are drained here, and each test then sees just what it pushes.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(OpenDisplay());
        while (PollEvent()) continue;
    }
    void TearDown() override { CloseDisplay(); }

    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    // Throws when the queue is empty, which fails the test instead of passing off a blank event as
    // real.
    static Event Next() { return PollEvent().value(); }
};

TEST(Display, IsNotOffscreenUnlessAskedToBe) {
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) unsetenv(name);
    // Opening may fail or succeed, depending on the machine. What must not happen is a success
    // that ends up offscreen without the player's knowing.
    EXPECT_FALSE(OpenDisplay() && IsOffscreen());
    CloseDisplay();
}

TEST_F(Input, KeysMapByPositionWhateverTheLayout) {
    const std::pair<SDL_Scancode, int> cases[] = {{SDL_SCANCODE_W, 'w'},
                                                  {SDL_SCANCODE_9, '9'},
                                                  {SDL_SCANCODE_0, '0'},
                                                  {SDL_SCANCODE_GRAVE, '`'},
                                                  {SDL_SCANCODE_F12, 146},
                                                  {SDL_SCANCODE_RSHIFT, 134},
                                                  {SDL_SCANCODE_END, 152},
                                                  {SDL_SCANCODE_KP_8, 128},
                                                  {SDL_SCANCODE_KP_ENTER, 13},
                                                  {SDL_SCANCODE_PRINTSCREEN, 253},
                                                  {SDL_SCANCODE_CAPSLOCK, kKeyNone}};
    for (const auto& [scancode, key] : cases) {
        for (const SDL_EventType type : {SDL_KEYDOWN, SDL_KEYUP}) {
            // Every event claims the symbol z, whatever its position, so a mapping that looked at
            // the symbol would fail on each row.
            Push({.key = {.type = type, .keysym = {.scancode = scancode, .sym = SDLK_z}}});
            const Event event = Next();
            // A key without a mapping still produces an event, with kKeyNone, so Next does not
            // throw for it.
            EXPECT_EQ(event.key, key) << scancode;
            EXPECT_EQ(event.down, type == SDL_KEYDOWN);
        }
    }
}

TEST_F(Input, TheMouseReportsHeldButtonsNotchesAndSummedMotion) {
    CaptureMouse(true);
    Push({.motion = {.type = SDL_MOUSEMOTION, .x = 1, .y = 2, .xrel = 5, .yrel = -3}});
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT}});
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_MIDDLE}});
    Push({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_RIGHT}});
    Push({.wheel = {.type = SDL_MOUSEWHEEL, .y = -2}});
    Push({.motion = {.type = SDL_MOUSEMOTION, .x = 30, .y = 40, .xrel = 2, .yrel = -1}});

    // Each button event carries all the buttons held at that moment: right is 2 and middle is 4,
    // so the three give 2, then 2 + 4 = 6, then 4. The motion pushed before them yields no event
    // of its own.
    for (const unsigned buttons : {2, 6, 4}) EXPECT_EQ(Next().buttons, buttons);
    // A wheel movement of -2 becomes two separate key events.
    for (int notch = 0; notch < 2; ++notch) EXPECT_EQ(Next().key, kKeyWheelDown);
    EXPECT_FALSE(PollEvent());
    // The two motions add up to 5 + 2 = 7 and -3 - 1 = -4. Taking the sum clears it, while the
    // pointer's position is that of the last motion and remains.
    EXPECT_EQ(TakeMouseMotion(), (Point{7, -4}));
    EXPECT_EQ(TakeMouseMotion(), Point{});
    EXPECT_EQ(PointerPosition(), (Point{30, 40}));
}

TEST_F(Input, WaitingLeavesTheEventAndAnOffscreenWindowKeepsTheFocus) {
    EXPECT_FALSE(WaitForInput(1));
    Push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    Push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_CLOSE}});
    // Waiting reports that input is there without removing it. The next event is then the close,
    // as the loss of focus is swallowed offscreen.
    EXPECT_TRUE(WaitForInput(60'000));
    EXPECT_EQ(Next().type, Event::Type::Close);
    // Nobody could click an offscreen question, so it is answered with yes.
    EXPECT_TRUE(AskYesNo("Nobody", "can see this"));
}

TEST_F(Input, AJoystickIsReadUntilItIsUnplugged) {
    // The test needs the subsystem before OpenJoystick does, to attach its own device. SDL counts
    // these calls, so the quit at the end matches this one.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick would be opened first";
    EXPECT_EQ(OpenJoystick(), JoystickStatus::NoDevice);

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 40, 1);
    EXPECT_EQ(OpenJoystick(), JoystickStatus::Ready);
    ReadJoystick();

    SDL_Joystick* device = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    SDL_JoystickSetVirtualAxis(device, 1, -32768);
    for (const int button : {4, 31, 35}) SDL_JoystickSetVirtualButton(device, button, 1);
    SDL_JoystickSetVirtualHat(device, 0, SDL_HAT_LEFT);
    const JoystickState state = ReadJoystick().value();
    // Axes are shifted by 32768 to run from 0: the lowest value gives 0 and the centre 32768. The
    // device has two axes, and the missing four read as centred.
    EXPECT_EQ(state.axes, (std::array{32768, 0, 32768, 32768, 32768, 32768}));
    // Buttons 4 and 31 set the bits 0x10 and 0x80000000. Button 35 has no bit in 32 and is left
    // out.
    EXPECT_EQ(state.buttons, 0x80000010u);
    EXPECT_EQ(state.hat, 8u);

    SDL_JoystickSetVirtualHat(device, 0, SDL_HAT_LEFTUP);
    // A diagonal is reported as no direction at all, not as one of its two halves.
    EXPECT_EQ(ReadJoystick().value().hat, 0u);
    SDL_JoystickDetachVirtual(index);
    EXPECT_FALSE(ReadJoystick());
    CloseJoystick();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
}  // namespace platform
