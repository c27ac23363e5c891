// A colour as the graphics library takes it: four bytes.
#pragma once

#include <cstdint>

#include "core/math.h"
#include "core/vec3.h"

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite = {255, 255, 255, 255};
inline constexpr Color kBlack = {0, 0, 0, 255};

// 0 to 1 becomes 0 to 255. Anything beyond is clamped, and NaN is 0.
constexpr std::uint8_t ColorByte(float value) {
    return value >= 1 ? 255 : value > 0 ? static_cast<std::uint8_t>(ToInt(value * 255 + 0.5f)) : 0;
}

constexpr Color MakeColor(float r, float g, float b, float a = 1) {
    return {ColorByte(r), ColorByte(g), ColorByte(b), ColorByte(a)};
}

constexpr Color MakeColor(Vec3 rgb, float a = 1) { return MakeColor(rgb.x, rgb.y, rgb.z, a); }
