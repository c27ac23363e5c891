// The second map: bastions and bridges along a mountain ridge, and the country round them.
#pragma once

#include "core/vec3.h"

namespace sample::ridge {

// The map, the terrain and the skybox are lit by the same sun. maps/cfgs/ridge.cfg puts its glare in the same place.
inline constexpr Vec3 kTowardsSun{0.82f, -0.34f, 0.46f};
inline constexpr Vec3 kSunlight{1.05f, 0.85f, 0.6f};
inline constexpr Vec3 kSkylight{0.58f, 0.68f, 0.92f};

// The colour of the horizon, into which the fog makes the terrain fade.
inline constexpr Vec3 kHaze{0.74f, 0.8f, 0.88f};

inline constexpr char kSkybox[] = "morning";

}  // namespace sample::ridge
