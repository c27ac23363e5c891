// The client's three optional programs: "fx.dat" for effects, "clhud.dat" for stats and "conproc.dat" for the rest.
// A call does nothing when its program, or its function, is missing.
#pragma once

#include <string_view>

#include "core/vec3.h"

// Also fills the slot of the builtin that adds console commands.
void CL_LoadPrograms();

void CL_RunNewMapProgram();
void CL_StatUpdate(int stat);

// The others run only under "cl_fxprog".
void CL_RunPrecacheProgram();
void CL_RunFrameProgram();

// Where a temporary entity is: its point, or the two ends of its box or line.
struct EffectPlace {
    Vec3 first;
    Vec3 second;
};

// Returns whether the function ran.
bool CL_RunEffectProgram(std::string_view function, const EffectPlace& place);
