// The sky: two scrolling layers or a box of six pictures.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "render/world/surface.h"

// In the order of the faces' textures.
inline constexpr std::array<const char*, 6> kSkyBoxSuffixes = {"rt", "bk", "lf", "ft", "up", "dn"};
using SkyBoxFaces = std::array<int, kSkyBoxSuffixes.size()>;

// Builds the two layers from a 256 x 128 picture with 1 or 4 bytes a pixel.
void R_InitSky(ByteSpan pixels, int bytes_per_pixel);

// An empty name brings the layers back.
void R_LoadSkyBox(std::string_view name);

// Empty when there is no skybox.
const std::string& R_SkyBoxName();

// Replaces the pictures of the skybox, for an animated one.
void R_SetSkyBoxFaces(const SkyBoxFaces& faces);

// "loadsky"
void R_LoadSky_f();

// Fills whatever is still empty. Nothing without a skybox.
void R_DrawSkyBox();

// Draws the layers on sky surfaces, unless there is a skybox, and lets their weather fall.
void R_DrawSkyChain(Surfaces surfaces, const BrushPlacement& placement);
