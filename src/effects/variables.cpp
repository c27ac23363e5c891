// The console variables of the effects.
#include "effects/variables.h"

// Defines the switches of the effects, and reads gravity and wind through handles that find their
// variables by name.
cvar_t extra_fx{"extra_fx", "1", CvarFlag::Archive};
cvar_t gl_xrayblast{"gl_xrayblast", "1"};
cvar_t gl_particledumb{"gl_particledumb", "1", CvarFlag::Archive};
cvar_t r_bobbing{"r_bobbing", "1", CvarFlag::Archive};
cvar_t r_staticfx{"r_staticfx", "1"};
cvar_t gl_particle_limiter{"gl_particle_limiter", "5"};

namespace {

CvarHandle gravity{"sv_gravity"};
CvarHandle wind_x{"r_autowindx"};
CvarHandle wind_y{"r_autowindy"};
CvarHandle wind_z{"r_autowindz"};

}  // namespace

// TPart_Update asks once for each update and hands the result to all particles, so they share one
// pull.
float EffectGravity() { return gravity.value(); }

Vec3 EffectWind() { return {wind_x.value(), wind_y.value(), wind_z.value()}; }
