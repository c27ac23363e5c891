// Passes that multiply a second picture into surfaces that have been drawn. Each does nothing without its texture.
#pragma once

#include "render/world/surface.h"

// The ripples of light under water, and a still pattern like them.
void R_DrawCaustics(Surfaces surfaces);
void R_DrawGeoCaustics(Surfaces surfaces);

// A fine grain that repeats `scale` times in each repeat of the surface's texture.
void R_DrawDetail(Surfaces surfaces, int texture, int scale);
void R_DrawScriptDetail(Surfaces surfaces, int texture, int scale);

// Pictures that stay with the eye, like reflections in a polish. The first needs "gl_envmap".
void R_DrawEnvMap(Surfaces surfaces);
void R_DrawSheen(Surfaces surfaces);
