// The visible entities of a scene: put in order once, and drawn from the farthest to the nearest.
#pragma once

#include "effects/particles.h"

// Lists the player's own entity, unless it is listed already.
void R_ListPlayerEntity();

// Follows the world, whose leaves add their static entities and whose surfaces their grass.
void R_PrepareEntities();

// Draws the entities on one side of the water's surface.
void R_DrawEntitiesOnList(ParticlePass pass);
