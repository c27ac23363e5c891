// Wall textures as functions: each gives the colour, relief and glow at a point, and is baked at any resolution.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "kit/archive.h"
#include "sample/art/canvas.h"

namespace sample {

using kit::Ramp;

struct Texel {
    Vec3 color;        // From 0 to 255.
    float height = 0;  // In world units. Slopes are shaded as if lit from above.
    float glow = 0;    // From 0 to 1: how much of the colour shows in the dark.
};

Texel Mix(const Texel& from, const Texel& to, float fraction);

// Its size, and the points it is asked for, are in world units.
struct Material {
    const char* name;
    int width;
    int height;
    Texel (*at)(Point);
};

std::span<const Material> Stonework();
std::span<const Material> Furnishings();
std::span<const Material> Liquids();
std::span<const Material> Highland();  // Only the second map uses these.

struct BakedMaterial {
    kit::Image color;
    kit::Image glow;  // Empty when nothing glows.
};

BakedMaterial Bake(const Material& material, int pixels_per_unit);

// Tools for painting.

float Clamp01(float value);
float Wrap(float value, float period);
// The signed distance to the nearest multiple of the period.
float OffGrid(float value, float period);
// Rises smoothly from 0 at `from` to 1 at `to`, which may be the smaller.
float Smooth(float from, float to, float value);
// 1 where a distance is below 0, with a soft edge.
float Inside(float distance);
float Radius(Point p);
// Cloudy noise from 0 to 1 that repeats every `period` units; much faster than Noise.
float Mottle(Point p, float period);
kit::Color ToColor(Vec3 rgb, float opacity = 1);

// One stone of a pattern.
struct Cell {
    float edge;    // The distance to the nearest joint.
    float chance;  // From 0 to 1, and the same all over the stone.
};

// Courses of blocks that break joint, and irregular stones. Both repeat every `period` units.
Cell Courses(Point p, float length, float height, float period);
Cell Cobbles(Point p, float size, float period);

}  // namespace sample
