// Angles, planes and the one conversion from floating point to integer.
#pragma once

#include <cstdint>
#include <limits>

#include "core/vec3.h"

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr float kDegreesToRadians = static_cast<float>(kPi / 180);

// Truncates toward zero. NaN gives 0, and values out of range give the nearest int.
constexpr int ToInt(double value) {
    if (value > -2147483648.0 && value < 2147483648.0) return static_cast<int>(value);
    if (value > 0) return std::numeric_limits<int>::max();
    return value < 0 ? std::numeric_limits<int>::min() : 0;
}

struct Basis {
    Vec3 forward;
    Vec3 right;
    Vec3 up;
};

Basis AnglesToVectors(Vec3 angles);

// The same worked out in double precision, for traces and pushers.
Basis AnglesToVectorsDouble(Vec3 angles);

// Some right and up for a unit forward vector.
Basis VectorMakeRightUp(Vec3 forward);

Vec3 RotatePointAboutAxis(Vec3 direction, Vec3 point, float degrees);

// Reduces to [0, 360) in steps of 1/65536 of a turn.
float AngleWrap360(float degrees);

struct plane_t {
    static constexpr uint8_t kFirstSlantedType = 3;

    Vec3 normal;
    float dist = 0;
    uint8_t type = kFirstSlantedType;  // Below that, the axis that the plane faces along.
    uint8_t signbits = 0;              // Bit i is set when normal[i] is negative.

    bool axial() const { return type < kFirstSlantedType; }

    // Positive in front.
    float DistanceTo(Vec3 point) const { return (axial() ? point[type] : Dot(normal, point)) - dist; }
};

constexpr uint8_t SignBits(Vec3 normal) { return (normal.x < 0) | (normal.y < 0) << 1 | (normal.z < 0) << 2; }

// Neither comes only of NaN.
enum class PlaneSide { Neither, Front, Back, Both };

constexpr bool ReachesFront(PlaneSide side) { return side == PlaneSide::Front || side == PlaneSide::Both; }
constexpr bool ReachesBack(PlaneSide side) { return side == PlaneSide::Back || side == PlaneSide::Both; }

inline PlaneSide BoxOnPlaneSide(const Vec3& mins, const Vec3& maxs, const plane_t& plane) {
    if (plane.axial()) {
        if (plane.dist <= mins[plane.type]) return PlaneSide::Front;
        return plane.dist >= maxs[plane.type] ? PlaneSide::Back : PlaneSide::Both;
    }
    Vec3 foremost;
    Vec3 hindmost;
    for (int axis = 0; axis < 3; ++axis) {
        const bool negative = plane.signbits >> axis & 1;
        foremost[axis] = negative ? mins[axis] : maxs[axis];
        hindmost[axis] = negative ? maxs[axis] : mins[axis];
    }
    const bool front = Dot(plane.normal, foremost) >= plane.dist;
    const bool back = Dot(plane.normal, hindmost) < plane.dist;
    if (front) return back ? PlaneSide::Both : PlaneSide::Front;
    return back ? PlaneSide::Back : PlaneSide::Neither;
}
