// The drift of the pitch back to the slope of the floor, for players who look around by keyboard.
#include "client/variables.h"
#include "client/view.h"
#include "client/view_effects.h"
#include "core/cmd.h"
#include "core/host_state.h"
#include "scene/client_state.h"

namespace {

cvar_t v_centermove{"v_centermove", "0.15"};
cvar_t v_centerspeed{"v_centerspeed", "500"};

// A player who runs for a moment without looking up or down wants to see ahead again.
void StartAfterRunning(float seconds) {
    const bool running = std::abs(cl.cmd.forwardmove) >= cl_forwardspeed.value;
    cl.driftmove = running ? cl.driftmove + seconds : 0;
    if (cl.driftmove > v_centermove.value) V_StartPitchDrift();
}

void MoveTowardIdeal(float seconds) {
    float& pitch = cl.viewangles[kPitch];
    const float distance = cl.idealpitch - pitch;
    const float move = seconds * cl.pitchvel;
    if (distance == 0 || move > std::abs(distance)) {
        pitch = cl.idealpitch;
        cl.pitchvel = 0;
        return;
    }
    pitch += distance > 0 ? move : -move;
    cl.pitchvel += seconds * v_centerspeed.value;
}

}  // namespace

void V_InitPitchDrift() {
    Cvar_RegisterVariables({&v_centermove, &v_centerspeed});
    Cmd_AddCommand("centerview", V_StartPitchDrift);
}

void V_StartPitchDrift() {
    if (cl.laststop == cl.time) return;  // Something held the pitch in this very frame.
    if (!cl.nodrift && cl.pitchvel != 0) return;
    cl.pitchvel = v_centerspeed.value;
    cl.nodrift = false;
    cl.driftmove = 0;
}

void V_StopPitchDrift() {
    cl.laststop = cl.time;
    cl.nodrift = true;
    cl.pitchvel = 0;
}

void V_DriftPitch() {
    const auto seconds = static_cast<float>(host_frametime);
    if (noclip_anglehack || !cl.onground || cls.demoplayback) {
        cl.driftmove = 0;
        cl.pitchvel = 0;
    } else if (cl.nodrift) {
        StartAfterRunning(seconds);
    } else {
        MoveTowardIdeal(seconds);
    }
}
