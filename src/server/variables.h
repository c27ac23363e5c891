// The console variables that the server reads.
#pragma once

#include "core/cvar.h"

extern cvar_t sv_maxvelocity, sv_gravity, sv_friction, edgefriction, sv_stopspeed, sv_maxspeed, sv_accelerate;
extern cvar_t sv_idealpitchscale, sv_aim, sv_nostep, mod_smartroute, sp_nofarsound, impaim, sv_stepheight, sv_jumpstep;

// Also registers the map's sky and weather settings, which the client's layers read by name.
void SV_RegisterVariables();
