// The players' skins, with shirt and trousers in the colours that each has chosen.
#pragma once

struct entity_t;

// Reserves their textures.
void R_InitPlayerSkins();

// The texture of a player whose model is an MDL, made anew if the model, the skin or the colours have changed. 0 for
// an entity that shows its plain skin.
int R_PlayerSkin(const entity_t& entity);
