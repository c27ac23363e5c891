// Light that is added to the picture: flares, and the halos round glowing models.
#pragma once

struct entity_t;

void R_DrawFlares();

// Frees all but the persistent ones. Once a frame, whether they were drawn or not; those that are added later in the
// frame are drawn in the next.
void R_ExpireFlares();

// Nothing for a model without a glow radius, or when the eye is within it.
void R_DrawGlowHalo(const entity_t& entity);
