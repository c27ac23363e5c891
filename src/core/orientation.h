// Angles that the server and the client derive from directions and speeds, and must derive alike.
#pragma once

#include "core/cvar.h"
#include "core/vec3.h"

// In whole degrees from 0 to 359. Pitch counts upward, as it does for models; a vertical direction has yaw 0.
float VectorToYaw(Vec3 direction);
Vec3 VectorToAngles(Vec3 direction);

// Registered by V_Init.
extern cvar_t cl_rollspeed, cl_rollangle;

// How far a player who faces along `angles` leans into a sideways movement, in degrees.
float V_CalcRoll(Vec3 angles, Vec3 velocity);

// Each angle turns the shorter way round.
Vec3 LerpAngles(Vec3 from, Vec3 to, float fraction);
