// Draws entities whose models are sprites.
#pragma once

struct entity_t;

void R_DrawSpriteModel(const entity_t& entity);
