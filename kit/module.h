// Four-voice tracker modules and their MOD files.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "kit/wav.h"

namespace kit {

inline constexpr int kModuleVoices = 4;
inline constexpr int kPatternRows = 64;

// A note sounds until its instrument ends or the voice has another.
struct Note {
    int instrument = 0;  // An index into the module's instruments.
    int semitones = 0;   // From -17 to 18. At 0 an instrument made at 11,025 Hz has about its own pitch.
};

// By row, then by voice.
using Pattern = std::array<std::array<std::optional<Note>, kModuleVoices>, kPatternRows>;

struct Module {
    std::string title;
    int ticks_per_row = 6;                       // From 1 to 31; a tick is 20 ms.
    std::array<float, kModuleVoices> panning{};  // From -1 (left) to 1.
    std::vector<Sound> instruments;              // At most 31, mono, each under 131,072 samples. They may loop.
    std::vector<Pattern> patterns;               // Played once each, in this order.
};

// Throws std::invalid_argument for what the format cannot hold.
Bytes ModFile(const Module& module);

}  // namespace kit
