// Flares: glowing sprites that effects ask for and that the renderer draws, most of them for one frame.
#pragma once

#include <span>

#include "core/vec3.h"

// Any other number counts as Normal.
enum class FlareType {
    Normal = 0,  // for one frame, unless a wall is in the way
    Persistent = 1,
    ThroughWalls = 2,
    DepthTested = 666,
};

// Stands for the particle system's flare picture.
inline constexpr int kStandardFlareTexture = 0;

struct flare_t {
    bool active = false;
    Vec3 origin;
    int scale = 0;
    FlareType type = FlareType::Normal;
    int alpha = 0;  // this and the colour run from 0 to 255
    Vec3 color;
    int texture = kStandardFlareTexture;
};

// A full table takes no more.
void R_AddFlare(Vec3 origin, int scale, FlareType type, int alpha, Vec3 color, int texture);

inline void R_AddColoredFlare(Vec3 origin, int scale, FlareType type, int alpha, Vec3 color) {
    R_AddFlare(origin, scale, type, alpha, color, kStandardFlareTexture);
}
inline void R_AddWhiteFlare(Vec3 origin, int scale, FlareType type, int alpha) {
    R_AddColoredFlare(origin, scale, type, alpha, Splat(255));
}

// The whole table, free records included. The renderer frees all but the persistent ones every frame.
std::span<flare_t> R_Flares();

void R_ClearFlares();
