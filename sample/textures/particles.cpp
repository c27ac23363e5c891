// The pictures of particles and flares: white shapes, which the engine tints. The first row is at the bottom on screen.
#include <algorithm>
#include <numbers>

#include "sample/game.h"
#include "sample/textures/material.h"

namespace sample {
namespace {

// Evaluates an opacity function at the middle of each pixel and writes the result as small white
// pictures, one TGA file per variant. A table pairs file names with shapes and ranges of variants,
// and MakeParticlePictures walks it. The shapes keep no state and build on one another: the cloudy
// ones share Billows, whose variant number moves them to another part of the same noise.
constexpr int kSize = 32;
constexpr float kHalfTurn = std::numbers::pi_v<float>;

// Each shape gives the opacity at a point from -1 to 1, for one of its variants.

float Billows(Point p, float variant) { return Mottle({p.x + 1.3f * variant, p.y + 2.1f * variant}, 4); }

float Mote(Point p, float) { return Smooth(0.62f, 0.1f, Radius(p)); }
float Halo(Point p, float) { return 0.9f * std::pow(Clamp01(1 - Radius(p)), 2.f); }
// Solid at a radius of 0.86 and gone 0.12 to either side, so the ring ends at 0.98, just within
// the picture.
float Hoop(Point p, float) { return Smooth(0.12f, 0, std::abs(Radius(p) - 0.86f)); }
float Streak(Point p, float) { return 0.5f * Smooth(0.14f, 0, std::abs(p.x)) * Smooth(1, 0.5f, std::abs(p.y)); }
float Coin(Point p, float) {
    return Smooth(0.9f, 0.8f, Radius(p)) * Smooth(0.25f, 0.35f, std::abs(p.x) + std::abs(p.y));
}
float Smoke(Point p, float variant) { return Smooth(1, 0.15f, Radius(p)) * (0.15f + 0.75f * Billows(p, variant)); }
// The noise is at most 1, so taking off the squared radius and 0.05 leaves nothing beyond a radius
// of about 0.97.
float Splash(Point p, float variant) {
    return 0.7f * Smooth(0, 0.2f, Billows(p, variant) - Radius(p) * Radius(p) - 0.05f);
}
float Bubble(Point p, float) { return 0.6f * Hoop(p, 0) + Smooth(0.3f, 0, Radius({p.x + 0.35f, p.y - 0.4f})); }
float Glint(Point p, float) {
    return Halo(p, 0) + 0.25f * Smooth(0.03f, 0, std::abs(p.x * p.y)) * Smooth(1, 0, Radius(p));
}

// Taking x without its sign draws both wings at once. Variants 0, 1 and 2 centre them at a height
// of -0.15, 0 and 0.15.
float Fly(Point p, float variant) {
    const float wings = Smooth(0.3f, 0.1f, Radius({std::abs(p.x) - 0.3f, 2 * (p.y - 0.15f * (variant - 1))}));
    return std::max(Smooth(0.25f, 0.15f, Radius(p)), 0.5f * wings);
}

float Flake(Point p, float variant) {
    // The cosine without its sign peaks six times in a turn, which gives six arms. Each variant
    // turns them by 20 degrees, so the three differ before the pattern repeats at 60.
    const float arms = std::abs(std::cos(3 * std::atan2(p.y, p.x) + variant * kHalfTurn / 3));
    return Smooth(0.3f + 0.65f * arms * arms, 0.1f, Radius(p));
}

float Ember(Point p, float variant) { return Smooth(0.45f + 0.45f * Billows(p, variant), 0.05f, Radius(p)); }

float Tongue(Point p, float) {
    const float height = (p.y + 1) / 2;
    return Smooth(0.8f * (1.02f - height), 0, std::abs(p.x - 0.15f * height * std::sin(6 * height))) *
           Smooth(0, 0.25f, height);
}

float Arc(Point p, float variant) {
    // The last factor brings the path back to the middle at the top and bottom, so that copies
    // laid end to end join up.
    const float path = 1.2f * (Billows({0, p.y}, variant) - 0.5f) * (1 - p.y * p.y);
    return 0.8f * Smooth(0.3f, 0, std::abs(p.x - path));
}

// With several variants, their numbers follow the name.
struct Series {
    const char* name;
    float (*opacity)(Point p, float variant);
    // Both ends count. With the defaults the shape is painted once, and its name gets no number.
    int first = 0;
    int last = 0;
};

// Snow takes two rows because its first picture has no number: they write snow, snow1 and snow2,
// where a single range from 0 would start with snow0.
constexpr Series kSeries[] = {
    {"particle", Mote},      {"fly", Fly, 0, 2}, {"fglow", Halo},       {"smoke", Smoke, 1, 4}, {"blood", Splash},
    {"bubble", Bubble},      {"snow", Flake},    {"snow", Flake, 1, 2}, {"rain_tex", Streak},   {"fire", Ember},
    {"fcycle", Ember, 0, 5}, {"flare", Glint},   {"bolt", Halo},        {"money", Coin},        {"flama", Tongue},
    {"circle", Hoop},        {"focus", Halo},    {"zing", Arc, 1, 4},
};

}  // namespace

void MakeParticlePictures(Game& game) {
    // The middle of a pixel: 0 gives -0.96875 and 31 gives 0.96875, so the shapes sit evenly in
    // the picture.
    const auto across = [](int pixel) { return static_cast<float>(2 * pixel + 1) / kSize - 1; };
    for (const Series& series : kSeries) {
        for (int variant = series.first; variant <= series.last; ++variant) {
            const auto image = kit::Image::Painted(kSize, kSize, [&](int x, int y) {
                return ToColor(Splat(255), series.opacity({across(x), across(y)}, static_cast<float>(variant)));
            });
            const std::string number = series.last > series.first ? std::to_string(variant) : "";
            game.Write(std::string("particle/") + series.name + number + ".tga", kit::TgaFile(image));
        }
    }
}

}  // namespace sample
