// One stage of a texture script at this moment, and 2D pictures drawn through scripts.
#pragma once

#include "core/texcoord.h"
#include "model/scripts.h"

struct pic_t;

// The texture of the stage's present animation frame, or that of its map.
int R_ScriptTexture(TextureScript& stage);

// How far the stage has scrolled, within one repeat.
TexCoord R_ScriptScroll(const TextureScript& stage);

// How far turbulence moves the texture coordinate `along`, at a point whose other coordinate is `across`.
float R_ScriptTurbulence(const TextureScript& stage, float along, float across);

// Draws each stage of the picture's script over the one before.
void R_DrawScriptPic(int x, int y, const pic_t& pic);
