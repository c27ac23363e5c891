// The particle effects that need only a point, numbered in the order of the builtins that start them.
#pragma once

#include "core/vec3.h"

inline constexpr int kPointEffectCount = 52;

// Effect 0 belongs to builtin #121. A number outside the table does nothing.
void Part_RunPointEffect(int number, const Vec3& point);
