// What must hold for any map, checked on jumbles of overlapping rooms, slopes, columns and pools.
#include <algorithm>
#include <map>
#include <random>

#include "tests/kit/map_fixture.h"

namespace {

// Builds a random map from each seed, compiles and loads it, and compares the result with what the
// brushes or the faces say on their own. Points are drawn near the brushes, where mistakes are
// likely. The tests cover contents, the hulls for boxes, closed walls and visibility. The seed
// alone decides the map and the points, so a failure can be repeated, but an additional draw
// changes everything that follows it.
constexpr float kMargin = 0.1f;  // Points this close to a boundary may fall either way.

// How far a point is outside a brush; negative inside.
float Clearance(const kit::Brush& brush, Vec3 point) {
    // A brush is the space behind all its sides, so the side that the point is furthest in front
    // of decides. Beyond an edge or corner the result is less than the true distance.
    float most = -1e9f;
    for (const auto& side : brush.sides) most = std::max(most, Dot(point - side.point, Normalized(side.normal)));
    return most;
}

// Cuts the polygon down to the box, one side after another. Whatever is left lies inside, so an
// empty rest means that the two do not meet.
bool ReachesInto(std::vector<Vec3> polygon, Vec3 mins, Vec3 maxs) {
    for (int side = 0; side < 6 && !polygon.empty(); ++side) {
        const int axis = side / 2;
        // How far a point lies within the current side, negative outside. Even numbers are the low
        // sides and odd ones the high sides.
        const auto depth = [&](Vec3 point) { return side % 2 ? maxs[axis] - point[axis] : point[axis] - mins[axis]; };
        std::vector<Vec3> kept;
        Vec3 from = polygon.back();
        for (const Vec3 to : polygon) {
            const float a = depth(from), b = depth(to);
            // The edge crosses the side here. With depths of -1 and 3 the cut is at -1 / -4, a
            // quarter of the way.
            if ((a < 0) != (b < 0)) kept.push_back(Lerp(from, to, a / (a - b)));
            // Zero counts as inside, so a polygon that merely touches the box is kept.
            if (b >= 0) kept.push_back(to);
            from = to;
        }
        polygon = std::move(kept);
    }
    return !polygon.empty();
}

class Jumble : public CompiledMapTest, public testing::WithParamInterface<int> {
protected:
    Jumble() : random_(GetParam()), map(MakeMap()), world(Load(map)) {}

    int Below(int limit) { return static_cast<int>(random_() % limit); }

    // Somewhere in or just around one of the brushes.
    Vec3 AnyPoint() {
        const auto& sides = map.brushes[Below(static_cast<int>(map.brushes.size()))].sides;
        Vec3 mins = sides[0].point, maxs = mins;
        for (const auto& side : sides) {
            mins = Min(mins, side.point - Splat(48));
            maxs = Max(maxs, side.point + Splat(48));
        }
        // The half keeps the point off both ends of the range, and the prime number of steps makes
        // it unlikely to fall on the grid of 32 where the sides lie.
        return mins + Multiply(maxs - mins, Vec3{Below(9973) + 0.5f, Below(9973) + 0.5f, Below(9973) + 0.5f} / 9973);
    }

    Vec3 OpenPoint() {
        // Draws until a point is not solid, which ends only if the map has some open space.
        Vec3 point = AnyPoint();
        while (ContentsAt(world, point) == Contents::Solid) point = AnyPoint();
        return point;
    }

private:
    // On a grid, so that many sides lie flush.
    Vec3 Steps(int across, int high) {
        return Vec3{1.0f * Below(across), 1.0f * Below(across), 1.0f * Below(high)} * 32;
    }

    kit::Map MakeMap() {
        constexpr Vec3 kUphill[] = {kit::kEast, kit::kWest, kit::kNorth, kit::kSouth};
        // Even seeds make version 29 and odd ones version 30, so the chosen seeds cover both.
        kit::Map made{.version = 29 + GetParam() % 2};
        for (int i = 0; i < 40; ++i) {
            const Vec3 mins = Steps(24, 4) - Splat(256), size = Steps(5, 4) + Splat(32);
            const kit::Surface look(i % 2 ? "a" : "b", 0.3f + 0.35f * Below(4));
            // The first twelve brushes are always rooms, since everything outside a brush is solid
            // and the later shapes need space to stand in. After that a room can still come up and
            // cut into what is there.
            switch (i < 12 ? 0 : Below(6)) {
                case 0: made.Add(kit::Room(mins, mins + Steps(10, 4) + Splat(96), look)); break;
                case 1: made.Add(kit::Box(mins, mins + size, look)); break;
                case 2: made.Add(kit::Wedge(mins, mins + size, kUphill[Below(4)], look)); break;
                case 3: made.Add(kit::Prism(mins, size.x / 2, size.z, 3 + Below(6), look)); break;
                case 4:
                    made.Add(kit::Box(mins, mins + size, look).Cut(mins + size / 2, size - Steps(4, 1), look));
                    break;
                case 5: made.Add(kit::Box(mins, mins + size * 2, "*pool", kit::Contents::Water)); break;
            }
        }
        return made;
    }

