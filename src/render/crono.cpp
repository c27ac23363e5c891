// The "crono" timer.
#include "render/crono.h"

#include "core/cmd.h"
#include "core/cvar.h"
#include "scene/client_state.h"

namespace {

// Runs cronocmd once cl.time has passed cronotime, then moves cronotime on by cronostep and takes
// one from the runs left.
constexpr float kForEver = -1;

cvar_t crono{"crono", "0", CvarFlag::Archive};  // the runs that are left
cvar_t cronostep{"cronostep", "0.1", CvarFlag::Archive};
cvar_t cronocmd{"cronocmd", "0", CvarFlag::Archive};
cvar_t cronotime{"cronotime", "0", CvarFlag::Archive};

}  // namespace

void R_InitCronoCvars() { Cvar_RegisterVariables({&crono, &cronostep, &cronocmd, &cronotime}); }

void R_RunCrono() {
    if (cl.paused || !crono.on() || cronotime.value >= cl.time) return;
    Cbuf_AddLine(cronocmd.string);
    Cvar_SetValue(cronotime, static_cast<float>(cl.time + cronostep.value));
    // From 3 the count goes 2, 1, 0, while -1 is left alone and so never runs out.
    if (crono.value != kForEver) Cvar_SetValue(crono, crono.value - 1);
}
