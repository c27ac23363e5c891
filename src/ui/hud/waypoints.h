// The waypoint map: a coarse grid of floor points, linked where a walker could pass and shown as lines in the world.
#pragma once

#include "scene/trace.h"

// Straight down to the bottom of the world.
inline LineTrace TraceToFloor(Vec3 from) { return Chase_TraceLineEntities(from, {from.x, from.y, -4096}); }

// Finds the floor points anew, from this height, and forgets their links.
void WP_Fill(float probe_height);

// Tries one cell's links, and shows a tenth of all that are known.
void WP_DrawLinks();
