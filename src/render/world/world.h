// The world and the brush entities: which of their surfaces are seen, and the order in which those are drawn.
#pragma once

#include "render/world/surface.h"

struct entity_t;

// Draws the world and its sky, and lists the static entities that can be seen. Liquids and mirrors are held back.
void R_DrawWorld();

// The liquids that R_DrawWorld held back.
void R_DrawWaterSurfaces();

// The mirrors that it left as holes, nearest first. A reflected scene has none: it draws them like any wall.
Surfaces R_MirrorChain();

void R_DrawBrushModel(entity_t& entity);
