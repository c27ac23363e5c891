// Grass: small animated models that stand on some corners of a surface, as temporary entities of the present view.
#pragma once

#include "render/world/surface.h"

struct ScriptGrass;

// With the game's own grass model.
void R_DrawSurfaceGrass(Surfaces surfaces, const BrushPlacement& placement);

void R_DrawScriptGrass(Surfaces surfaces, const ScriptGrass& grass, const BrushPlacement& placement);
