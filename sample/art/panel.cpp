// Slabs, studs and the badge.
#include "sample/art/panel.h"

#include <algorithm>

namespace sample {

using kit::Ramp;

// Supplies outlines and ornaments that other pictures paint on their own canvases. Layers go from
// the bottom up, with a dark backing that stays visible as an edge round the brass. Chamfered
// lists its eight points clockwise on the screen and doesn't repeat the first. PaintSlab accepts
// such an open outline and closes its own copy for the rim.
std::vector<Point> Chamfered(Point low, Point high, float cut) {
    return {{low.x + cut, low.y},   {high.x - cut, low.y}, {high.x, low.y + cut}, {high.x, high.y - cut},
            {high.x - cut, high.y}, {low.x + cut, high.y}, {low.x, high.y - cut}, {low.x, low.y + cut}};
}

void PaintSlab(Canvas& canvas, std::vector<Point> outline, float rim_width) {
    // The outline needs at least one point for this, and some height, because the shading divides
    // by bottom - top.
    const float top = std::ranges::min(outline, {}, &Point::y).y;
    const float bottom = std::ranges::max(outline, {}, &Point::y).y;
    canvas.Polygon(outline, {[=](Point p) {
                       // 0 at the top and 1 at the bottom, which takes the base shade from 2.6 to
                       // 0.8 before the noise is added.
                       const float depth = (p.y - top) / (bottom - top);
                       return Tone(Ramp::Slate, 2.6f - 1.8f * depth + 1.2f * Noise(p.x / 14, p.y / 5, 3));
                   }});
    outline.push_back(outline.front());
    // Two units wider than the brass painted over it, so one unit of dark shows on either side.
    canvas.Stroke(outline, rim_width + 2, Tone(Ramp::Slate, 0));
    canvas.Stroke(outline, rim_width, Gradient(top, Tone(Ramp::Brass, 12), bottom, Tone(Ramp::Brass, 6)));
}

void PaintDiamond(Canvas& canvas, Point centre, float radius, const Paint& paint) {
    const auto [x, y] = centre;
    canvas.Polygon({{x, y - radius}, {x + radius, y}, {x, y + radius}, {x - radius, y}}, paint);
}

void PaintBadge(Canvas& canvas, Point centre, float radius) {
    const float top = centre.y - radius;
    const float bottom = centre.y + radius;
    canvas.Disc(centre, radius + 2, Tone(Ramp::Slate, 0));
    canvas.Disc(centre, radius, Gradient(top, Tone(Ramp::Teal, 6), bottom, Tone(Ramp::Teal, 2)));
    canvas.Ring(centre, radius, 1 + radius / 16, Gradient(top, Tone(Ramp::Brass, 14), bottom, Tone(Ramp::Brass, 7)));

    // The right half, in hundredths of the radius, from the crown to the tail.
    constexpr Point kHalf[] = {{0, -52}, {11, -44}, {11, -24}, {36, -44}, {80, -50}, {62, -22}, {66, -14},
                               {44, -2}, {44, 6},   {16, 12},  {11, 28},  {26, 68},  {0, 78}};
    std::vector<Point> bird;
    // Right-hand points go to the end and their mirror images to the front. The list thus runs
    // from the tail up the left side to the crown and down the right, one unbroken outline. With a
    // radius of 12 the wing tip {80, -50} lands 9.6 to the side and 6 up.
    for (const Point p : kHalf) {
        bird.push_back({centre.x + p.x * radius / 100, centre.y + p.y * radius / 100});
        bird.insert(bird.begin(), {centre.x - p.x * radius / 100, centre.y + p.y * radius / 100});
    }
    canvas.Polygon(bird, Gradient(top, Tone(Ramp::Brass, 15), bottom, Tone(Ramp::Brass, 9)));
}

}  // namespace sample
