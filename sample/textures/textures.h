// The textures as the maps refer to them.
#pragma once

#include <vector>

#include "kit/archive.h"

namespace sample {

// Names and sizes only. The engine finds the pixels in true colour under textures/, at twice the resolution.
std::vector<kit::Texture> SharedTextures();

// The same for the second map's own textures, whose pixels are in this WAD.
std::vector<kit::Texture> HighlandTextures();
inline constexpr char kHighlandWad[] = "highland.wad";

}  // namespace sample
