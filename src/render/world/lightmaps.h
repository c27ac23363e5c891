// Lightmaps: packed into square blocks when a map is loaded, and lit again when a style or a dynamic light changes.
#pragma once

#include "render/world/surface.h"

// Gives every lit surface of the client's brush models its lightmap and its polygon.
void GL_BuildLightmaps();

// Brings the lightmap of a surface that is about to be drawn up to date.
void R_RenderDynamicLightmaps(bspsurface_t& surface, const BrushPlacement& placement);

// Sends the rows that have changed to their textures.
void R_UploadLightmaps();

int R_LightmapTexture(const bspsurface_t& surface);
