// The joystick's set-up, axes and buttons.
#include "client/joystick.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/input.h"
#include "client/variables.h"
#include "client/view.h"
#include "core/args.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/host_state.h"
#include "platform/input.h"
#include "scene/keys.h"
#include "video/vid.h"

namespace {

using platform::kJoystickAxes;

constexpr int kAxisU = 4;
constexpr int kNamedButtons = 4;  // JOY1 to JOY4. Each later button is the AUX key of its own number.
constexpr int kButtons = kKeyAux32 - kKeyAux1 + 1;
constexpr int kHatDirections = 4;
constexpr float kRelativeDegrees = 180;  // a frame, at full deflection

cvar_t in_joystick{"joystick", "0", CvarFlag::Archive};
cvar_t joy_name{"joyname", "joystick"};
cvar_t joy_advanced{"joyadvanced", "0"};
cvar_t joy_axis_codes[kJoystickAxes] = {{"joyadvaxisx", "0"}, {"joyadvaxisy", "0"}, {"joyadvaxisz", "0"},
                                        {"joyadvaxisr", "0"}, {"joyadvaxisu", "0"}, {"joyadvaxisv", "0"}};
cvar_t joy_offset_u{"joywwhack1", "0.0"};
cvar_t joy_curved_turn{"joywwhack2", "0.0"};

// How a deflection, from -1 to 1, becomes one kind of movement.
struct Response {
    cvar_t threshold;
    cvar_t sensitivity;

    // The dead zone is cut off and not scaled away: at a threshold of 0.15, a deflection of 0.1
    // gives nothing and 0.2 counts as the whole 0.2.
    bool Moves(float deflection) const { return std::abs(deflection) > threshold.value; }
    float operator()(float deflection) const { return Moves(deflection) ? deflection * sensitivity.value : 0; }
};

Response forward_response{{"joyforwardthreshold", "0.15"}, {"joyforwardsensitivity", "-1.0"}};
Response side_response{{"joysidethreshold", "0.15"}, {"joysidesensitivity", "-1.0"}};
Response pitch_response{{"joypitchthreshold", "0.15"}, {"joypitchsensitivity", "1.0"}};
Response yaw_response{{"joyyawthreshold", "0.15"}, {"joyyawsensitivity", "-1.0"}};

// The values are those of the "joyadvaxis" variables.
enum class AxisUse { None, Forward, Look, Side, Turn };

struct Axis {
    AxisUse use = AxisUse::None;
    bool relative = false;  // It reports how far it went, like a wheel, and not where it stands.
};

struct {
    bool available = false;
    // Set by the first Joy_AdvancedUpdate_f, whether typed or run by IN_JoyMove, so that the
    // set-up is not repeated each frame.
    bool axes_assigned = false;
    std::array<Axis, kJoystickAxes> axes;
    std::uint32_t buttons = 0;
    unsigned hat = 0;
} joy;

// The low four bits give the use and the next bit marks a relative axis: 20 is 16 + 4, a relative
// Turn. A use above 4 matches no case in Steer and moves nothing.
Axis DecodeAxis(int code) {
    constexpr int kUseMask = 15;
    constexpr int kRelativeBit = 16;
    return {static_cast<AxisUse>(code & kUseMask), (code & kRelativeBit) != 0};
}

void Joy_AdvancedUpdate_f() {
    joy.axes_assigned = true;
    // The simple set-up: the first axis turns, the second goes forward, and the rest do nothing.
    // It stands unless joyadvanced is on.
    joy.axes = {Axis{AxisUse::Turn}, Axis{AxisUse::Forward}};
    if (!joy_advanced.on()) return;
    if (joy_name.string != "joystick") Con_Printf("\n%s configured\n\n", joy_name.string.c_str());
    // The axis variables are read here and not while moving, so a changed value counts only after
    // joyadvancedupdate.
    for (int i = 0; i < kJoystickAxes; ++i) joy.axes[i] = DecodeAxis(joy_axis_codes[i].integer());
}

void RegisterVariables() {
    Cvar_RegisterVariables({&in_joystick, &joy_name, &joy_advanced, &joy_offset_u, &joy_curved_turn});
    for (cvar_t& code : joy_axis_codes) Cvar_RegisterVariable(code);
    for (Response* response : {&forward_response, &side_response, &pitch_response, &yaw_response}) {
        Cvar_RegisterVariables({&response->threshold, &response->sensitivity});
    }
}

// The number in brackets stands for the system's error, of which there is none to be had.
const char* Describe(platform::JoystickStatus status) {
    using enum platform::JoystickStatus;
    switch (status) {
        case NoDriver: return "joystick not found -- driver not present";
        case NoDevice: return "joystick not found -- no valid joysticks (0)";
        case NoCapabilities: return "joystick not found -- invalid joystick capabilities (0)";
        case Ready: break;
    }
    return "joystick detected";
}

std::optional<platform::JoystickState> Read() {
    // Gives nothing while the joystick is off or the video is not active, which IN_JoyButtons
    // treats as no button down.
    return joy.available && in_joystick.on() && vid.active ? platform::ReadJoystick() : std::nullopt;
}

float Deflection(int index, int position) {
    auto value = static_cast<float>(position - platform::kJoystickCentre);
    // Added before the curve below, so a U axis used for turning has the shifted value bent.
    if (index == kAxisU && joy_offset_u.on()) value += 100;
    if (joy.axes[index].use == AxisUse::Turn && joy_curved_turn.on()) {
        // Flattens small deflections and caps large ones: 800 becomes 300, 8000 about 5986, and
        // from about 15400 on the result stays at 14000. The power needs a positive base, so the
        // sign is put back afterwards.
        value = std::copysign(std::min(300 * std::pow(std::abs(value) / 800, 1.3f), 14000.0f), value);
    }
    return value / platform::kJoystickCentre;
}

float Speed() { return in_speed.held ? cl_movespeedkey.value : 1; }

// How far a full deflection turns the view in this frame.
float Degrees(bool relative, const cvar_t& per_second) {
    // A relative axis turns by the same amount whatever the frame time. Otherwise a frame of 0.02
    // seconds at 150 degrees a second gives 3 degrees.
    return Speed() * (relative ? kRelativeDegrees : static_cast<float>(host_frametime) * per_second.value);
}

void Look(float deflection, bool relative) {
    cl.viewangles[kPitch] += pitch_response(deflection) * Degrees(relative, cl_pitchspeed);
    // With lookspring on, a stick inside its dead zone does not stop the drift, so the view may
    // return to level.
    if (pitch_response.Moves(deflection) || !lookspring.on()) V_StopPitchDrift();
}

void Steer(Axis axis, float deflection, movecmd_t& move) {
    const float sideways = side_response(deflection) * Speed() * cl_sidespeed.value;
    switch (axis.use) {
        case AxisUse::Forward:
            // Without the advanced set-up, the forward axis looks up and down while mouse look is
            // on, and a negative m_pitch turns its direction round.
            if (!joy_advanced.on() && in_mlook.on()) return Look(m_pitch.value < 0 ? -deflection : deflection, false);
            move.forwardmove += forward_response(deflection) * Speed() * cl_forwardspeed.value;
            break;
        case AxisUse::Look:
            if (in_mlook.on()) Look(deflection, axis.relative);
            break;
        case AxisUse::Side: move.sidemove += sideways; break;
        case AxisUse::Turn:
            if (CL_TurningStrafes()) {
                // Subtracts where the Side use adds. With the default sensitivity of -1, a
                // deflection of 0.5 at a cl_sidespeed of 350 makes sideways -175, and so adds 175
                // to the move.
                move.sidemove -= sideways;
            } else {
                cl.viewangles[kYaw] += yaw_response(deflection) * Degrees(axis.relative, cl_yawspeed);
            }
            break;
        case AxisUse::None: break;
    }
}

}  // namespace

