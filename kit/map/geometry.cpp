// Clipping of polygons, boxes and convex volumes.
#include "kit/map/geometry.h"

#include <algorithm>

namespace kit::bsp {

int MainAxis(Point direction) {
    // Ties go to z, then to x: (0.7, 0, 0.7) gives 2 and (1, 1, 0) gives 0. The small margin keeps
    // rounding from deciding.
    int best = 2;
    for (const int axis : {0, 1}) {
        if (std::abs(direction[axis]) > std::abs(direction[best]) + 1e-9) best = axis;
    }
    return best;
}

Point NearestOnSegment(Point point, Point from, Point to) {
    const Point along = to - from;
    // The ends must differ, since the squared length of the segment is the divisor. The clamp
    // turns places beyond an end into that end.
    return from + along * std::clamp(Dot(point - from, along) / Dot(along, along), 0.0, 1.0);
}

bool Plane::Matches(const Plane& other) const {
    // The facing counts: normal kUp at 64 and normal kDown at -64 are one plane in space, yet do
    // not match.
    return std::abs(distance - other.distance) < kEpsilon / 4 && Length(normal - other.normal) < 1e-8;
}

Side Classify(const Polygon& polygon, const Plane& plane) {
    bool front = false, back = false;
    for (const Point& point : polygon) {
        const double height = plane.Height(point);
        front |= height > kEpsilon;
        back |= height < -kEpsilon;
    }
    return front ? (back ? Side::Across : Side::Front) : (back ? Side::Back : Side::On);
}

Polygon FrontPart(Polygon polygon, const Plane& plane) {
    const Side side = Classify(polygon, plane);
    if (side == Side::Back) return {};
    // A polygon that lies in the plane is returned whole, for the plane and for its flip alike.
    // The constructor of Convex relies on that when it clips a sheet by its own plane.
    if (side != Side::Across) return polygon;

    Polygon part;
    part.reserve(polygon.size() + 1);
    Point from = polygon.back();
    for (const Point& to : polygon) {
        const double a = plane.Height(from), b = plane.Height(to);
        // A corner is made only where an edge truly crosses: heights 3 and -1 put it 3/4 of the
        // way along. Corners within the tolerance are kept as they are, so no near twin appears
        // beside them.
        if (std::min(a, b) < -kEpsilon && std::max(a, b) > kEpsilon) part.push_back(from + (to - from) * (a / (a - b)));
        if (b >= -kEpsilon) part.push_back(to);
        from = to;
    }
    return part;
}

Polygon Sheet(const Plane& plane) {
    const Point centre = plane.normal * plane.distance;
    // The axis after the main one is never parallel to the normal, so the cross product has a
    // direction. The corners run anticlockwise seen from the front, and clipping keeps that order.
    const Point u = Unit(Cross(Axis((MainAxis(plane.normal) + 1) % 3), plane.normal)) * kFar;
    const Point v = Cross(plane.normal, u);
    return {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
}

Point Centre(const Polygon& polygon) {
    Point sum;
    for (const Point& point : polygon) sum = sum + point;
    return sum / polygon.size();
}

double Area(const Polygon& polygon) {
    Point sum;
    for (size_t i = 2; i < polygon.size(); ++i) sum = sum + Cross(polygon[i - 1] - polygon[0], polygon[i] - polygon[0]);
    return Length(sum) / 2;
}

Bounds Bounds::Of(const Polygon& polygon) {
    Bounds bounds;
    for (const Point& point : polygon) bounds.Add({point, point});
    return bounds;
}

void Bounds::Add(const Bounds& other) {
    mins = {std::min(mins.x, other.mins.x), std::min(mins.y, other.mins.y), std::min(mins.z, other.mins.z)};
    maxs = {std::max(maxs.x, other.maxs.x), std::max(maxs.y, other.maxs.y), std::max(maxs.z, other.maxs.z)};
}

Bounds Bounds::Grown(double margin) const {
    const Point step{margin, margin, margin};
    return {mins - step, maxs + step};
}

bool Bounds::Encloses(const Bounds& other) const {
    return mins.x <= other.mins.x && mins.y <= other.mins.y && mins.z <= other.mins.z &&  //
           maxs.x >= other.maxs.x && maxs.y >= other.maxs.y && maxs.z >= other.maxs.z;
}

bool Bounds::Touches(const Bounds& other) const {
    for (int axis = 0; axis < 3; ++axis) {
        if (mins[axis] > other.maxs[axis] + kEpsilon || maxs[axis] < other.mins[axis] - kEpsilon) return false;
    }
    return true;
}

double Bounds::DistanceTo(const Bounds& other) const {
    Point gap;
    for (int axis = 0; axis < 3; ++axis) {
        // Where the boxes overlap on an axis, both differences are negative and the gap is 0.
        // Boxes 3 apart in x and 4 in y are 5 apart.
        gap[axis] = std::max({mins[axis] - other.maxs[axis], other.mins[axis] - maxs[axis], 0.0});
    }
    return Length(gap);
}

Polygon Bounds::Crop(Polygon polygon) const {
    for (int axis = 0; axis < 3; ++axis) {
        polygon = FrontPart(std::move(polygon), {Axis(axis), mins[axis]});
        polygon = FrontPart(std::move(polygon), {Axis(axis) * -1, -maxs[axis]});
    }
    return polygon;
}

std::vector<Plane> Bounds::Planes() const {
    std::vector<Plane> planes;
    for (int axis = 0; axis < 3; ++axis) {
        planes.push_back({Axis(axis), maxs[axis]});
        planes.push_back({Axis(axis) * -1, -mins[axis]});
    }
    return planes;
}

Convex::Convex(const std::vector<Plane>& planes) {
    for (size_t i = 0; i < planes.size(); ++i) {
        Polygon polygon = Sheet(planes[i]);
        for (size_t other = 0; other < planes.size() && !polygon.empty(); ++other) {
            // Of matching planes only the last keeps its wall, so the later side gives the surface
            // and no wall is there twice. FrontPart hands an emptied polygon back empty.
            if (other > i && planes[other].Matches(planes[i])) polygon.clear();
            polygon = FrontPart(std::move(polygon), planes[other].Flipped());
        }
        if (polygon.empty()) continue;
        bounds.Add(Bounds::Of(polygon));
        walls.push_back({planes[i], std::move(polygon), i});
    }
}

bool Convex::Contains(Point point) const {
    return bounds.Touches({point, point}) &&
           std::ranges::all_of(walls, [&](const Wall& wall) { return wall.plane.Height(point) <= kEpsilon; });
}

Point Convex::Centre() const {
    Point sum;
    for (const Wall& wall : walls) sum = sum + bsp::Centre(wall.polygon);
    return sum / walls.size();
}

Polygon Convex::Crop(Polygon polygon) const {
    for (const Wall& wall : walls) polygon = FrontPart(std::move(polygon), wall.plane.Flipped());
    return polygon;
}

Convex Convex::Behind(const Plane& plane, const Polygon& section) const {
    Convex part;
    const auto keep = [&](const Plane& wall_plane, Polygon polygon) {
        part.bounds.Add(Bounds::Of(polygon));
        if (!polygon.empty()) part.walls.push_back({wall_plane, std::move(polygon)});
    };
    for (const Wall& wall : walls) keep(wall.plane, FrontPart(wall.polygon, plane.Flipped()));
    // The section closes the cut. It is taken as it comes, so the caller must have cropped it to
    // this volume.
    keep(plane, section);
    return part;
}

std::vector<Polygon> Convex::Extract(std::vector<Polygon>& polygons) const {
    std::vector<Polygon> inside;
    // From the back, so that the pieces appended on the way are not visited.
    for (size_t i = polygons.size(); i-- > 0;) {
        const auto excludes = [&](const Wall& wall) { return Classify(polygons[i], wall.plane) == Side::Front; };
        // A polygon that does not reach inside stays whole; splitting it along the walls would
        // leave needless pieces.
        if (std::ranges::any_of(walls, excludes) || Crop(polygons[i]).empty()) continue;
        // The last polygon fills the gap. As the loop runs downwards, that one has been visited
        // already or is a piece from outside.
        std::swap(polygons[i], polygons.back());
        Polygon rest = std::move(polygons.back());
        polygons.pop_back();
        // Each wall that crosses cuts off an outside piece, and the rest goes on to the next wall:
        // a large sheet through the middle of a box gives four pieces outside and one inside.
        for (const Wall& wall : walls) {
            if (Classify(rest, wall.plane) != Side::Across) continue;
            polygons.push_back(FrontPart(rest, wall.plane));
            rest = FrontPart(std::move(rest), wall.plane.Flipped());
        }
        inside.push_back(std::move(rest));
    }
    return inside;
}

}  // namespace kit::bsp
