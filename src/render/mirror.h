// Mirrors. The real scene leaves a hole for each and keeps to the near half of the depth range; the reflected scenes
// are drawn in the far half, so they show in those holes and nowhere else.
#pragma once

#include "render/variables.h"

inline constexpr float kMirrorDepthSplit = 0.5f;

inline bool R_MirrorsAreOn() { return r_mirroralpha.value < 1; }

// Fills the holes of the scene that was just drawn, and puts its view back in force.
void R_DrawMirrors();
