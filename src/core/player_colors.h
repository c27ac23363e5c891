// A player's two colours in one number, as the colour variable, the colours message and the client slots keep them:
// the shirt's range of the palette in the high four bits and the trousers' in the low four.
#pragma once

inline constexpr int kColorBits = 4;
inline constexpr int kColorMask = (1 << kColorBits) - 1;

// The ranges that clothes may take; the palette's last two rows glow in the dark.
inline constexpr int kWearableColors = 14;

constexpr int ShirtColor(int colors) { return colors >> kColorBits; }
constexpr int TrousersColor(int colors) { return colors & kColorMask; }
constexpr int PackColors(int shirt, int trousers) { return shirt << kColorBits | trousers; }
