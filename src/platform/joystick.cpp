// The joystick, which is polled and sends no events.
#include <SDL.h>

#include <algorithm>

#include "platform/input.h"

namespace platform {
namespace {

constexpr int kMaxButtons = 32;

// Outside OpenJoystick, this is non-null exactly while the joystick subsystem is held, which lets
// CloseJoystick release both together.
SDL_Joystick* joystick = nullptr;

// The cap keeps every button within the 32-bit mask. SDL's negative error result passes through
// for OpenJoystick to test.
int ButtonCount() { return std::min(SDL_JoystickNumButtons(joystick), kMaxButtons); }

unsigned ReadHat() {
    if (SDL_JoystickNumHats(joystick) < 1) return 0;
    switch (SDL_JoystickGetHat(joystick, 0)) {
        case SDL_HAT_UP: return 1;
        case SDL_HAT_RIGHT: return 2;
        case SDL_HAT_DOWN: return 4;
        case SDL_HAT_LEFT: return 8;
        default: return 0;
    }
}

}  // namespace

JoystickStatus OpenJoystick() {
    // Subsystem starts are counted, so an earlier one must be released before the next.
    CloseJoystick();
    // Hints go first: SDL would otherwise install its own SIGINT and SIGTERM handlers as it
    // starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The engine itself ignores the joystick while it is in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return JoystickStatus::NoDriver;
    // With events off, SDL no longer refreshes the state by itself; ReadJoystick has to ask for
    // it.
    SDL_JoystickEventState(SDL_IGNORE);

    for (int i = 0; i < SDL_NumJoysticks() && !joystick; ++i) joystick = SDL_JoystickOpen(i);
    if (!joystick) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return JoystickStatus::NoDevice;
    }
    if (ButtonCount() < 0) {
        CloseJoystick();
        return JoystickStatus::NoCapabilities;
    }
    return JoystickStatus::Ready;
}

std::optional<JoystickState> ReadJoystick() {
    if (!joystick) return std::nullopt;
    SDL_JoystickUpdate();
    // An unplugged joystick keeps its handle until CloseJoystick, so the pointer alone does not
    // tell.
    if (!SDL_JoystickGetAttached(joystick)) return std::nullopt;

    JoystickState state;
    for (int axis = 0; axis < kJoystickAxes; ++axis) {
        const bool present = axis < SDL_JoystickNumAxes(joystick);
        // SDL reports -32768 to 32767, which the centre shifts to 0 to 65535.
        state.axes[axis] = kJoystickCentre + (present ? SDL_JoystickGetAxis(joystick, axis) : 0);
    }
    for (int button = 0; button < ButtonCount(); ++button) {
        if (SDL_JoystickGetButton(joystick, button)) state.buttons |= 1u << button;
    }
    state.hat = ReadHat();
    return state;
}

void CloseJoystick() {
    if (!joystick) return;
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace platform
