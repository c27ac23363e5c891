// A 64-bit linear congruential generator. Only its top bits are given out, so callers may mask off the low ones.
#include "core/random.h"

namespace {

uint64_t state = 1;

}  // namespace

int Random() {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>(state >> 49);
}

Vec3 RandomSignedVector() { return Vec3{RandomFraction(), RandomFraction(), RandomFraction()} * 2 - Splat(1); }

void SeedRandom(uint64_t seed) { state = seed; }
