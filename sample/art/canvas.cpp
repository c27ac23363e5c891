// Shapes are painted by their distance from each pixel, which gives them soft edges.
#include "sample/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace sample {
namespace {

// Paints soft-edged shapes into a picture of floats, then brings it down to the palette. Each
// shape hands Cover some points, a margin and a function that gives the coverage at a point; Cover
// visits the pixels round those points and blends the paint over what is there, so later shapes
// lie on top. Most shapes get their coverage from Edge, which turns a signed distance into a ramp
// one unit wide. ToPalette reads the result without changing it.
float Unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The coverage of a pixel that lies this far outside a shape.
float Edge(float distance) { return Unit(0.5f - distance); }

float Distance(Point a, Point b) { return VectorLength({a.x - b.x, a.y - b.y}); }

float DistanceToSegment(Point p, Point a, Point b) {
    const Vec3 along = {b.x - a.x, b.y - a.y};
    const Vec3 offset = {p.x - a.x, p.y - a.y};
    // Unit holds the nearest point between the two ends, which gives strokes round caps. The tiny
    // floor keeps a segment of no length from dividing by zero.
    return VectorLength(offset - along * Unit(Dot(offset, along) / std::max(Dot(along, along), 1e-6f)));
}

}  // namespace

Vec3 Tone(kit::Ramp ramp, float level) {
    const auto shade = [ramp](float whole) {
        const kit::Color color = kit::DefaultPalette()[kit::Shade(ramp, static_cast<int>(whole))];
        return Vec3{static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b)};
    };
    const float below = std::floor(level);
    // A level of 4.25 is three quarters of shade 4 and one quarter of shade 5.
    return Lerp(shade(below), shade(below + 1), level - below);
}

float Hash(int x, int y) {
    // Without the 1, the point (0, 0) would stay 0 through every step below.
    uint32_t bits = static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(y) * 0x7FEB352Du + 1;
    bits = (bits ^ bits >> 15) * 0x846CA68Bu;
    bits = (bits ^ bits >> 13) * 0x9E3779B1u;
    return static_cast<float>(bits >> 8) / (1 << 24);
}

float Noise(float x, float y, int octaves, int period) {
    const float left = std::floor(x);
    const float top = std::floor(y);
    // The remainder of a negative number is negative, so the period is added: with a period of 4,
    // cell -1 becomes 3.
    const auto wrap = [period](float cell) { return (static_cast<int>(cell) % period + period) % period; };
    // Flat at both ends, so that no crease shows where cells meet.
    const auto ease = [](float t) { return t * t * (3 - 2 * t); };
    const auto row = [&](float cell) {
        const float first = Hash(wrap(left), wrap(cell));
        return first + (Hash(wrap(left + 1), wrap(cell)) - first) * ease(x - left);
    };
    const float upper = row(top);
    const float value = upper + (row(top + 1) - upper) * ease(y - top);
    // The period doubles with the coordinates, so the finer octaves repeat at the same places. The
    // weights add up to 1, which keeps the result in range.
    return octaves <= 1 ? value : 0.55f * value + 0.45f * Noise(2 * x, 2 * y, octaves - 1, 2 * period);
}

Paint Gradient(float top, Vec3 top_color, float bottom, Vec3 bottom_color) {
    return {[=](Point p) { return Lerp(top_color, bottom_color, Unit((p.y - top) / (bottom - top))); }};
}

Canvas::Canvas(int width, int height, Point size)
    : size_(size),
      pixel_size_{size.x / static_cast<float>(width), size.y / static_cast<float>(height)},
      picture_(width, height) {}

