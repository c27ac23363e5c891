// The picture behind the console: a kestrel in a rune-cut ring, over a watchtower at dusk. All of it is dark, and the
// left side is empty, so that text can be read on it.
#include <cmath>

#include "core/math.h"
#include "sample/art/canvas.h"
#include "sample/art/lettering.h"
#include "sample/game.h"

namespace sample {
namespace {

using kit::Ramp;

// Paints the console's backdrop on one canvas, from back to front, and writes it out as a palette
// picture. Each step covers what lies under it, so the order of calls in MakeConsoleBackground is
// the order of depth: sky, ring and bird, ridges, tower, ground, title. Places are in units of 640
// x 480, whatever the canvas's pixels. The variety comes from Hash and Noise with fixed arguments,
// so the picture is the same each time.
constexpr Point kSize = {640, 480};
// The centre of both the ring and the kestrel, so they move together.
constexpr Point kEmblem = {452, 172};

void PaintSky(Canvas& canvas) {
    canvas.Fill({[](Point p) {
        const float height = p.y / 360;
        // Divided far less in height than in width, which stretches the noise into flat streaks.
        // Taking off a half lets the clouds darken as well as lighten.
        const float cloud = Noise(p.x / 150, p.y / 22, 3) - 0.5f;
        // The square keeps the upper sky dark: without cloud the level is 0.5 at the top, 1.55 at
        // 180 and 4.7 at 360.
        return Tone(Ramp::Slate, 0.5f + height * height * (4.2f + 3 * cloud));
    }});
    for (int i = 0; i < 140; ++i) {
        // Multiplying two draws crowds the stars towards the top, at a mean height of 70 instead
        // of 140.
        const Point star = {Hash(i, 1) * kSize.x, Hash(i, 2) * Hash(i, 3) * 280};
        canvas.Disc(star, 0.3f + 0.4f * Hash(i, 4), Tone(Ramp::Slate, 3 + 6 * Hash(i, 5)));
    }
}

void PaintRing(Canvas& canvas) {
    const auto at = [](float turn, float radius) {
        // Turns run clockwise from the top, as y grows downwards: a quarter turn lies to the
        // right.
        const float angle = turn * 360 * kDegreesToRadians;
        return Point{kEmblem.x + radius * std::sin(angle), kEmblem.y - radius * std::cos(angle)};
    };
    const Paint brass = Gradient(kEmblem.y - 120, Tone(Ramp::Brass, 7), kEmblem.y + 120, Tone(Ramp::Brass, 3));
    canvas.Disc(kEmblem, 116, Tone(Ramp::Slate, 0.6f));
    canvas.Disc(kEmblem, 92, {[](Point p) {
                    return Tone(Ramp::Teal, 4.2f - VectorLength({p.x - kEmblem.x, p.y - kEmblem.y}) / 25);
                }});
    canvas.Ring(kEmblem, 116, 3, brass);
    canvas.Ring(kEmblem, 92, 1.6f, brass);
    // Every eighth tick is long, which makes twelve of them.
    for (int i = 0; i < 96; ++i) canvas.Stroke({at(i / 96.f, 120), at(i / 96.f, i % 8 ? 123 : 130)}, 1.1f, brass);

    // A rune is a stave and two twigs.
    constexpr int kRunes = 28;
    for (int i = 0; i < kRunes; ++i) {
        const float turn = static_cast<float>(i) / kRunes;
        const Vec3 light = Tone(Ramp::Teal, 5 + 3 * Hash(i, 9));
        // One of 98, 102, 106 and 110, so that a twig meets the stave somewhere along its length.
        const auto notch = [&](int seed) { return 98 + 4 * std::floor(Hash(i, seed) * 4); };
        canvas.Stroke({at(turn, 98), at(turn, 110)}, 1.3f, light);
        canvas.Stroke({at(turn, notch(10)), at(turn + 0.008f, 104), at(turn, notch(11))}, 1.2f, light);
        if (i % 2) canvas.Stroke({at(turn, notch(12)), at(turn - 0.008f, notch(13))}, 1.2f, light);
    }
}

// Hovering, seen from below. Each feather is a blade, and the left side mirrors the right.
void PaintKestrel(Canvas& canvas) {
    const auto both_sides = [&](const std::vector<Point>& shape, float level) {
        for (const float side : {-1.0f, 1.0f}) {
            std::vector<Point> placed;
            placed.reserve(shape.size());
            for (const Point p : shape) placed.push_back({kEmblem.x + side * p.x, kEmblem.y + p.y});
            // The side shifts the shade too, so the right half is lighter than the left by 1.4
            // levels.
            canvas.Polygon(placed, Tone(Ramp::Brass, level + 0.7f * side));
        }
    };
    const auto feather = [&](Point root, float degrees, float length, float width, float level) {
        // Zero degrees points right and 90 straight down, before the mirroring.
        const Vec3 along = {std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)};
        const auto at = [&](float far, float aside) {
            return Point{root.x + along.x * far - along.y * aside, root.y + along.y * far + along.x * aside};
        };
        // A dark blade first, then a lighter one drawn in by 1, which leaves a rim that parts
        // overlapping feathers.
        both_sides({at(0, -width), at(length * 0.75f, -width), at(length + 2, 0), at(length * 0.8f, width + 1.2f),
                    at(0, width)},
                   1);
        both_sides({at(0, 1 - width), at(length * 0.75f, 1 - width), at(length, 0), at(length * 0.8f, width),
                    at(0, width - 1)},
                   level);
    };
    // Counts down so that the middle tail feather, at 90 degrees, is painted last and lies on top.
    for (float i = 3; i >= 0; --i) feather({1, 16}, 90 - 9 * i, 56 - 2 * i, 4.5f, 6.5f - 0.5f * i);
    // The wing fans from 68 degrees, nearly down, to -26.5, above the level, and its feathers
    // lengthen from 27 to about 45.
    for (float i = 0; i < 10; ++i) {
        feather({8 + 3.6f * i, -6 - 3 * i}, 68 - 10.5f * i, 27 + 0.22f * i * i, 4.6f, 5 + 0.3f * i);
    }
    both_sides({{4, -20}, {20, -27}, {36, -42}, {52, -43}, {46, -31}, {34, -16}, {20, -3}, {6, 4}}, 8.5f);
    // Starts at -0.5, so that the mirrored halves overlap and no gap shows down the middle.
    both_sides({{-0.5f, -43}, {5, -41}, {8, -35}, {7, -27}, {11, -16}, {10, 4}, {5, 24}, {-0.5f, 32}}, 9.5f);
    canvas.Polygon({{kEmblem.x + 6, kEmblem.y - 40},
                    {kEmblem.x + 13, kEmblem.y - 36},
                    {kEmblem.x + 13, kEmblem.y - 31},
                    {kEmblem.x + 7, kEmblem.y - 33}},
                   Tone(Ramp::Brass, 11));
    canvas.Disc({kEmblem.x + 3, kEmblem.y - 36}, 1.6f, Tone(Ramp::Slate, 0));
}

void PaintRidge(Canvas& canvas, float base, float relief, float level) {
    // Folding the noise about its middle turns each crossing of 0.5 into a sharp crest, at base -
    // relief. Passing `base` as the second coordinate gives each ridge an outline of its own.
    const auto skyline = [=](float x) { return base - relief * (1 - 2 * std::abs(Noise(x / 130, base, 5) - 0.5f)); };
    canvas.Below(skyline, Gradient(base - relief, Tone(Ramp::Slate, level), base + 30, Tone(Ramp::Slate, level + 1)));
}

void PaintTower(Canvas& canvas) {
    const Vec3 stone = Tone(Ramp::Slate, 0.3f);
    canvas.Polygon({{196, 440}, {222, 402}, {240, 392}, {244, 384}, {248, 322}, {244, 316}, {244, 304}, {250, 304},
                    {250, 309}, {256, 309}, {256, 304}, {262, 304}, {262, 309}, {268, 312}, {274, 311}, {274, 316},
                    {270, 322}, {272, 362}, {286, 362}, {292, 368}, {294, 388}, {312, 398}, {346, 440}},
                   stone);
    for (const Point window : {Point{259, 328}, Point{257, 358}, Point{282, 374}}) {
        // The glow goes under the slit, which stays crisp.
        canvas.Glow(window, 9, {Tone(Ramp::Amber, 5), 0.7f});
        canvas.Stroke({{window.x, window.y - 2}, {window.x, window.y + 2}}, 2.4f, Tone(Ramp::Amber, 11));
    }
}

void PaintTitle(Canvas& canvas) {
    constexpr Lettering kLetters = {.size = {16, 25}, .weight = 3.4f, .gap = 14.4f};
    kLetters.Write(canvas, {382, 418}, "KESTRUNE", Gradient(418, Tone(Ramp::Brass, 12), 443, Tone(Ramp::Brass, 6)));
    canvas.Stroke({{381, 454}, {610, 454}}, 1, Tone(Ramp::Teal, 6));
}

}  // namespace

// A pixel is 0.625 units wide and 0.9375 high, so shapes look stretched in the file and come right
// when it is shown at 4 to 3.
void MakeConsoleBackground(Game& game) {
    // Both sides are powers of two, so the engine has no need to resample it.
    Canvas canvas(1024, 512, kSize);
    PaintSky(canvas);
    PaintRing(canvas);
    PaintKestrel(canvas);
    PaintRidge(canvas, 385, 80, 2.2f);
    PaintRidge(canvas, 410, 55, 1.2f);
    PaintTower(canvas);
    // The ground's top lies between 390 and 424, above the tower's foot at 440, so it buries the
    // foot. Both have the same shade and merge into one outline.
    canvas.Below([](float x) { return 424 - 34 * Noise(x / 90, 7, 5); }, Tone(Ramp::Slate, 0.3f));
    PaintTitle(canvas);
    canvas.Stroke({{0, 479.5f}, {kSize.x, 479.5f}}, 1.2f, Tone(Ramp::Brass, 6));
    // Comes last, since it takes the canvas as it stands. A grain of 8 moves a colour by up to 4
    // either way.
    game.Write("gfx/conback.lmp", kit::LmpFile(canvas.ToPalette(8)));
}

}  // namespace sample
