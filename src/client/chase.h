// The third-person views: behind the player, from a fixed direction, or from the map's camera points.
#pragma once

#include "core/vec3.h"

void Chase_Init();

// Moves the frame's view from the player's eye to the camera that "chase_active" selects.
void Chase_Update();

// A full table takes no more.
void CL_AddCameraPoint(Vec3 origin);
void CL_ClearCameraPoints();
