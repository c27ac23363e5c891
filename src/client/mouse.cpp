// The mouse, and the start-up and the move that it shares with the joystick.
#include "client/mouse.h"

#include <algorithm>
#include <utility>

#include "client/input.h"
#include "client/joystick.h"
#include "client/variables.h"
#include "client/view.h"
#include "core/args.h"
#include "core/cmd.h"
#include "core/console.h"
#include "scene/keys.h"
#include "video/vid.h"

namespace {

using platform::Point;

constexpr int kButtons = 3;

cvar_t m_filter{"m_filter", "0"};

struct {
    bool present = false;
    bool exclusive = false;  // "-dinput": its motion counts wherever the keys go.
    // The buttons as last passed to the keys, which can be fewer than those physically down.
    unsigned buttons = 0;
    Point previous_motion;
} mouse;

void StartMouse() {
    mouse.present = !COM_CheckParm("-nomouse");
    mouse.exclusive = mouse.present && COM_CheckParm("-dinput");
    if (mouse.exclusive) Con_Printf("DirectInput initialized\n");
}

// Takes the motion even when it then counts for nothing, so that what builds up while the keys go
// elsewhere cannot arrive in one jump later.
Point FilteredMotion() {
    Point motion = platform::TakeMouseMotion();
    if (key_dest != KeyDest::Game && !mouse.exclusive) motion = {};
    // The history keeps the unfiltered motion and is kept up with the filter off too. Motions of
    // 10 and then 4 give 7 with the filter and 4 without it.
    const Point previous = std::exchange(mouse.previous_motion, motion);
    return m_filter.on() ? Point{(motion.x + previous.x) / 2, (motion.y + previous.y) / 2} : motion;
}

// The product becomes a whole number before the move's own factors apply, so a motion of 1 at a
// sensitivity of 0.25 counts as nothing.
float Scaled(int motion) { return static_cast<float>(ToInt(static_cast<float>(motion) * sensitivity.value)); }

void MoveSideways(float amount, movecmd_t& move) {
    if (CL_TurningStrafes()) {
        // The signs differ on purpose: the same positive amount raises the sideways move but
        // lowers the yaw.
        move.sidemove += m_side.value * amount;
    } else {
        cl.viewangles[kYaw] -= m_yaw.value * amount;
    }
}

void MoveLengthways(float amount, movecmd_t& move) {
    // This happens even while strafing, when the branch below leaves the pitch alone.
    if (in_mlook.on()) V_StopPitchDrift();
    if (in_mlook.on() && !in_strafe.held) {
        cl.viewangles[kPitch] += m_pitch.value * amount;
        CL_ClampPitch();
    } else if (in_strafe.held && noclip_anglehack) {
        move.upmove -= m_forward.value * amount;
    } else {
        move.forwardmove -= m_forward.value * amount;
    }
}

void IN_MouseMove(movecmd_t& move) {
    // Motion is not taken here while the mouse is free, so it keeps adding up until IN_DropMotion
    // or the next captured move.
    if (!platform::IsMouseCaptured()) return;
    const Point motion = FilteredMotion();
    MoveSideways(Scaled(motion.x), move);
    MoveLengthways(Scaled(motion.y), move);
}

}  // namespace

void IN_Init() {
    Cvar_RegisterVariable(m_filter);
    Cmd_AddCommand("force_centerview", [] { cl.viewangles[kPitch] = 0; });
    StartMouse();
    IN_StartJoystick();
}

void IN_Shutdown() {
    VID_ReleaseMouse();
    platform::CloseJoystick();
}

void IN_Move(movecmd_t& move) {
    if (!vid.active || vid.minimized) return;
    IN_MouseMove(move);
    IN_JoyMove(move);
}

void IN_UpdateMouseCapture() {
    const bool capture = mouse.present && VID_WantsMouse(key_dest == KeyDest::Game);
    // The platform is called only when the state has to change, so this can run as often as
    // wanted.
    if (capture == platform::IsMouseCaptured()) return;
    platform::CaptureMouse(capture);
    platform::ShowPointer(!capture);
}

void IN_MouseButtons(unsigned buttons) {
    // A free mouse presses nothing but in the menus, which must see a button to bind it. It can always release one.
    const bool may_press = platform::IsMouseCaptured() || (mouse.present && key_dest == KeyDest::Menu);
    // Keeps only buttons that were already held. With the left one held (1), a report of left and
    // right (3) becomes 1, and a report of right alone (2) becomes 0, which releases the left.
    if (!may_press) buttons &= mouse.buttons;
    Key_PostChanges(std::exchange(mouse.buttons, buttons), buttons, kKeyMouse1, kButtons);
}

void IN_DropMotion() {
    platform::TakeMouseMotion();
    mouse.previous_motion = {};
}

void IN_ClearStates() {
    IN_DropMotion();
    // No key events are queued for this. A button that is still down counts as a new press at the
    // next report that may press.
    mouse.buttons = 0;
}

Point IN_PointerPosition() {
    const Rect window = VID_GetWindowSize();
    const Point position = platform::PointerPosition();
    // Multiplying first keeps the precision of whole numbers: 300 in a window 1280 wide is 150 on
    // a screen 640 wide, where dividing first would give 0. The lower bound of 1 avoids a division
    // by zero for a window without a size.
    return {position.x * vid.width / std::max(window.width, 1), position.y * vid.height / std::max(window.height, 1)};
}
