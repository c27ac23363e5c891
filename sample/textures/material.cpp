// The painting tools, and the baking of materials into pictures.
#include "sample/textures/material.h"

#include <algorithm>

namespace sample {
namespace {

// Gives the painters their distance, noise and cell functions, and bakes a material into images.
// Noise comes from one table that is built on first use and then shared. Bake first paints the
// texels, then shades their colors by the height of neighbouring texels, and adds a glow picture
// only when something glows. Lookups wrap around at the edges, so that pictures can repeat without
// a seam. The table's size must stay a power of two, because Mottle wraps its indices with a bit
// mask.
constexpr int kMottleSize = 128;

int Floor(float value) { return static_cast<int>(std::floor(value)); }

const kit::Picture<float>& MottleTable() {
    constexpr int kBumps = 4;
    constexpr float kStep = static_cast<float>(kBumps) / kMottleSize;
    static const auto table = kit::Picture<float>::Painted(kMottleSize, kMottleSize, [](int x, int y) {
        // Spreads the noise around its middle: 0.8 becomes 0.95, and 0.9 would pass 1 and is cut
        // there.
        return Clamp01(0.5f +
                       1.5f * (Noise(static_cast<float>(x) * kStep, static_cast<float>(y) * kStep, 5, kBumps) - 0.5f));
    });
    return table;
}

}  // namespace

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

// Works below zero as well: -3 with a period of 16 gives 13.
float Wrap(float value, float period) { return value - period * std::floor(value / period); }

// Signed distance to the nearest multiple of the period: 14 with a period of 16 gives -2.
float OffGrid(float value, float period) { return Wrap(value + period / 2, period) - period / 2; }

// The ends may come in falling order, as in Inside, which gives a falling ramp. They must differ,
// as their difference is the divisor.
float Smooth(float from, float to, float value) {
    const float t = Clamp01((value - from) / (to - from));
    return t * t * (3 - 2 * t);
}

float Inside(float distance) { return Smooth(0.4f, -0.4f, distance); }

float Radius(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

float Mottle(Point p, float period) {
    const float x = p.x * kMottleSize / period, y = p.y * kMottleSize / period;
    const int left = Floor(x), top = Floor(y);
    const float* const table = MottleTable().pixels.data();
    const auto row = [&](int index) {
        const float* const cells = table + (index & (kMottleSize - 1)) * kMottleSize;
        const float first = cells[left & (kMottleSize - 1)];
        // Blends two neighbouring cells, and the last cell of a row with its first: at x = 127.5
        // these are cells 127 and 0.
        return first + (cells[(left + 1) & (kMottleSize - 1)] - first) * (x - static_cast<float>(left));
    };
    const float upper = row(top);
    return upper + (row(top + 1) - upper) * (y - static_cast<float>(top));
}

kit::Color ToColor(Vec3 rgb, float opacity) {
    // Adding a half rounds to the nearest whole number, and the clamp comes before the cast
    // because a byte cannot hold values outside its range.
    const auto byte = [](float value) { return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.f, 255.f)); };
    return {byte(rgb.x), byte(rgb.y), byte(rgb.z), byte(255 * opacity)};
}

Texel Mix(const Texel& from, const Texel& to, float fraction) {
    const auto mix = [fraction](float a, float b) { return a + (b - a) * fraction; };
    return {Lerp(from.color, to.color, fraction), mix(from.height, to.height), mix(from.glow, to.glow)};
}

Cell Courses(Point p, float length, float height, float period) {
    const int course = Floor(p.y / height);
    // Shifts each course by half a length plus a little chance, so that joints do not line up. The
    // period has to be a multiple of the length, or a stone is cut short where x wraps.
    const float x = Wrap(p.x + length * (0.5f * static_cast<float>(course) + 0.2f * Hash(course, 7)), period);
    return {std::min(std::abs(OffGrid(x, length)), std::abs(OffGrid(p.y, height))), Hash(Floor(x / length), course)};
}

Cell Cobbles(Point p, float size, float period) {
    const int count = Floor(period / size + 0.5f), column = Floor(p.x / size), row = Floor(p.y / size);
    float nearest = period, second = period, chance = 0;
    for (int y = row - 1; y <= row + 1; ++y) {
        for (int x = column - 1; x <= column + 1; ++x) {
            // The wrapped index picks the stone while x and y stay unwrapped, so a stone over the
            // edge has the right distance and the same shape as on the far side.
            const int stone = (y + count) % count * count + (x + count) % count;
            const float distance = Radius({(static_cast<float>(x) + 0.1f + 0.8f * Hash(stone, 1)) * size - p.x,
                                           (static_cast<float>(y) + 0.1f + 0.8f * Hash(stone, 2)) * size - p.y});
            // Has to run before nearest changes. With 5 and 9 held and a new distance of 3, second
            // becomes 5 and then nearest 3.
            second = std::min(second, std::max(nearest, distance));
            if (distance < nearest) chance = Hash(stone, 3);
            nearest = std::min(nearest, distance);
        }
    }
    // Zero where two stones are equally near, and growing towards the middle of a stone.
    return {(second - nearest) / 2, chance};
}

BakedMaterial Bake(const Material& material, int pixels_per_unit) {
    const int width = material.width * pixels_per_unit, height = material.height * pixels_per_unit;
    const auto scale = static_cast<float>(pixels_per_unit);
    const auto texels = kit::Picture<Texel>::Painted(width, height, [&](int x, int y) {
        // Samples the middle of a pixel: at 2 pixels per unit, the first lies at 0.25.
        return material.at({(static_cast<float>(x) + 0.5f) / scale, (static_cast<float>(y) + 0.5f) / scale});
    });
    const auto relief = [&](int x, int y) { return texels.at((x + width) % width, (y + height) % height).height; };

    BakedMaterial baked;
    baked.color = kit::Image::Painted(width, height, [&](int x, int y) {
        // Heights that grow downwards or to the right brighten the texel, as if lit from the upper
        // left. Multiplying by the scale below makes up for the smaller steps between finer
        // pixels.
        const float slope = 0.6f * (relief(x, y + 1) - relief(x, y - 1)) + 0.3f * (relief(x + 1, y) - relief(x - 1, y));
        return ToColor(texels.at(x, y).color * (1 + std::clamp(0.4f * slope * scale, -0.5f, 0.45f)));
    });
    if (std::ranges::any_of(texels.pixels, [](const Texel& texel) { return texel.glow > 0; })) {
        baked.glow = kit::Image::Painted(width, height, [&](int x, int y) {
            // Glow is all or nothing at one half, and uses the color without the shading.
            return ToColor(texels.at(x, y).glow > 0.5f ? texels.at(x, y).color : Vec3{});
        });
    }
    return baked;
}

}  // namespace sample
