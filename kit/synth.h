// A small synthesiser. Signals are values: sources make them, methods shape them, and + and * mix them.
//
//     const Signal thud = Sine({120, 45}, 0.3f).Decay(0.3f) + Noise(0.1f, 1).LowPass(900).Decay(0.08f) * 0.5f;
//     Save("thud.wav", WavFile(thud.Reverb(0.5f, 0.2f).OneShot(0.7f)));
#pragma once

#include <cstdint>
#include <vector>

#include "kit/wav.h"

namespace kit {

// The engine's usual output rate. It resamples without filtering, so sounds are cleanest when made at this one.
inline constexpr int kSynthRate = 11025;

// A frequency that is steady, or glides evenly in pitch over the length of a signal.
struct Glide {
    Glide(float hertz) : from(hertz), to(hertz) {}
    Glide(float from_hertz, float to_hertz) : from(from_hertz), to(to_hertz) {}

    float from;
    float to;
};

// Times are in seconds.
struct Signal {
    std::vector<float> samples;

    // Envelopes. A decay loses 60 dB in its time.
    Signal Attack(float time) const;
    Signal Decay(float time) const;
    Signal Release(float time) const;
    Signal Tremolo(Glide rate, float depth) const;

    // Two-pole filters. A higher `resonance` rings more, and narrows the band.
    Signal LowPass(Glide cutoff, float resonance = 0.7f) const;
    Signal HighPass(Glide cutoff, float resonance = 0.7f) const;
    Signal BandPass(Glide centre, float resonance) const;

    // Scales the loudest sample to the peak.
    Signal Level(float peak) const;

    // Soft clipping, from barely (1) to harsh (10). The peak becomes 1.
    Signal Drive(float amount) const;

    // These lengthen the signal.
    Signal After(float silence) const;
    Signal Reverb(float decay, float wet) const;

    // The finished sound, which starts and ends at silence.
    Sound OneShot(float peak) const;

    // The same for a loop: the last `overlap` seconds fade into the first, so that it has no seam.
    Sound Loop(float peak, float overlap) const;
};

// As long as the longer of the two.
Signal operator+(Signal a, const Signal& b);
Signal operator*(Signal signal, float gain);

Signal Sine(Glide pitch, float time);
Signal Saw(Glide pitch, float time);

// The same seed gives the same noise.
Signal Noise(float time, uint32_t seed);

// Clicks of uneven strength at random moments.
Signal Crackle(float clicks_per_second, float time, uint32_t seed);

// A pitch, so many equal-tempered semitones away.
float Transposed(float hertz, int semitones);

}  // namespace kit
