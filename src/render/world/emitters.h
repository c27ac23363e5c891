// The particles that surfaces give off at their corners in each frame in which they are seen. Nothing is given off
// while the game is paused, or for a mirror's view.
#pragma once

#include "render/world/surface.h"

// Rain, snow, meteors, shafts of light and lightning, from a sky surface.
void R_EmitWeather(const bspsurface_t& surface, const BrushPlacement& placement);

// Flames, sparkles, fog and bubbles, by the kind of liquid.
void R_EmitLiquidParticles(const bspsurface_t& surface, const BrushPlacement& placement);

// Whether a liquid's surface is there only for its particles.
bool R_IsInvisibleLiquid(const bsptexture_t& texture);

void R_SurfaceMist(Surfaces surfaces, const BrushPlacement& placement);

// Lets the lava of a new map start its share of lasting fires.
void R_ResetHellFires();
