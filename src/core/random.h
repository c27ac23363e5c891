// The engine's one random generator.
#pragma once

#include <cstdint>

#include "core/vec3.h"

inline constexpr int kRandomMax = 32767;

// 0 to kRandomMax.
int Random();

// 0 to 1, both included.
inline float RandomFraction() { return static_cast<float>(Random()) / kRandomMax; }

// From -1 to 1 on each axis.
Vec3 RandomSignedVector();

inline bool Coin() { return (Random() & 1) != 0; }

void SeedRandom(uint64_t seed);
