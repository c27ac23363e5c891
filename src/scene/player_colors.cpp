// Maps the two ranges of the palette that clothes are painted in onto two others.
#include "scene/player_colors.h"

#include <numeric>

namespace {

constexpr int kRangeSize = 16;
constexpr int kShirtRange = 1;
constexpr int kTrousersRange = 6;
constexpr int kFirstReversedRange = 8;  // From here on the palette's ranges run from bright to dark.

void Recolor(PaletteTranslation& translation, int range, int chosen) {
    for (int i = 0; i < kRangeSize; ++i) {
        const int shade = chosen < kFirstReversedRange ? i : kRangeSize - 1 - i;
        translation[range * kRangeSize + i] = static_cast<uint8_t>(chosen * kRangeSize + shade);
    }
}

}  // namespace

PaletteTranslation PlayerTranslation(int colors) {
    PaletteTranslation translation;
    std::iota(translation.begin(), translation.end(), 0);
    Recolor(translation, kShirtRange, colors / kRangeSize);
    Recolor(translation, kTrousersRange, colors % kRangeSize);
    return translation;
}
