// What every entity of a model gives off, by the model's name or by its script: particles, flares, light and footsteps.
#pragma once

struct entity_t;

// May move, turn and fade the entity. Nothing is given off in a mirror, or while the game is paused.
void R_DrawModelScriptEffects(entity_t& entity);

// Sets the entity's alpha by its distance from the eye, or marks it as faded out.
void R_FadeWithDistance(entity_t& entity);
