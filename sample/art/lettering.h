// The game's display capitals, cut with straight strokes only, at any size.
#pragma once

#include <string_view>

#include "sample/art/canvas.h"

namespace sample {

// It knows the capitals, the blank and the slash. Sizes are measured between the middles of strokes.
struct Lettering {
    Point size = {8, 12};
    float weight = 2;
    float gap = 5;

    float Width(std::string_view text) const;
    void Write(Canvas& canvas, Point corner, std::string_view text, const Paint& paint) const;

    // Lit from above and set in a dark rim, so that it reads on any background. `light` is the shade at the top.
    void Emboss(Canvas& canvas, Point corner, std::string_view text, kit::Ramp ramp, float light = 15) const;
};

}  // namespace sample
