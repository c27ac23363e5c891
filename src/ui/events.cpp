// Dispatch of the window's events.
#include "ui/events.h"

#include "client/mouse.h"
#include "core/console.h"
#include "core/error.h"
#include "platform/input.h"
#include "platform/window.h"
#include "sound/sound.h"
#include "ui/keys.h"
#include "video/vid.h"

namespace {

// A key's release goes to the window that has the focus then, so all are taken as released when that changes.
void LetGoOfEverything() {
    // Keys and the input layer keep separate states, so both are cleared.
    Key_ClearStates();
    IN_ClearStates();
}

void Activate(bool active, bool minimized) {
    // Blocking nests, so only a real change of state may count. A second activation in a row would
    // otherwise unblock once too often.
    if (active && !vid.active) S_UnblockSound();
    if (!active && vid.active) S_BlockSound();
    VID_ActivateApp(active, minimized);
    IN_UpdateMouseCapture();
    LetGoOfEverything();
}

void ConfirmExit() {
    // The player needs the pointer to answer the question.
    VID_ReleaseMouse();
    if (platform::AskYesNo("Confirm Exit", "Are you sure you want to quit?")) Sys_Quit();
    // Keys let go while the question was open may not have been reported here.
    LetGoOfEverything();
}

void VID_WindowProc(const platform::Event& event) {
    using enum platform::Event::Type;
    switch (event.type) {
        case Key:
            // The key is posted even without a translation; the message only helps to find it.
            if (event.key == kKeyNone) Con_DevPrintf("key 0x%02x has no translation\n", event.scancode);
            Key_PostEvent(event.key, event.down);
            break;
        case Wheel:
            // A wheel step has no release of its own, so one is posted right behind the press.
            Key_PostEvent(event.key, true);
            Key_PostEvent(event.key, false);
            break;
        case MouseButtons: IN_MouseButtons(event.buttons); break;
        case Activation: Activate(event.active, event.minimized); break;
        case Close: ConfirmExit(); break;
        case Quit: Sys_Quit();
    }
}

}  // namespace

// Keys already queued come first, and only then is one more window event taken. An event can queue
// two keys, as the wheel does, and the second then waits for the next call. None means that both
// sources are empty.
std::optional<KeyEvent> Sys_NextKeyEvent() {
    while (true) {
        if (const std::optional<KeyEvent> key = Key_NextEvent()) return key;
        const std::optional<platform::Event> event = platform::PollEvent();
        if (!event) return std::nullopt;
        vid.skip_update = false;
        VID_WindowProc(*event);
    }
}

void Sys_PumpMessages() {
    while (const std::optional<KeyEvent> event = Sys_NextKeyEvent()) Key_Event(event->key, event->down);
}
