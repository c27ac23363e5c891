// The mason's vocabulary: vaults, stairs, columns, domes and pictures that fit their frames.
#pragma once

#include <string>
#include <vector>

#include "kit/map.h"

namespace sample {

using kit::Box;
using kit::Brush;
using kit::Contents;
using kit::kDown;
using kit::kEast;
using kit::kNorth;
using kit::kSouth;
using kit::kUp;
using kit::kWest;
using kit::Prism;
using kit::Room;
using kit::Surface;

// The box between two opposite corners, given in any order: convenient for things that are mirrored.
Brush Block(Vec3 corner, Vec3 opposite, const Surface& surface, Contents contents = Contents::Solid);

// A box that stands on `base` and reaches `half_width` to every side.
Brush Slab(Vec3 base, float half_width, float height, const Surface& surface);

// Empty space between two corners that runs `along` an axis, and whose top `rise` units are a round arch.
Brush Vault(Vec3 corner, Vec3 opposite, Vec3 along, float rise, const Surface& walls, const Surface& ceiling);

// A bar from one point to another, with a regular outline.
Brush Beam(Vec3 from, Vec3 to, float radius, int sides, const Surface& surface, Contents contents = Contents::Solid);

// An eight-sided half ball.
Brush Dome(Vec3 base, float radius, float height, const Surface& surface, Contents contents = Contents::Solid);

// A texture laid so that its top left corner, seen from the side that `normal` points to, is at a point.
Surface Pinned(std::string texture, Vec3 top_left, Vec3 normal, float scale = 1);

// A place on a wall: the middle of something's lower edge, and the direction out of the wall.
struct WallPlace {
    Vec3 foot;
    Vec3 normal;

    // Measured rightwards as one faces the wall, out of it, and up.
    Vec3 At(float right, float out, float up) const {
        return foot + Cross(kUp, normal) * right + normal * out + kUp * up;
    }
};

// Steps of 16 units that fill a box and climb towards a compass direction.
void AddStairs(kit::Map& map, Vec3 mins, Vec3 maxs, Vec3 uphill, const Surface& risers, const Surface& treads);

// A fluted shaft between a square base and a square capital.
void AddColumn(kit::Map& map, Vec3 base, float radius, float height);

// One whole repeat of a texture, on a board that stands `depth` out of the wall; a negative depth sinks it.
void AddPanel(kit::Map& map, WallPlace place, float width, float height, float depth, const std::string& texture,
              float scale = 1);

// A round-headed opening through a wall, in a frame of dressed stone that stands proud of the wall's front.
void AddArchway(kit::Map& map, WallPlace place, float width, float height, float depth, const Surface& floor);

// A round-headed recess.
void AddNiche(kit::Map& map, WallPlace place, float width, float height, float depth, const Surface& back);

// Merlons on top of a wall that fills the box in plan.
void AddBattlements(kit::Map& map, Vec3 mins, Vec3 maxs, Vec3 along, const Surface& surface);

}  // namespace sample
