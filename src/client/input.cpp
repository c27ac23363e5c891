// From held buttons to view angles and move messages.
#include "client/input.h"

#include <algorithm>
#include <utility>

#include "client/client.h"
#include "client/variables.h"
#include "client/view.h"
#include "client/weapons.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/host_state.h"
#include "core/text.h"
#include "net/net.h"

// Turns button commands into view angles and a move for the server. Key commands change
// keybutton_t records, CL_BaseMove reads them once a frame to turn cl.viewangles and work out
// speeds, and CL_SendMove packs the result with the action buttons and the waiting impulse.
// Reading a button uses up its press and release marks, so the order and number of reads matter.
// The impulse commands leave their number in in_impulse until a message takes it.
keybutton_t in_strafe, in_speed;

namespace {

// The first moves of a map may still carry what was held on the last one.
constexpr int kUnsentMoves = 2;
constexpr size_t kMaxMoveBytes = 128;
constexpr float kMaxRoll = 50;
// Fills a key slot when the press was typed, so a typed press takes up one of the two slots as a
// key would.
constexpr int kTypedAtConsole = -1;

constinit CvarHandle impaim("impaim");

keybutton_t in_up, in_down, in_left, in_right, in_forward, in_back, in_moveleft, in_moveright;
keybutton_t in_lookup, in_lookdown, in_klook, in_use;
keybutton_t in_attack, in_jump, in_button3, in_button4, in_button5, in_button6, in_button7, in_button8;

constexpr std::pair<keybutton_t*, MoveButton> kSentButtons[] = {
    {&in_attack, kButtonAttack}, {&in_jump, kButtonJump}, {&in_button3, kButton3}, {&in_button4, kButton4},
    {&in_button5, kButton5},     {&in_button6, kButton6}, {&in_button7, kButton7}, {&in_button8, kButton8},
};

int in_impulse = 0;      // waiting for the next move
// Outlives in_impulse, which is cleared when a move message takes it. Zero means that there is
// nothing to go back to.
int impulse_weapon = 0;  // the weapon last asked for
double last_move_time = 0;

std::optional<int> KeyArgument() {
    if (Cmd_Argv(1).empty()) return std::nullopt;
    return COM_TextToInt(Cmd_Argv(1));
}

// The button is a template argument because the command handlers are lambdas without captures;
// each button thus gets its own pair of handlers.
template <keybutton_t& kButton>
void AddButton(const std::string& name) {
    Cmd_AddCommand("+" + name, [] { KeyButton_Down(kButton, KeyArgument()); });
    Cmd_AddCommand("-" + name, [] { KeyButton_Up(kButton, KeyArgument()); });
}

std::optional<int> FirstUsableWeaponArgument() {
    for (int index = 1; index < Cmd_Argc(); ++index) {
        const int impulse = COM_TextToInt(Cmd_Argv(index));
        const auto weapon = std::ranges::find(kWeapons, impulse, &Weapon::impulse);
        if (weapon != std::end(kWeapons) && weapon->IsUsable()) return impulse;
    }
    return std::nullopt;
}

void CL_Impulse_f() {
    in_impulse = COM_TextToInt(Cmd_Argv(1));
    if (!cl_autoimpulse.on()) return;
    // With several numbers, the first that names a usable weapon wins. If 7 is not usable and 5
    // is, "impulse 7 5" asks for 5; if neither is, the first number, 7, stands.
    if (Cmd_Argc() > 2) in_impulse = FirstUsableWeaponArgument().value_or(in_impulse);
    impulse_weapon = in_impulse <= kLastWeaponImpulse ? in_impulse : 0;
}

float Balance(keybutton_t& positive, keybutton_t& negative) { return CL_KeyState(positive) - CL_KeyState(negative); }

void CL_AdjustAngles() {
    const float seconds = static_cast<float>(host_frametime) * (in_speed.held ? cl_anglespeedkey.value : 1);
    Vec3& angles = cl.viewangles;
    if (!in_strafe.held)
        angles[kYaw] = AngleWrap360(angles[kYaw] + seconds * cl_yawspeed.value * Balance(in_left, in_right));

    // Kept in variables because a second read would differ: a key pressed in this frame gives 0.5
    // first and 1 after that, as the first read clears the mark.
    const float up = CL_KeyState(in_lookup);
    const float down = CL_KeyState(in_lookdown);
    const float keyboard_look = in_klook.held ? Balance(in_back, in_forward) : 0;
    // Pitch grows downwards, so looking down adds and looking up subtracts.
    angles[kPitch] += seconds * cl_pitchspeed.value * (down - up + keyboard_look);
    if (in_klook.held || up != 0 || down != 0) V_StopPitchDrift();

    CL_ClampPitch();
    angles[kRoll] = std::clamp(angles[kRoll], -kMaxRoll, kMaxRoll);
}

int TakeButtonBits() {
    int bits = 0;
    for (const auto& [button, bit] : kSentButtons) {
        // A tap that began and ended between two moves is no longer held, but its pressed mark
        // still sets the bit once.
        if (button->held || button->pressed) bits |= bit;
        button->pressed = false;
    }
    return bits;
}

// Writes 25 bytes at most: 1 for the command, 4 for the time, 12 for angles sent as floats, 6 for
// speeds, and 1 each for buttons and impulse. Building it clears the pressed marks and the
// impulse.
sizebuf_t BuildMoveMessage(const movecmd_t& move) {
    sizebuf_t message{.maxsize = kMaxMoveBytes};
    SZ_WriteByte(message, clc_move);
    SZ_WriteFloat(message, static_cast<float>(cl.mtime[0]));
    const auto write_angle = impaim.on() ? SZ_WriteFloat : SZ_WriteAngle;
    for (int axis = 0; axis < 3; ++axis) write_angle(message, cl.viewangles[axis]);
    // Each speed has to fit a short; 40000 is sent as 32767 and does not wrap round to a negative
    // speed.
    for (const float speed : {move.forwardmove, move.sidemove, move.upmove})
        SZ_WriteShort(message, std::clamp(ToInt(speed), INT16_MIN, INT16_MAX));
    SZ_WriteByte(message, TakeButtonBits());
    SZ_WriteByte(message, std::exchange(in_impulse, 0));
    return message;
}

}  // namespace

