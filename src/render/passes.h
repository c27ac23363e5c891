// The passes of one scene, in their order.
#pragma once

#include "core/vec3.h"

// Draws the world and all that is in it from r_refdef's eye, under the present depth range, culling and fog. `flip`
// goes to R_SetupGL.
void R_RenderScene(Vec3 flip = Splat(1));
