// Turns SDL's window, keyboard and mouse events into ours.
#include "platform/input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/window.h"

namespace platform {
namespace {

// Several scancodes may share a key: both Ctrl keys give the same one, and the keypad doubles as
// the arrows and their neighbours.
struct KeyRow {
    SDL_Scancode scancode;
    int key;
};

// The letters, the digits from 1 and the function keys are runs in both numberings, and are not listed.
constexpr KeyRow kKeys[] = {
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_MINUS, '-'},
    {SDL_SCANCODE_EQUALS, '='},
    {SDL_SCANCODE_LEFTBRACKET, '['},
    {SDL_SCANCODE_RIGHTBRACKET, ']'},
    {SDL_SCANCODE_SEMICOLON, ';'},
    {SDL_SCANCODE_APOSTROPHE, '\''},
    {SDL_SCANCODE_GRAVE, '`'},
    {SDL_SCANCODE_BACKSLASH, '\\'},
    {SDL_SCANCODE_NONUSHASH, '\\'},
    {SDL_SCANCODE_COMMA, ','},
    {SDL_SCANCODE_PERIOD, '.'},
    {SDL_SCANCODE_SLASH, '/'},
    {SDL_SCANCODE_ESCAPE, kKeyEscape},
    {SDL_SCANCODE_BACKSPACE, kKeyBackspace},
    {SDL_SCANCODE_TAB, kKeyTab},
    {SDL_SCANCODE_RETURN, kKeyEnter},
    {SDL_SCANCODE_SPACE, kKeySpace},
    {SDL_SCANCODE_LCTRL, kKeyCtrl},
    {SDL_SCANCODE_RCTRL, kKeyCtrl},
    {SDL_SCANCODE_LSHIFT, kKeyShift},
    {SDL_SCANCODE_RSHIFT, kKeyShift},
    {SDL_SCANCODE_LALT, kKeyAlt},
    {SDL_SCANCODE_RALT, kKeyAlt},
    {SDL_SCANCODE_PRINTSCREEN, kKeyPrintScreen},
    {SDL_SCANCODE_PAUSE, kKeyPause},
    {SDL_SCANCODE_HOME, kKeyHome},
    {SDL_SCANCODE_END, kKeyEnd},
    {SDL_SCANCODE_PAGEUP, kKeyPgUp},
    {SDL_SCANCODE_PAGEDOWN, kKeyPgDn},
    {SDL_SCANCODE_INSERT, kKeyIns},
    {SDL_SCANCODE_DELETE, kKeyDel},
    {SDL_SCANCODE_UP, kKeyUpArrow},
    {SDL_SCANCODE_DOWN, kKeyDownArrow},
    {SDL_SCANCODE_LEFT, kKeyLeftArrow},
    {SDL_SCANCODE_RIGHT, kKeyRightArrow},

    {SDL_SCANCODE_NUMLOCKCLEAR, kKeyPause},
    {SDL_SCANCODE_KP_DIVIDE, '/'},
    {SDL_SCANCODE_KP_MULTIPLY, '*'},
    {SDL_SCANCODE_KP_MINUS, '-'},
    {SDL_SCANCODE_KP_PLUS, '+'},
    {SDL_SCANCODE_KP_ENTER, kKeyEnter},
    {SDL_SCANCODE_KP_PERIOD, kKeyDel},
    {SDL_SCANCODE_KP_0, kKeyIns},
    {SDL_SCANCODE_KP_1, kKeyEnd},
    {SDL_SCANCODE_KP_2, kKeyDownArrow},
    {SDL_SCANCODE_KP_3, kKeyPgDn},
    {SDL_SCANCODE_KP_4, kKeyLeftArrow},
    {SDL_SCANCODE_KP_5, '5'},
    {SDL_SCANCODE_KP_6, kKeyRightArrow},
    {SDL_SCANCODE_KP_7, kKeyHome},
    {SDL_SCANCODE_KP_8, kKeyUpArrow},
    {SDL_SCANCODE_KP_9, kKeyPgUp},
};

// What the events have added up to so far. The translators below write it, and the functions at
// the end report it or take from it.
struct {
    bool captured = false;
    unsigned buttons = 0;
    Point motion;
    Point position;
    int wheel_notches = 0;  // Not yet reported; positive is away from the user.
} mouse;

// Scancodes name places on the keyboard, so the result does not depend on the user's layout. In a
// run, the distance from its start carries over: SDL_SCANCODE_C is 2 past A and gives 'c'. SDL
// puts 0 after 9, which is why the table has to list it.
int KeyAt(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'a' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return kKeyF1 + (scancode - SDL_SCANCODE_F1);
    for (const KeyRow& row : kKeys) {
        if (row.scancode == scancode) return row.key;
    }
    return kKeyNone;
}

// Each event carries all the buttons that are down, not just the one that changed. With left and
// right held the mask is 3, and releasing left leaves 2. Other buttons are ignored.
std::optional<Event> TranslateButton(const SDL_MouseButtonEvent& event) {
    unsigned bit = 0;
    switch (event.button) {
        case SDL_BUTTON_LEFT: bit = 1; break;
        case SDL_BUTTON_RIGHT: bit = 2; break;
        case SDL_BUTTON_MIDDLE: bit = 4; break;
        default: return std::nullopt;
    }
    mouse.buttons = event.type == SDL_MOUSEBUTTONDOWN ? mouse.buttons | bit : mouse.buttons & ~bit;
    return Event{.type = Event::Type::MouseButtons, .buttons = mouse.buttons};
}

std::optional<Event> TranslateWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_CLOSE) return Event{.type = Event::Type::Close};
    // Without a visible window, focus means nothing, and only the request to close gets through.
    if (IsOffscreen()) return std::nullopt;
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED: break;
        default: return std::nullopt;
    }
    // These come in no fixed order, so the window is asked how it stands now.
    const Uint32 flags = SDL_GetWindowFlags(SDL_GetWindowFromID(event.windowID));
    const bool minimized = flags & SDL_WINDOW_MINIMIZED;
    // A button may be released while another window has the focus, and must not stay set here.
    mouse.buttons = 0;
    return Event{.type = Event::Type::Activation,
                 .active = !minimized && (flags & SDL_WINDOW_INPUT_FOCUS),
                 .minimized = minimized};
}

