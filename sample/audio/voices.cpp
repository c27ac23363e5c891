// The building blocks of the sample's sounds. Each peaks at about 1.
#include "sample/audio/voices.h"

#include <initializer_list>

namespace sample {

using kit::Glide;
using kit::Noise;
using kit::Signal;
using kit::Sine;

namespace {

// Digital sound can't hold frequencies above half the sample rate: they fold back as false lower
// tones. Stopping at 0.45 leaves a margin.
constexpr float kHighestPartial = kit::kSynthRate * 0.45f;

// Higher partials are fainter and die sooner.
Signal Strike(float hertz, float time, std::initializer_list<float> ratios, float brightness) {
    Signal sum;
    float gain = 1;
    for (const float ratio : ratios) {
        // The first partial decays over the full `time`. At a brightness of 0.35 the second has
        // that gain and decays over 0.675 of it. A partial that is too high is skipped, but still
        // lowers the gain for the next.
        if (hertz * ratio < kHighestPartial) sum = sum + Sine(hertz * ratio, time).Decay(time * (1 + gain) / 2) * gain;
        gain *= brightness;
    }
    return sum.Attack(0.002f).Level(1);
}

}  // namespace

Signal Thump(float hertz, float time) { return Sine({hertz, hertz * 0.3f}, time).Decay(time).Drive(1.5f); }

Signal Hiss(Glide centre, float time, uint32_t seed) {
    return Noise(time, seed).BandPass(centre, 1.2f).Decay(time).Level(1);
}

Signal Chime(float hertz, float time) { return Strike(hertz, time, {1, 2, 3, 4.02f}, 0.35f); }
Signal Clang(float hertz, float time) { return Strike(hertz, time, {1, 1.47f, 2.09f, 2.76f, 3.93f, 5.4f}, 0.75f); }

Signal Voice(Glide pitch, Glide first_formant, Glide second_formant, float time) {
    // The seed is fixed, so the breath in each voice starts from the same noise.
    const Signal buzz = kit::Saw(pitch, time) + Noise(time, 7) * 0.25f;
    const Signal vowel = buzz.BandPass(first_formant, 5) + buzz.BandPass(second_formant, 7) * 0.7f;
    return (vowel + buzz.LowPass(300) * 0.2f).Attack(0.02f).Release(time * 0.6f).Level(1);
}

Signal Bubbles(int count, float lowest_hertz, float time, uint32_t seed) {
    const std::vector<float> chances = Noise(1, seed).samples;
    // Turns samples from -1 to 1 into chances from 0 to 1. Each bubble takes three with no check
    // for the end, so one second of noise must hold three times `count`.
    auto chance = [next = chances.begin()]() mutable { return (1 + *next++) / 2; };
    Signal sum;
    for (int bubble = 0; bubble < count; ++bubble) {
        const float hertz = lowest_hertz * (1 + 2.5f * chance());
        const float gain = chance();
        // `time` limits when a drip starts, so the result can run 0.09 seconds longer.
        sum = sum + (Sine({hertz, hertz * 1.9f}, 0.09f).Attack(0.004f).Decay(0.09f) * gain).After(time * chance());
    }
    return sum.Level(1);
}

}  // namespace sample
