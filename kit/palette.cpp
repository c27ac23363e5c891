// The default palette's colours.
#include "kit/palette.h"

#include <span>

#include "kit/image.h"

namespace kit {
namespace {

// Four evenly spaced shades of each ramp. Shadows lean to blue and lights to yellow, so that all sit well together.
constexpr Vec3 kRamps[][4] = {
    {{0, 0, 0}, {72, 74, 79}, {157, 159, 162}, {255, 255, 255}},      // Grey
    {{8, 14, 12}, {46, 72, 38}, {104, 138, 60}, {190, 212, 120}},     // Moss
    {{7, 10, 16}, {42, 54, 72}, {96, 116, 138}, {184, 202, 216}},     // Slate
    {{14, 13, 15}, {70, 66, 62}, {134, 127, 113}, {214, 205, 182}},   // Stone
    {{22, 4, 8}, {104, 12, 16}, {178, 26, 22}, {244, 66, 44}},        // Blood
    {{15, 9, 9}, {66, 42, 28}, {126, 86, 50}, {196, 152, 98}},        // Timber
    {{22, 15, 9}, {98, 70, 26}, {186, 142, 54}, {252, 228, 146}},     // Brass
    {{20, 9, 9}, {88, 36, 20}, {158, 68, 32}, {222, 112, 62}},        // Rust
    {{26, 5, 12}, {100, 16, 32}, {170, 36, 50}, {226, 84, 84}},       // Crimson
    {{16, 8, 20}, {64, 26, 66}, {124, 50, 108}, {196, 108, 164}},     // Plum
    {{28, 18, 17}, {108, 76, 58}, {190, 146, 110}, {252, 226, 188}},  // Sand
    {{4, 16, 21}, {14, 70, 78}, {38, 146, 142}, {150, 232, 212}},     // Teal
    {{34, 16, 6}, {140, 74, 12}, {232, 152, 28}, {255, 226, 96}},     // Amber
    {{7, 10, 32}, {24, 52, 128}, {58, 122, 212}, {160, 210, 255}},    // Azure
    {{110, 16, 4}, {226, 70, 10}, {255, 170, 40}, {255, 250, 200}},   // Fire
};
// Levels 3 and 4 lie at positions 6/7 and 8/7, on either side of the middle key, so none of the
// eight shades is exactly that key.
constexpr Vec3 kTealGlow[] = {{6, 84, 96}, {28, 200, 190}, {204, 255, 244}};

constexpr std::pair<uint8_t, Color> kLamps[] = {{kLampBlue, {48, 120, 255}},    {kLampIce, {176, 220, 255}},
                                                {kLampViolet, {190, 104, 255}}, {kLampGreen, {96, 240, 80}},
                                                {kLampDarkRed, {168, 8, 8}},    {kLampRed, {255, 36, 24}},
                                                {kLampWhite, {255, 255, 255}},  {kTransparent, {128, 128, 128}}};

// Needs at least two keys and two steps, or the indices and the division fail. With four keys and
// 16 steps, levels 0, 5, 10 and 15 land on the keys themselves.
Color Blend(std::span<const Vec3> keys, int step, int steps) {
    const float position = static_cast<float>(step * (keys.size() - 1)) / static_cast<float>(steps - 1);
    // The last step would otherwise start at the last key and read past it: level 15 has position
    // 3, so it takes key 2 with a fraction of 1.
    const size_t key = std::min(static_cast<size_t>(position), keys.size() - 2);
    // The added half makes the casts below round instead of truncate. 255.5 still becomes 255.
    const Vec3 rgb = Lerp(keys[key], keys[key + 1], position - static_cast<float>(key)) + Splat(0.5f);
    return {static_cast<uint8_t>(rgb.x), static_cast<uint8_t>(rgb.y), static_cast<uint8_t>(rgb.z)};
}

Palette MakeDefaultPalette() {
    Palette palette;
    // The ramp number picks both the row of kRamps and the indices, so the rows must stay in the
    // order of the Ramp enum.
    for (int ramp = 0; ramp < std::ssize(kRamps); ++ramp) {
        for (int level = 0; level < kRampLength; ++level) {
            // Shade puts Crimson's level 0 at index 143 and its level 15 at 128, so the keys can
            // run from dark to light in reversed ramps too.
            palette[Shade(static_cast<Ramp>(ramp), level)] = Blend(kRamps[ramp], level, kRampLength);
        }
    }
    for (int level = 0; level < 8; ++level) palette[TealGlow(level)] = Blend(kTealGlow, level, 8);
    for (const auto& [index, color] : kLamps) palette[index] = color;
    return palette;
}

}  // namespace

const Palette& DefaultPalette() {
    // Built on the first call; the reference stays good until the program exits.
    static const Palette palette = MakeDefaultPalette();
    return palette;
}

}  // namespace kit
