// The console variables that several parts of the client, or the layers above it, read.
#pragma once

#include "core/cvar.h"

extern cvar_t cl_name, cl_color;

// Keyboard movement.
extern cvar_t cl_upspeed, cl_forwardspeed, cl_backspeed, cl_sidespeed, cl_movespeedkey;
extern cvar_t cl_yawspeed, cl_pitchspeed, cl_anglespeedkey, cl_viewangles_up, cl_viewangles_down;
extern cvar_t cl_autoswitch, cl_autoimpulse;

// Mouse and joystick.
extern cvar_t in_mlook, lookspring, lookstrafe, sensitivity, m_pitch, m_yaw, m_forward, m_side;

extern cvar_t cl_shownet, cl_nolerp, cl_fxprog, timedemo_profile, mod_predator, mod_showspeed;
extern cvar_t sv_triggers, cl_triggers, cl_parsesay, cl_loadlocs, cl_locfiles;

void CL_RegisterVariables();