    // Members are initialized in the order of their declaration: the generator must stand before
    // the map that draws from it, and the map before the world compiled from it.
    std::mt19937 random_;

protected:
    const kit::Map map;
    const model_t& world;
};

TEST_P(Jumble, ContentsAreWhatTheBrushesLeave) {
    for (int i = 0; i < 3000; ++i) {
        const Vec3 point = AnyPoint();
        // A point in no brush at all is solid.
        bool solid = true, wet = false, doubtful = false;
        for (const kit::Brush& brush : map.brushes) {
            const float clearance = Clearance(brush, point);
            doubtful |= std::abs(clearance) < kMargin;
            if (clearance > 0) continue;
            wet |= brush.contents == kit::Contents::Water;
            // The last brush other than water that holds the point decides, so a later room opens
            // an earlier box. Water only wets the point and shows where that decision leaves it
            // open.
            if (brush.contents != kit::Contents::Water) solid = brush.contents == kit::Contents::Solid;
        }
        // Close to the plane of a side, rounding may put the point on either side of it.
        if (doubtful) continue;
        ASSERT_EQ(ContentsAt(world, point), solid ? Contents::Solid : wet ? Contents::Water : Contents::Empty);
    }
}

TEST_P(Jumble, ABoxFitsExactlyWhereItTouchesNoWall) {
    struct Wall {
        std::vector<Vec3> corners;
        Vec3 mins = Splat(1e9f);
        Vec3 maxs = Splat(-1e9f);
    };
    std::vector<Wall> walls;
    for (const bspsurface_t& surface : world.surfaces) {
        // The surface of a pool does not stop a box.
        if (surface.flags.has(SurfaceFlag::Turbulent)) continue;
        Wall& wall = walls.emplace_back(Wall{Corners(world, surface)});
        for (const Vec3 corner : wall.corners) {
            wall.mins = Min(wall.mins, corner);
            wall.maxs = Max(wall.maxs, corner);
        }
    }
    const auto touches_wall = [&](Vec3 mins, Vec3 maxs) {
        return std::ranges::any_of(walls, [&](const Wall& wall) {
            // A cheap test that spares most walls the clipping; height is left to the clipping
            // itself.
            const bool apart =
                wall.mins.x > maxs.x || wall.maxs.x < mins.x || wall.mins.y > maxs.y || wall.maxs.y < mins.y;
            return !apart && ReachesInto(wall.corners, mins, maxs);
        });
    };

    for (int i = 0; i < 1500; ++i) {
        const int hull = 1 + i % 3;
        // The point itself is in the open, so a box around it can only be blocked by reaching a
        // wall.
        const Vec3 point = OpenPoint();
        const Vec3 mins = point + world.hulls[hull].clip_mins, maxs = point + world.hulls[hull].clip_maxs;
        const bool blocked = ContentsAt(world, point, hull) == Contents::Solid;
        // Allows for rounding in both directions. A blocked box is made larger by the margin and
        // must then touch a wall, and a free one smaller and must then touch none.
        const Vec3 margin = Splat(blocked ? kMargin : -kMargin);
        ASSERT_EQ(touches_wall(mins - margin, maxs + margin), blocked) << hull << " at " << kit::Key("", point).value;
    }
}

// A crack, a T-junction or a hidden face would leave an edge that no other face runs back along.
TEST_P(Jumble, TheWallsAreWatertight) {
    std::map<std::array<float, 6>, int> balance;
    for (const bspsurface_t& surface : world.surfaces) {
        const std::vector<Vec3> corners = Corners(world, surface);
        Vec3 from = corners.back();
        for (const Vec3 to : corners) {
            // Neighbouring faces wind the same way and so run along their common edge in opposite
            // directions. Each adds one where the other takes one away, which leaves zero. The
            // coordinates are compared exactly, so corners that differ by a rounding error count
            // as a gap.
            ++balance[{from.x, from.y, from.z, to.x, to.y, to.z}];
            --balance[{to.x, to.y, to.z, from.x, from.y, from.z}];
            from = to;
        }
    }
    for (const auto& [edge, count] : balance) ASSERT_EQ(count, 0) << testing::PrintToString(edge);
}

TEST_P(Jumble, WhateverALineOfSightMeetsIsDrawn) {
    int misses = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 eye = OpenPoint();
        // The line is drawn out to a hundred times its length, so that it nearly always runs on
        // into a wall.
        const trace_t sight = Mod_TraceHull(world.hulls[0], eye, eye + (OpenPoint() - eye) * 100);
        ASSERT_TRUE(MaySee(world, eye, sight.endpos));
        if (sight.fraction == 1) continue;

        // The trace stops just short of the wall, which at an edge can be in front of the neighbouring leaf.
        const bspleaf_t& leaf = *Mod_PointInLeaf(sight.endpos, &world);
        const auto is_hit = [&](const bspsurface_t* surface) { return Covers(world, *surface, sight.endpos); };
        // Counts the hits for which none of the faces listed in the leaf covers the end of the
        // line. Up to 10 in 2000 are put down to the edges.
        misses += std::ranges::none_of(leaf.marksurfaces, is_hit);
        for (const BspElement* part = &leaf; part; part = part->parent) {
            // Clamping leaves a point unchanged only if it is inside the bounds. The leaf and all
            // nodes above it must hold the point, or the wall could be skipped when the tree is
            // drawn.
            ASSERT_EQ(Min(Max(sight.endpos, part->mins), part->maxs), sight.endpos);
        }
    }
    EXPECT_LE(misses, 10);
}

// In 8 and 43 a brush touches a wall with an edge alone; in 138 a column stands a hair off a corner.
INSTANTIATE_TEST_SUITE_P(Seeds, Jumble, testing::Values(1, 8, 43, 138));

}  // namespace