template <typename Coverage>
void Canvas::Cover(const std::vector<Point>& points, float margin, const Paint& paint, Coverage coverage) {
    // There must be at least one point, since an empty range has no least or greatest.
    const auto [leftmost, rightmost] = std::ranges::minmax(points, {}, &Point::x);
    const auto [topmost, bottommost] = std::ranges::minmax(points, {}, &Point::y);
    // The spare pixels make up for the cast's rounding, and the clamps let shapes hang over the
    // edge.
    const int left = std::max(static_cast<int>((leftmost.x - margin) / pixel_size_.x) - 1, 0);
    const int right = std::min(static_cast<int>((rightmost.x + margin) / pixel_size_.x) + 2, picture_.width);
    const int top = std::max(static_cast<int>((topmost.y - margin) / pixel_size_.y) - 1, 0);
    const int bottom = std::min(static_cast<int>((bottommost.y + margin) / pixel_size_.y) + 2, picture_.height);

    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            const Point p = {(x + 0.5f) * pixel_size_.x, (y + 0.5f) * pixel_size_.y};
            const float alpha = coverage(p) * paint.opacity;
            if (alpha <= 0) continue;
            Pixel& pixel = picture_.at(x, y);
            // The colour is kept multiplied by the opacity. A red of 200 at half alpha on an empty
            // pixel gives 100 and 0.5, which ToPalette divides back to 200.
            pixel = {Lerp(pixel.color, paint.at(p), alpha), pixel.opacity + (1 - pixel.opacity) * alpha};
        }
    }
}

void Canvas::Fill(const Paint& paint) {
    Cover({{}, size_}, 0, paint, [](Point) { return 1.0f; });
}

void Canvas::Disc(Point centre, float radius, const Paint& paint) {
    Cover({centre}, radius, paint, [=](Point p) { return Edge(Distance(p, centre) - radius); });
}

void Canvas::Ring(Point centre, float radius, float width, const Paint& paint) {
    Cover({centre}, radius + width, paint,
          [=](Point p) { return Edge(std::abs(Distance(p, centre) - radius) - width / 2); });
}

void Canvas::Stroke(const std::vector<Point>& path, float width, const Paint& paint) {
    Cover(path, width, paint, [&](Point p) {
        // A path of a single point has no segment, so this stays infinite and nothing is painted.
        float nearest = INFINITY;
        for (size_t i = 1; i < path.size(); ++i)
            nearest = std::min(nearest, DistanceToSegment(p, path[i - 1], path[i]));
        return Edge(nearest - width / 2);
    });
}

void Canvas::Polygon(const std::vector<Point>& corners, const Paint& paint) {
    Cover(corners, 1, paint, [&](Point p) {
        float nearest = INFINITY;
        bool inside = false;
        // Starting from the last corner closes the outline.
        Point a = corners.back();
        for (const Point b : corners) {
            nearest = std::min(nearest, DistanceToSegment(p, a, b));
            // Counts the edges crossed on the way to the right; an odd number means inside. The
            // first test rules out level edges, which would divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
            a = b;
        }
        return Edge(inside ? -nearest : nearest);
    });
}

void Canvas::Below(const std::function<float(float x)>& skyline, const Paint& paint) {
    // Cover goes column by column, so each column's height is worked out once.
    Cover({{}, size_}, 0, paint, [&, top = Point{-1, 0}](Point p) mutable {
        // Pixel centres lie above 0, so the starting -1 matches none and the first column is
        // worked out.
        if (p.x != top.x) top = {p.x, skyline(p.x)};
        return Edge(top.y - p.y);
    });
}

void Canvas::Glow(Point centre, float radius, const Paint& paint) {
    Cover({centre}, radius, paint, [=](Point p) {
        // Squared below, so that halfway out a quarter of the strength is left.
        const float strength = Unit(1 - Distance(p, centre) / radius);
        return strength * strength;
    });
}

kit::IndexedImage Canvas::ToPalette(float grain) const {
    // Leaving out the lowest bits leaves few enough colours to look each up only once.
    const auto channel = [](float value) {
        // Rounds to an even number: 100.9 gives 100, and 101 gives 102.
        return static_cast<uint8_t>(static_cast<int>(std::clamp(value + 1, 0.0f, 255.0f)) & ~1);
    };
    return kit::Quantize(kit::Image::Painted(picture_.width, picture_.height, [&](int x, int y) {
        const Pixel& pixel = picture_.at(x, y);
        // Comes before the division, which an empty pixel's opacity of 0 would spoil.
        if (pixel.opacity < 0.5f) return kit::Color{0, 0, 0, 0};
        // The grain is centred on 0, so it leaves the average brightness alone, and it hangs on
        // the pixel's place, so each run gives the same picture.
        const Vec3 color = pixel.color / pixel.opacity + Splat((Hash(x, y) - 0.5f) * grain);
        return kit::Color{channel(color.x), channel(color.y), channel(color.z)};
    }));
}

}  // namespace sample
