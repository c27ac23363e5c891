// The names of the default palette's colours: cool slate and weathered stone, brass and amber light, teal accents.
#pragma once

#include <algorithm>
#include <cstdint>

namespace kit {

inline constexpr int kRampLength = 16;

// Sixteen shades each, in the order of their indices. The first fourteen are also the colours that players can wear.
enum class Ramp {
    Grey,  // From black to white.
    Moss,  // In a player's skin, this ramp takes the shirt colour. Also venom's particles.
    Slate,
    Stone,
    Blood,  // Blood's particles.
    Timber,
    Brass,  // In a player's skin, this ramp takes the trousers colour. Also explosion smoke.
    Rust,
    Crimson,  // Blood spray runs from the end of Rust, through this ramp, into Plum.
    Plum,
    Sand,
    Teal,
    Amber,
    Azure,  // Sparkles and spiral trails.
    Fire,   // Fullbright: from embers to white heat.
};

// The palette index of a shade, from 0 (darkest) to 15. The engine expects the player colours from index 128 on to be
// stored from light to dark; this hides that.
constexpr uint8_t Shade(Ramp ramp, int level) {
    const bool reversed = ramp >= Ramp::Crimson && ramp <= Ramp::Azure;
    level = std::clamp(level, 0, kRampLength - 1);
    return static_cast<uint8_t>(static_cast<int>(ramp) * kRampLength + (reversed ? kRampLength - 1 - level : level));
}

// A fullbright teal, from 0 (darkest) to 7.
constexpr uint8_t TealGlow(int level) { return static_cast<uint8_t>(240 + std::clamp(level, 0, 7)); }

// Fullbright lamps and signals.
inline constexpr uint8_t kLampBlue = 248;
inline constexpr uint8_t kLampIce = 249;
inline constexpr uint8_t kLampViolet = 250;
inline constexpr uint8_t kLampGreen = 251;
inline constexpr uint8_t kLampDarkRed = 252;
inline constexpr uint8_t kLampRed = 253;
inline constexpr uint8_t kLampWhite = 254;

}  // namespace kit
