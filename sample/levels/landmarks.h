// Places in the sample's maps that tests and benchmarks visit. The maps are built round these values.
#pragma once

#include "core/vec3.h"

namespace sample {

// A player's origin is this far above the floor.
inline constexpr float kStandingHeight = 24;

// Where a player stands, and the way he faces in degrees.
struct Spot {
    Vec3 origin;
    float yaw = 0;
};

// A player who walks straight ahead from `from` passes through `to`.
struct Walk {
    Spot from;
    Vec3 to;
};

struct Viewpoint {
    const char* name;
    Vec3 eye;
    Vec3 angles;
};

namespace start {

// No monster can see the porch, the hall, the stairs or the door.
inline constexpr Spot kPlayerStart{{0, -800, 24}, 90};
inline constexpr Walk kNave{kPlayerStart, {0, 96, 24}};
inline constexpr Walk kStairs{{{0, 96, 24}, 90}, {0, 384, 120}};
inline constexpr Walk kDoor{{{0, 384, 120}, 90}, {0, 672, 120}};
inline constexpr Walk kSlope{{{-736, -320, -104}, 0}, {-416, -320, 24}};

// The walk ends under water. The steps that lead out again are at the pool's north end.
inline constexpr Walk kPool{{{-864, -320, -104}, 180}, {-1088, -320, -232}};
inline constexpr float kPoolSurface = -144;

// The walk ends on the lift, which then rises.
inline constexpr Walk kLift{{{0, 1760, 216}, 90}, {0, 1912, 224}};
inline constexpr Vec3 kLiftTravel{0, 0, 248};

// The walk ends in the teleporter.
inline constexpr Walk kTeleporter{{{-1088, 448, -104}, 90}, {-1088, 592, -104}};
inline constexpr Spot kTeleportTarget{{480, 1520, 216}, 225};

inline constexpr Walk kExit{{{0, 1760, 472}, 180}, {-176, 1760, 472}};

// A player who walks straight from each point to the next goes from the start by the stairs, the door and the yard
// onto the lift, rides it up and comes to where the walk into the exit begins.
inline constexpr Vec3 kWayToExit[] = {
    kNave.to,          kStairs.to,     kDoor.to,          {-192, 672, 120},       {-192, 820, 120}, {-512, 860, 120},
    {-512, 1420, 216}, {0, 1400, 216}, kLift.from.origin, kLift.to + kLiftTravel, kExit.from.origin};

inline constexpr Vec3 kHealth{-320, -512, 24};
inline constexpr Vec3 kAmmo{320, -512, 24};
inline constexpr Vec3 kArmor{768, -320, 24};
inline constexpr Spot kWarden{{-320, 1184, 124}, 300};

inline constexpr Viewpoint kViewpoints[] = {
    {"porch", {0, -800, 46}, {0, 90, 0}},        {"hall", {-120, -420, 46}, {-10, 70, 0}},
    {"dais", {60, 480, 142}, {5, 262, 0}},       {"library", {480, -400, 46}, {0, 10, 0}},
    {"cistern", {-960, -600, -82}, {0, 115, 0}}, {"forge", {-1088, 220, -82}, {0, 90, 0}},
    {"yard", {-192, 820, 142}, {-12, 75, 0}},    {"belvedere", {120, 1700, 494}, {-5, 170, 0}},
};

}  // namespace start

namespace ridge {

inline constexpr Spot kPlayerStart{{0, -1120, 24}, 90};
inline constexpr Walk kExit{{{0, 1040, 216}, 90}, {0, 1216, 216}};

}  // namespace ridge
}  // namespace sample
