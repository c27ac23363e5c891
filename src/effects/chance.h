// The random values that effects are made of. Most are floats, since they go straight into a particle's fields.
//
// The arguments of a call and the two sides of an operator are evaluated in no fixed order, and compilers differ in
// it. So no call or operator takes two of these draws at once: they are named first, in the order the recipe gives,
// and one seed makes the same effects whatever compiler built the engine.
#pragma once

#include <concepts>

#include "core/math.h"
#include "core/random.h"
#include "core/vec3.h"

// 0 to `limit`, both included.
inline float Rnd(float limit) { return RandomFraction() * limit; }

// The same, truncated: `limit` itself comes up once in 32768 times.
inline int RndInt(float limit) { return ToInt(Rnd(limit)); }

// The bits of `mask`, each set or not. A mask with gaps gives a few far-apart values, which some recipes count on.
// An offset, added before the mask, keeps the spread but gives each draw another value of it; a negative one wraps.
inline float Bits(int mask, int offset = 0) { return static_cast<float>((Random() + offset) & mask); }

// The same spread, counted down from `start`: the bits of `start` minus the draw.
inline float BitsDown(int mask, int start) { return static_cast<float>((start - Random()) & mask); }

inline bool Chance(float percent) { return Rnd(100) < percent; }

// `first` half of the time, and each of the others a quarter.
template <typename T>
T MostlyFirst(T first, T second, T third) {
    if (Coin()) return first;
    return Coin() ? second : third;
}

// A vector of three separate results of `draw`.
template <typename Draw>
Vec3 PerAxis(Draw draw) {
    return {static_cast<float>(draw()), static_cast<float>(draw()), static_cast<float>(draw())};
}

// Anywhere within `reach` on each axis.
inline Vec3 Jitter(float reach) {
    return PerAxis([reach] { return Rnd(2 * reach) - reach; });
}

// Bits(mask) - bias on each axis.
inline Vec3 Scatter(int mask, float bias) {
    return PerAxis([mask, bias] { return Bits(mask) - bias; });
}

// The same in x and y, with a given z.
inline Vec3 ScatterFlat(int mask, float bias, float z) { return {Bits(mask) - bias, Bits(mask) - bias, z}; }

// The same, with z a draw of its own, taken after those of x and y.
template <typename Draw>
    requires std::invocable<Draw>
Vec3 ScatterFlat(int mask, float bias, Draw z) {
    return {Bits(mask) - bias, Bits(mask) - bias, static_cast<float>(z())};
}