void CollectMotion(const SDL_MouseMotionEvent& event) {
    // Nobody takes the motion while the game is in the background or in a menu.
    constexpr int kLimit = 1 << 20;
    // The old sum is within the limit, so adding one more movement does not overflow an int. The
    // position below is absolute and needs no such care.
    mouse.motion = {std::clamp(mouse.motion.x + event.xrel, -kLimit, kLimit),
                    std::clamp(mouse.motion.y + event.yrel, -kLimit, kLimit)};
    mouse.position = {event.x, event.y};
}

// Gives an event only for what the caller must hear of at once. Movement and wheel turns are put
// into `mouse` instead and yield nothing here.
std::optional<Event> Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // An unknown key gives kKeyNone but keeps its scancode. Repeats of a held key come
            // through as further presses.
            return Event{.type = Event::Type::Key,
                         .key = KeyAt(event.key.keysym.scancode),
                         .scancode = event.key.keysym.scancode,
                         .down = event.type == SDL_KEYDOWN};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return TranslateButton(event.button);
        case SDL_WINDOWEVENT: return TranslateWindow(event.window);
        case SDL_QUIT: return Event{.type = Event::Type::Quit};
        case SDL_MOUSEMOTION: CollectMotion(event.motion); break;
        // Assigning loses no notches, because PollEvent translates events only while none are
        // waiting. A purely sideways turn leaves zero.
        case SDL_MOUSEWHEEL: mouse.wheel_notches = event.wheel.y; break;
        default: break;
    }
    return std::nullopt;
}

// Must not be called at zero, which would count as a notch down. From 3 it gives three upward
// events in turn, from -2 two downward ones.
Event TakeWheelNotch() {
    const bool up = mouse.wheel_notches > 0;
    mouse.wheel_notches += up ? -1 : 1;
    return {.type = Event::Type::Wheel, .key = up ? kKeyWheelUp : kKeyWheelDown};
}

}  // namespace

// Hands out waiting notches before it looks at SDL's queue again, so a turn of several notches
// becomes several calls' events in their proper place. Events that yield nothing are skipped
// within the same call, so an empty result means that the queue has been drained.
std::optional<Event> PollEvent() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return std::nullopt;
    SDL_Event pending;
    while (mouse.wheel_notches == 0) {
        if (!SDL_PollEvent(&pending)) return std::nullopt;
        if (const std::optional<Event> event = Translate(pending)) return event;
    }
    return TakeWheelNotch();
}

bool WaitForInput(int milliseconds) {
    // The null pointer leaves the event in SDL's queue for PollEvent. Waiting notches are no
    // longer in that queue, so they are checked first, or the wait could sleep on them. True does
    // not promise an event, as mere movement also ends the wait.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return mouse.wheel_notches != 0 || SDL_WaitEventTimeout(nullptr, milliseconds);
    SDL_Delay(milliseconds);
    return false;
}

void CaptureMouse(bool capture) {
    if (capture == mouse.captured) return;
    mouse.captured = capture;
    // Movement gathered in one mode must not count in the other, where it would show as a jump.
    mouse.motion = {};
    if (SDL_WasInit(SDL_INIT_VIDEO) && !IsOffscreen()) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
}

bool IsMouseCaptured() { return mouse.captured; }

void ShowPointer(bool show) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Gives the movement added up since the last call and starts again from zero, so none of it is
// counted twice. Movements of 3 and -1 between two calls come out as 2.
Point TakeMouseMotion() {
    const Point motion = mouse.motion;
    mouse.motion = {};
    return motion;
}

// The place in the window that the last movement event gave. Taking the motion does not change it.
Point PointerPosition() { return mouse.position; }

}  // namespace platform
