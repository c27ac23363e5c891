// The frame's clocks and the host's variables. The host keeps them; every layer may read them.
#pragma once

#include "core/cvar.h"

extern double realtime;        // Seconds since the start, unscaled.
extern double host_frametime;  // The simulated length of this frame.
extern double host_time;       // The sum of those, from 1.
extern int host_framecount;
extern bool host_initialized;

extern cvar_t show_fps, max_fps, host_framerate, host_delayer, slowmo, host_speeds, sys_ticrate, serverprofile;
extern cvar_t fraglimit, timelimit, teamplay, samelevel, noexit, skill, mod_turbo, deathmatch, coop, pausable;
extern cvar_t developer, debug_textures_open, debug_textures_fail, temp1, temp2;

void Host_RegisterVariables();
