// Clip hulls: every obstacle is swollen by a box, so that tracing the box comes down to tracing a point.
#include <algorithm>

#include "kit/map/stages.h"

namespace kit::bsp {
namespace {

// All the places of the box's origin at which the box overlaps the obstacle. Pushing out the obstacle's own walls is
// not enough: without bevels, along the axes and along its slanted edges, sharp corners would reach too far.
Convex Swollen(const Convex& obstacle, const Bounds& box) {
    std::vector<Plane> planes = obstacle.bounds.Planes();
    const auto add_if_tangent = [&](const Plane& plane) {
        const auto is_known = [&](const Plane& known) { return Length(known.normal - plane.normal) < 1e-6; };
        const auto is_behind = [&](const Convex::Wall& wall) {
            const Side side = Classify(wall.polygon, plane);
            return side == Side::Back || side == Side::On;
        };
        if (std::ranges::none_of(planes, is_known) && std::ranges::all_of(obstacle.walls, is_behind)) {
            planes.push_back(plane);
        }
    };
    for (const Convex::Wall& wall : obstacle.walls) add_if_tangent(wall.plane);
    for (const Convex::Wall& wall : obstacle.walls) {
        Point from = wall.polygon.back();
        for (const Point& to : wall.polygon) {
            for (int axis = 0; axis < 3; ++axis) {
                const Point normal = Cross(Unit(to - from), Axis(axis));
                if (!(Length(normal) > kEpsilon)) continue;
                add_if_tangent(Plane::Through(to, Unit(normal)));
                add_if_tangent(Plane::Through(to, Unit(normal)).Flipped());
            }
            from = to;
        }
    }

    for (Plane& plane : planes) {
        for (int axis = 0; axis < 3; ++axis) {
            plane.distance -= plane.normal[axis] * (plane.normal[axis] > 0 ? box.mins[axis] : box.maxs[axis]);
        }
    }
    return Convex(planes);
}

// The parts of a wall that no other obstacle covers. Of two walls that lie flush, the earlier obstacle's remains.
std::vector<Facet> Uncovered(const Convex::Wall& wall, const Convex& owner, const std::vector<const Convex*>& nearby,
                             const Bounds& space) {
    std::vector<Polygon> pieces{space.Crop(wall.polygon)};
    if (pieces[0].empty()) return {};
    const Bounds reach = Bounds::Of(pieces[0]);
    const auto is_flush = [&](const Convex::Wall& other) {
        return Dot(other.plane.normal, wall.plane.normal) > 0 && Classify(wall.polygon, other.plane) == Side::On;
    };
    for (const Convex* other : nearby) {
        if (!other->bounds.Touches(reach) || (other > &owner && std::ranges::any_of(other->walls, is_flush))) continue;
        other->Extract(pieces);
        if (pieces.empty()) break;
    }

    std::vector<Facet> facets;
    facets.reserve(pieces.size());
    for (Polygon& piece : pieces) facets.push_back({std::move(piece), wall.plane});
    MergeFacets(facets);
    return facets;
}

}  // namespace

Tree BuildHull(const Model& model, const Bounds& box) {
    std::vector<Convex> obstacles;
    obstacles.reserve(model.clip_brushes.size());
    for (const Convex& clip : model.clip_brushes) obstacles.push_back(Swollen(clip, box));
    for (const Node& node : model.tree.nodes) {
        if (IsOpaque(node.contents) && node.cell.HasVolume()) obstacles.push_back(Swollen(node.cell, box));
    }

    std::vector<Facet> boundary;
    for (const Convex& obstacle : obstacles) {
        std::vector<const Convex*> nearby;
        for (const Convex& other : obstacles) {
            if (&other != &obstacle && other.bounds.Touches(obstacle.bounds)) nearby.push_back(&other);
        }
        for (const Convex::Wall& wall : obstacle.walls) {
            for (Facet& facet : Uncovered(wall, obstacle, nearby, model.Space())) boundary.push_back(std::move(facet));
        }
    }
    return Tree(std::move(boundary), model.Space(), [&](Point point) {
        const auto blocks = [&](const Convex& obstacle) { return obstacle.Contains(point); };
        return std::ranges::any_of(obstacles, blocks) ? Contents::Solid : Contents::Empty;
    });
}

}  // namespace kit::bsp
