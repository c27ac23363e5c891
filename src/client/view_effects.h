// The parts that the view set-up is made of, each with its own state and variables.
#pragma once

#include "core/vec3.h"

void V_InitPitchDrift();
void V_DriftPitch();

void V_InitFlashes();

// What the last wound adds to the view angles in this frame. It fades with each call.
Vec3 V_TakeDamageKick();
