// A ribbon between two points that turns about its own length to face the viewer.
#pragma once

#include <array>

#include "core/vec3.h"
#include "scene/view.h"

// In drawing order: both ends on one side, then both on the other.
inline std::array<Vec3, 4> StripCorners(const Vec3& head, const Vec3& tail, float half_width) {
    const Vec3 side = Normalized(Cross(head - tail, r_view.origin - tail)) * half_width;
    return {head + side, tail + side, tail - side, head - side};
}
