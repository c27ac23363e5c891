// A picture to paint smooth shapes on, in true colour, before it is brought down to the palette.
#pragma once

#include <functional>
#include <vector>

#include "core/vec3.h"
#include "kit/image.h"
#include "kit/palette.h"

namespace sample {

struct Point {
    float x = 0;
    float y = 0;
};

// Red, green and blue from 0 to 255. The level, from 0 to 15, may lie between two shades.
Vec3 Tone(kit::Ramp ramp, float level);

// From 0 to 1, and always the same for the same arguments.
float Hash(int x, int y);
// Smooth, with about one bump a unit and finer ones on top. It repeats every `period` units.
float Noise(float x, float y, int octaves = 1, int period = 4096);

// A colour, or a function that gives one for every point.
struct Paint {
    Paint(Vec3 color, float alpha = 1) : at([color](Point) { return color; }), opacity(alpha) {}
    Paint(std::function<Vec3(Point)> shader, float alpha = 1) : at(std::move(shader)), opacity(alpha) {}

    std::function<Vec3(Point)> at;
    float opacity;
};

// Runs from one colour at the height `top` to another at `bottom`.
Paint Gradient(float top, Vec3 top_color, float bottom, Vec3 bottom_color);

class Canvas {
public:
    // Transparent. Shapes are placed in `size` units, which need not be the pixels.
    Canvas(int width, int height, Point size);
    Canvas(int width, int height) : Canvas(width, height, {static_cast<float>(width), static_cast<float>(height)}) {}

    void Fill(const Paint& paint);
    void Disc(Point centre, float radius, const Paint& paint);
    void Ring(Point centre, float radius, float width, const Paint& paint);
    void Stroke(const std::vector<Point>& path, float width, const Paint& paint);
    void Polygon(const std::vector<Point>& corners, const Paint& paint);
    // Everything below a skyline.
    void Below(const std::function<float(float x)>& skyline, const Paint& paint);
    // Fades from the centre to nothing at the radius.
    void Glow(Point centre, float radius, const Paint& paint);

    // Grain, in steps of 0 to 255, hides the bands between shades.
    kit::IndexedImage ToPalette(float grain = 0) const;

private:
    struct Pixel {
        Vec3 color;  // Multiplied by the opacity.
        float opacity = 0;
    };

    // Blends the paint in by coverage(point), within `margin` of the box round some points.
    template <typename Coverage>
    void Cover(const std::vector<Point>& points, float margin, const Paint& paint, Coverage coverage);

    Point size_;
    Point pixel_size_;
    kit::Picture<Pixel> picture_;
};

}  // namespace sample
