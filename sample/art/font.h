// The game's 8 x 8 font, for the console and for lettering other pictures.
#pragma once

#include <string_view>

#include "kit/image.h"
#include "kit/palette.h"

namespace sample {

inline constexpr int kGlyphSize = 8;

// Whether a pixel of a printable character's cell belongs to its shape.
bool GlyphHasInk(int c, int x, int y);

// Writes shaded letters with a shadow, in cells of 8 x `scale` pixels. What falls outside the picture is left out.
void WriteText(kit::IndexedImage& picture, int x, int y, std::string_view text, kit::Ramp ramp, int scale = 1);

// All 256 glyphs on a background of index 0: pale ones, then their highlighted twins in brass.
kit::IndexedImage ConsoleFont();

}  // namespace sample
