// The console variables that the effects read and no lower layer does.
#pragma once

#include "core/cvar.h"

// The renderer registers these.
extern cvar_t extra_fx, gl_xrayblast, gl_particledumb, r_bobbing, r_staticfx;

// Part_Init registers this one.
extern cvar_t gl_particle_limiter;

// The server's "sv_gravity", and its "r_autowind" as one vector: a displacement for each frame, however long.
float EffectGravity();
Vec3 EffectWind();
