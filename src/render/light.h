// Light in the world: the animated styles, the surfaces that dynamic lights reach, and the light at a point.
#pragma once

#include <array>
#include <cstdint>

#include "core/vec3.h"

struct BspElement;
struct dlight_t;

inline constexpr int kNormalStyleValue = 256;

// How bright each style is now, indexed by the style bytes of a surface.
extern std::array<int, 256> r_style_values;

// For a new map.
void R_ResetLights();

void R_AnimateLights();

// Surfaces keep one bit for each light, which every 32nd light shares.
constexpr uint32_t DlightBit(int number) { return uint32_t{1} << (number % 32); }

// Marks the world's surfaces that live lights reach in this scene.
void R_PushDlights();

// Marks the surfaces under a node that one light reaches. `origin` is the light's, in the space of that tree.
void R_MarkLights(Vec3 origin, float radius, uint32_t bit, BspElement& element);

// "r_ambient" plus the map's own light on the floor under a point, as red, green and blue. 128 shows a texture as it
// was painted. Dynamic lights are not included. A map without light data gives 255.
Vec3 R_LightPoint(Vec3 point);
