// Sounds and their WAV files.
#pragma once

#include <optional>
#include <vector>

#include "kit/bytes.h"

namespace kit {

struct Sound {
    std::vector<float> samples;  // From -1 to 1, clipped beyond; interleaved when there are several channels.
    int rate = 22050;
    int bits = 16;  // 8 or 16.
    int channels = 1;
    std::optional<int> loop_start;
    std::optional<int> loop_length;  // Without it, a loop runs to the last sample.
};

// A sine wave.
Sound Tone(float hertz, float seconds, float amplitude = 0.5f, int rate = 22050);

Bytes WavFile(const Sound& sound);

}  // namespace kit
