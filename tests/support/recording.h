// What the audio device played, caught in a file, and the means to measure it and to give it something to play.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "tests/support/temp_dir.h"

using Frames = std::vector<platform::AudioFrame>;
using FrameSpan = std::span<const platform::AudioFrame>;

class Recording {
public:
    // The device takes 1,024 frames, which are 23 ms of sound, at this interval. A slow device is patient with an
    // engine that shares its machine.
    explicit Recording(int interval_ms = 23) : interval_ms_(interval_ms) {}

    // For another process, and for this one.
    std::vector<std::string> Environment() const;
    void RecordThisProcess() const;

    // Everything so far, from the first frame that is not silent.
    Frames Heard() const;

    // The end of it; empty until there is that much.
    Frames Last(double seconds) const;

private:
    TempDir directory_;
    int interval_ms_;
};

using Ear = int16_t platform::AudioFrame::*;
inline constexpr Ear kLeftEar = &platform::AudioFrame::left;
inline constexpr Ear kRightEar = &platform::AudioFrame::right;

// The amplitude of one frequency, on the scale of the samples.
double Amplitude(FrameSpan frames, double hertz, Ear ear = kLeftEar);

// How often the left ear's signal rises through zero, in hertz.
double Pitch(FrameSpan frames);

bool IsSilent(FrameSpan frames);

// A WAV file of a half-scale tone that loops without a seam.
Bytes LoopingTone(int hertz);

// A module of one and a quarter seconds, which begins with a fifth of a second of a tone and is then silent.
Bytes BeepModule(const std::string& title, float hertz);

// Writes a disc image and returns its path. Each track is a second of one tone; at 0 Hz it is a data track.
std::string WriteDisc(const TempDir& directory, const std::vector<int>& track_hertz);
