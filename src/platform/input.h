// Events from the window, and the state of the mouse and the joystick.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/keys.h"

namespace platform {

struct Event {
    enum class Type {
        Key,           // key, scancode, down. A held key repeats its press.
        MouseButtons,  // buttons
        Wheel,         // key (kKeyWheelUp or kKeyWheelDown), once for every notch
        Activation,    // active, minimized
        Close,         // The user wants to close the window, and may still be asked.
        Quit,          // The system wants the program to end.
    };

    Type type = Type::Key;
    int key = kKeyNone;  // By the key's position on a US keyboard; kKeyNone for a key that has no number.
    int scancode = 0;
    bool down = false;
    unsigned buttons = 0;  // All that are now held: bit 0 left, bit 1 right, bit 2 middle.
    bool active = false;
    bool minimized = false;
};

// The next pending event. Without a window there is none.
std::optional<Event> PollEvent();

// Sleeps until an event is pending or the time is over, and says whether one is. The event stays in the queue.
bool WaitForInput(int milliseconds);

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A captured mouse is hidden, stays in the window and moves without limit. Motion from before a change is dropped.
void CaptureMouse(bool capture);
bool IsMouseCaptured();
void ShowPointer(bool show);

// The motion that PollEvent has collected since the last call.
Point TakeMouseMotion();

// In window pixels.
Point PointerPosition();

inline constexpr int kJoystickAxes = 6;  // X, Y, Z, R, U, V
inline constexpr int kJoystickCentre = 32768;

enum class JoystickStatus { Ready, NoDriver, NoDevice, NoCapabilities };

struct JoystickState {
    std::array<int, kJoystickAxes> axes{};  // 0 to 65535; an axis that the device lacks rests at the centre.
    std::uint32_t buttons = 0;
    unsigned hat = 0;  // Bit 0 up, 1 right, 2 down, 3 left. A diagonal sets none.
};

// Opens the first joystick that can be opened.
JoystickStatus OpenJoystick();
// Nothing when none is open or it was unplugged.
std::optional<JoystickState> ReadJoystick();
void CloseJoystick();

}  // namespace platform
