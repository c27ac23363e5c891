// How a player's chosen colours replace the shirt and the trousers in pictures and skins.
#pragma once

#include <array>
#include <cstdint>

// For each palette index, the one that is shown instead.
using PaletteTranslation = std::array<uint8_t, 256>;

// `colors` is shirt x 16 + trousers, each the number of a range of the palette.
PaletteTranslation PlayerTranslation(int colors);