void IN_StartJoystick() {
    RegisterVariables();
    Cmd_AddCommand("joyadvancedupdate", Joy_AdvancedUpdate_f);
    // Tested after the registration, so the variables and the command exist even when the joystick
    // is refused.
    if (COM_CheckParm("-nojoy")) return;
    const platform::JoystickStatus status = platform::OpenJoystick();
    joy.available = status == platform::JoystickStatus::Ready;
    Con_Printf("\n%s\n\n", Describe(status));
}

void IN_JoyMove(movecmd_t& move) {
    if (!joy.available || !in_joystick.on()) return;
    // Not at start-up, since the player's settings have yet to run then.
    if (!joy.axes_assigned) Joy_AdvancedUpdate_f();
    const std::optional<platform::JoystickState> state = platform::ReadJoystick();
    if (!state) return;
    for (int i = 0; i < kJoystickAxes; ++i) Steer(joy.axes[i], Deflection(i, state->axes[i]), move);
    // Look adds to the pitch without a limit, so the clamp waits until all axes have been applied.
    CL_ClampPitch();
}

void IN_JoyButtons() {
    // A joystick that is switched off or unplugged lets go of everything.
    const platform::JoystickState state = Read().value_or(platform::JoystickState{});
    const std::uint32_t before = std::exchange(joy.buttons, state.buttons);
    Key_PostChanges(before, state.buttons, kKeyJoy1, kNamedButtons);
    // Bit 4, the fifth button, becomes AUX5. The shift drops the four buttons posted above, and
    // the key number moves up by the same four.
    Key_PostChanges(before >> kNamedButtons, state.buttons >> kNamedButtons, kKeyAux1 + kNamedButtons,
                    kButtons - kNamedButtons);
    // The new value comes from the local state and not from joy.hat, so the order in which the
    // arguments are evaluated does not matter.
    Key_PostChanges(std::exchange(joy.hat, state.hat), state.hat, kKeyAux29, kHatDirections);
}