void KeyButton_Down(keybutton_t& button, std::optional<int> key) {
    const int number = key.value_or(kTypedAtConsole);
    // A key that already holds the button, as when it repeats, changes nothing and sets no new
    // pressed mark.
    if (button.keys[0] == number || button.keys[1] == number) return;
    if (button.keys[0] && button.keys[1]) {
        Con_Printf("Three keys down for a button!\n");
        return;
    }
    button.keys[button.keys[0] ? 1 : 0] = number;
    if (!button.held) button.held = button.pressed = true;
}

void KeyButton_Up(keybutton_t& button, std::optional<int> key) {
    if (!key) {
        button = {.released = true};
        return;
    }
    const auto slot = std::ranges::find(button.keys, key);
    // A release from a key that holds no slot is ignored, such as that of a third key which was
    // turned away.
    if (slot == button.keys.end()) return;
    slot->reset();
    // The other key still holds the button, so this is not yet a release.
    if (button.keys[0] || button.keys[1]) return;
    button.held = false;
    button.released = true;
}

float CL_KeyState(keybutton_t& button) {
    const bool pressed = std::exchange(button.pressed, false);
    const bool released = std::exchange(button.released, false);
    // Both marks in one frame: held at the end means let go and pressed again, 0.75; not held
    // means a tap, 0.25. A press alone gives 0.5, and a button held throughout gives 1.
    if (pressed && released) return button.held ? 0.75f : 0.25f;
    if (released || !button.held) return 0;
    return pressed ? 0.5f : 1;
}

void CL_InitInput() {
    AddButton<in_up>("moveup");
    AddButton<in_down>("movedown");
    AddButton<in_left>("left");
    AddButton<in_right>("right");
    AddButton<in_forward>("forward");
    AddButton<in_back>("back");
    AddButton<in_lookup>("lookup");
    AddButton<in_lookdown>("lookdown");
    AddButton<in_strafe>("strafe");
    AddButton<in_moveleft>("moveleft");
    AddButton<in_moveright>("moveright");
    AddButton<in_speed>("speed");
    AddButton<in_attack>("attack");
    AddButton<in_jump>("jump");
    AddButton<in_use>("use");
    AddButton<in_button3>("button3");
    AddButton<in_button4>("button4");
    AddButton<in_button5>("button5");
    AddButton<in_button6>("button6");
    AddButton<in_button7>("button7");
    AddButton<in_button8>("button8");
    AddButton<in_klook>("klook");
    // Mouse look is the variable "in_mlook"; its button is accepted so that bindings to it do no harm.
    Cmd_AddCommands({{"+mlook", [] {}}, {"-mlook", [] {}}, {"impulse", CL_Impulse_f}, {"i", CL_Impulse_f}});
}

bool CL_TurningStrafes() { return in_strafe.held || (lookstrafe.on() && in_mlook.on()); }

void CL_ClampPitch() {
    float& pitch = cl.viewangles[kPitch];
    // With cl_viewangles_up at 70 and cl_viewangles_down at 80, pitch stays between -70 and 80.
    pitch = std::max(-cl_viewangles_up.value, std::min(cl_viewangles_down.value, pitch));
}

movecmd_t CL_BaseMove() {
    // Comes first, and shares the keys out with the code below. Left and right are read there for
    // turning or here for strafing, and forward and back there under klook or here for walking, so
    // no mark is read twice in a frame.
    CL_AdjustAngles();

    movecmd_t move;
    move.sidemove = cl_sidespeed.value * Balance(in_moveright, in_moveleft);
    if (in_strafe.held) move.sidemove += cl_sidespeed.value * Balance(in_right, in_left);
    move.upmove = cl_upspeed.value * Balance(in_up, in_down);
    if (!in_klook.held)
        move.forwardmove = cl_forwardspeed.value * CL_KeyState(in_forward) - cl_backspeed.value * CL_KeyState(in_back);

    const float haste = in_speed.held ? cl_movespeedkey.value : 1;
    return {move.forwardmove * haste, move.sidemove * haste, move.upmove * haste};
}

void CL_SendMove(const movecmd_t& move) {
    cl.cmd = move;
    // A shared server gains nothing from more than one move a tick.
    if (cl.maxclients > 1 && realtime - last_move_time < sys_ticrate.value) return;
    last_move_time = realtime;

    const sizebuf_t message = BuildMoveMessage(move);
    // The message is built before this test on purpose of its side effects: taps and impulses from
    // demo playback and from the first two moves are used up, not saved for later.
    if (cls.demoplayback || ++cl.movemessages <= kUnsentMoves) return;
    if (!NET_SendUnreliableMessage(cls.netcon, message)) {
        Con_Printf("CL_SendMove: lost server connection\n");
        CL_Disconnect();
    }
}

void CL_RestoreChosenWeapon() {
    // Only queues the impulse; it goes out with the next move message.
    if (cl_autoswitch.on() && impulse_weapon != 0) in_impulse = impulse_weapon;
}
