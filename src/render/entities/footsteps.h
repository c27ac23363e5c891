// Footsteps that follow from a walker's animation alone.
#pragma once

struct entity_t;

// Sounds one step when the entity has reached a frame in which a foot comes down, and there is ground under it.
void R_PlayFootsteps(entity_t& entity);
