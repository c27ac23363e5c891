// Draws one entity, whatever its kind of model, and the weapon in front of the eye.
#pragma once

struct entity_t;

// An alpha or a scale that makes no sense becomes 1.
void R_ResetWildValues(entity_t& entity);

// Runs the effects of the entity's model and draws it. The entity must have a model.
void R_DrawEntity(entity_t& entity);

void R_DrawViewModel();
