// Liquids and teleporters: surfaces without lightmaps whose textures swirl.
#pragma once

#include "render/world/surface.h"

// 8 times the sine of an angle in radians, from a table of 256.
float R_Turbulence(double angle);

// Draws the surfaces from the last to the first, and lets them give off their particles.
void R_DrawLiquids(Surfaces surfaces, const BrushPlacement& placement);
