// The built-in particle shapes, each a formula for the density at a point.
//
// Points are in pixels from the middle of the picture, and y grows with the row. A particle shows its first row at the
// bottom, so y points up on the screen.
#include "effects/classic/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/math.h"

namespace {

constexpr int kSide = 32;
constexpr float kMiddle = (kSide - 1) / 2.0f;
constexpr auto kHalfTurn = static_cast<float>(kPi);

// 1 up to `inner`, then smoothly down to 0 at `outer`.
float Falloff(float distance, float inner, float outer) {
    const float t = std::clamp((outer - distance) / (outer - inner), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Stroke(float distance, float half_width) {
    return Falloff(std::abs(distance), half_width - 0.7f, half_width + 0.7f);
}

// 0 to 1, fixed for each lattice point.
float LatticeValue(int x, int y, int seed) {
    auto bits = static_cast<std::uint32_t>(x + 61 * y + 3727 * seed);
    for (int round = 0; round < 3; ++round) bits = (bits ^ bits >> 15) * 0x2C9277B5u + 1;
    return static_cast<float>(bits >> 24) / 255;
}

// 0 to 1, with bumps about `grain` pixels apart.
float Noise(float x, float y, float grain, int seed) {
    const float u = (x + kSide) / grain;
    const float v = (y + kSide) / grain;
    const int column = ToInt(u);
    const int row = ToInt(v);
    const auto along_row = [&](int at) {
        return std::lerp(LatticeValue(column + 1, at, seed), LatticeValue(column, at, seed),
                         Falloff(u - std::floor(u), 0, 1));
    };
    return std::lerp(along_row(row + 1), along_row(row), Falloff(v - std::floor(v), 0, 1));
}

float SoftDot(float x, float y) { return Falloff(std::hypot(x, y + 0.5f), 2, 9.8f); }

template <int kSeed>
float Puff(float x, float y) {
    const float clumps = 0.65f * Noise(x, y, 7, kSeed) + 0.35f * Noise(x, y, 3, kSeed + 10);
    const float radius = std::hypot(x, y);
    return Falloff(radius + 9 * (0.5f - clumps), 3, 16) * Falloff(radius, 13, 16) * (0.4f + clumps);
}

float Splatter(float x, float y) {
    const float radius = std::hypot(x, y);
    const float blots = Noise(x, y, 3, 5) + 0.55f - radius / 17;
    return (1 - Falloff(blots, 0.35f, 0.65f)) * Falloff(radius, 13, 16) * (0.7f + 0.3f * Noise(x, y, 2, 6));
}

float Bubble(float x, float y) {
    const float radius = std::hypot(x, y);
    const float film = 0.1f * Falloff(radius, 13, 15) + 0.5f * Falloff(std::abs(radius - 13.5f), 0, 2.2f);
    return film + Falloff(std::hypot(x - 7, y - 7), 1, 4.5f) +
           0.8f * Falloff(std::hypot(x + 7.5f, y + 7.5f), 0.5f, 3.5f);
}

float Flake(float x, float y) {
    // Folded so that the nearest arm lies along the first axis.
    const float radius = std::hypot(x, y);
    const float angle = std::remainder(std::atan2(x, y), kHalfTurn / 3);
    const float along = radius * std::cos(angle);
    const float across = radius * std::abs(std::sin(angle));
    const float barbs = Stroke((along - 8) * 0.77f - across * 0.64f, 0.7f) * Falloff(across, 3, 4.5f);
    return std::max(Stroke(across, 1), barbs) * Falloff(radius, 14, 16);
}

float Bar(float x, float) { return std::abs(x) < 2 ? 1 - std::abs(x) / 3 : 0; }

float Glow(float x, float y) { return std::pow(std::max(1 - std::hypot(x, y) / 15.5f, 0.0f), 1.6f); }

float Money(float x, float y) {
    // The S is one hook and the same hook turned by half a turn.
    const auto hook = [](float u, float v) {
        return u < 0 && v < 7.5f ? 0 : Stroke(std::hypot(u / 1.25f, v - 5.5f) - 5.5f, 1.4f);
    };
    return std::max({hook(-x, y), hook(x, -y), Stroke(x, 1.1f) * Stroke(y, 15)});
}

float Flame(float x, float y) {
    const float height = (y + kMiddle) / (kSide - 1);
    const float half_width = 1 + 13 * std::pow(1 - height, 0.8f);
    const float sway = 2.5f * height * std::sin(7 * height);
    const float rounded_foot = 1 - Falloff(height - x * x / 900, -0.02f, 0.14f);
    return Falloff(std::abs(x - sway), 0, half_width) * rounded_foot * Falloff(height, 0.4f, 1.02f);
}

float Ring(float x, float y) { return Stroke(std::hypot(x, y) - 14, 0.9f); }

float Spot(float x, float y) { return Falloff(std::abs(x), 0, 20) * (1 - 0.55f * (y + kMiddle) / (kSide - 1)); }

struct ShapeRow {
    float (*density)(float x, float y);
    float peak;  // The alpha of its densest pixel.
};

// In the order of ParticleShape.
constexpr ShapeRow kShapes[] = {
    {SoftDot, 255}, {Puff<1>, 203}, {Puff<2>, 203}, {Puff<3>, 203}, {Puff<4>, 203}, {Splatter, 165}, {Bubble, 246},
    {Flake, 254},   {Bar, 130},     {Glow, 223},    {Money, 255},   {Flame, 239},   {Ring, 255},     {Spot, 255},
};

}  // namespace

Image Part_MakeShape(ParticleShape shape) {
    const ShapeRow& row = kShapes[static_cast<int>(shape)];
    std::array<float, kSide * kSide> densities;
    for (int i = 0; i < kSide * kSide; ++i) {
        const int y = i / kSide;
        densities[i] = row.density(static_cast<float>(i % kSide) - kMiddle, static_cast<float>(y) - kMiddle);
    }

    const float gain = row.peak / std::ranges::max(densities);
    Image image = {kSide, kSide};
    for (const float density : densities) {
        float alpha = std::round(density * gain);
        // Rays are drawn many on top of one another, so their picture is dimmed and its faint fringe cut off.
        if (shape == ParticleShape::Spot) alpha = std::max(0.7f * alpha - 41, 0.0f);
        image.pixels.push_back({255, 255, 255, static_cast<std::uint8_t>(alpha)});
    }
    return image;
}
