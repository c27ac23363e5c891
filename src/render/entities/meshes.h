// Draws entities whose models are animated meshes.
#pragma once

struct entity_t;

// An MDL or an MD2: lit and blended between its poses, with its halo and its shadow.
void R_DrawAliasModel(entity_t& entity);

// Unlit, and frame by frame.
void R_DrawMd3Model(entity_t& entity);
