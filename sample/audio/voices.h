// The building blocks that the sample's sounds and music share.
#pragma once

#include "kit/synth.h"

namespace sample {

// Most sounds peak here: one that is hard to the side is mixed at twice its level, and should not clip.
inline constexpr float kLoud = 0.7f;

// A low, dull blow whose pitch drops.
kit::Signal Thump(float hertz, float time);

// A burst of noise round a frequency.
kit::Signal Hiss(kit::Glide centre, float time, uint32_t seed);

// A clear, tuned strike.
kit::Signal Chime(float hertz, float time);

// A strike on metal, whose overtones are out of tune.
kit::Signal Clang(float hertz, float time);

// A throat: a buzz through the two resonances that make a vowel.
kit::Signal Voice(kit::Glide pitch, kit::Glide first_formant, kit::Glide second_formant, float time);

// Rising drips at random moments.
kit::Signal Bubbles(int count, float lowest_hertz, float time, uint32_t seed);

}  // namespace sample
