// The map compiler's geometry. It works in double precision, so that one small tolerance serves everywhere.
#pragma once

#include <cmath>
#include <vector>

#include "core/vec3.h"

namespace kit::bsp {

inline constexpr double kEpsilon = 0.001;  // A point this close to a plane lies on it.
inline constexpr double kFar = 1 << 17;    // Beyond any map.

struct Point {
    double x = 0;
    double y = 0;
    double z = 0;

    double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point operator*(Point p, double s) { return {p.x * s, p.y * s, p.z * s}; }
inline Point operator/(Point p, double s) { return {p.x / s, p.y / s, p.z / s}; }
inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Point Cross(Point a, Point b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Length(Point p) { return std::sqrt(Dot(p, p)); }
inline Point Unit(Point p) { return p / Length(p); }
inline bool Coincide(Point a, Point b) { return Dot(a - b, a - b) < kEpsilon * kEpsilon; }
inline Point Axis(int axis) { return axis == 0 ? Point{1, 0, 0} : axis == 1 ? Point{0, 1, 0} : Point{0, 0, 1}; }
inline Point Widen(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 Narrow(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}; }

int MainAxis(Point direction);  // Of equals, z comes first, then x.
Point NearestOnSegment(Point point, Point from, Point to);

struct Plane {
    Point normal;
    double distance = 0;

    static Plane Through(Point point, Point unit_normal) { return {unit_normal, Dot(point, unit_normal)}; }
    double Height(Point point) const { return Dot(point, normal) - distance; }
    Plane Flipped() const { return {normal * -1, -distance}; }
    bool IsAxial() const { return std::abs(normal[MainAxis(normal)]) == 1; }
    bool Matches(const Plane& other) const;
};

// Convex, and anticlockwise as seen from the front.
using Polygon = std::vector<Point>;

enum class Side { On, Front, Back, Across };

Side Classify(const Polygon& polygon, const Plane& plane);
// What is not behind the plane: nothing of a polygon that only touches it from behind, all of one that lies on it.
Polygon FrontPart(Polygon polygon, const Plane& plane);
Polygon Sheet(const Plane& plane);  // A square on the plane that is larger than any map.
Point Centre(const Polygon& polygon);
double Area(const Polygon& polygon);

// Holds nothing until something is added.
struct Bounds {
    Point mins{kFar, kFar, kFar};
    Point maxs{-kFar, -kFar, -kFar};

    static Bounds Of(const Polygon& polygon);
    void Add(const Bounds& other);
    bool IsEmpty() const { return mins.x > maxs.x; }
    Bounds Grown(double margin) const;
    bool Encloses(const Bounds& other) const;
    bool Touches(const Bounds& other) const;
    double DistanceTo(const Bounds& other) const;
    Polygon Crop(Polygon polygon) const;
    std::vector<Plane> Planes() const;
};

// A convex volume, which includes its boundary.
struct Convex {
    struct Wall {
        Plane plane;  // Faces outwards.
        Polygon polygon;
        size_t source = 0;  // Which of the constructor's planes this is.
    };

    std::vector<Wall> walls;
    Bounds bounds;

    Convex() = default;
    explicit Convex(const std::vector<Plane>& planes);  // The space behind them all. Of equal planes, the last counts.

    bool HasVolume() const { return walls.size() >= 4; }
    bool Contains(Point point) const;
    Point Centre() const;
    Polygon Crop(Polygon polygon) const;
    // The part behind a plane, given the plane's section through the volume.
    Convex Behind(const Plane& plane, const Polygon& section) const;
    // Takes the parts that lie in the volume out of a list of polygons, and returns them.
    std::vector<Polygon> Extract(std::vector<Polygon>& polygons) const;
};

}  // namespace kit::bsp
