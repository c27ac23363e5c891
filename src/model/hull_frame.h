// What the server's and the client's hull traces have in common.
#pragma once

#include <optional>

#include "core/math.h"
#include "model/trace.h"

// A trace stops this far short of the plane that it hits, so that the next one starts in the open.
inline constexpr float kTraceMargin = 0.03125f;

inline TracePlane FacingPlane(const plane_t& plane, bool from_behind) {
    return from_behind ? TracePlane{-plane.normal, -plane.dist} : TracePlane{plane.normal, plane.dist};
}

// A narrow box that is lower than `standing_height` crouches.
inline int HullIndexForSize(Vec3 size, float standing_height) {
    constexpr float kPointWidth = 3;
    constexpr float kPlayerWidth = 32;
    if (size.x < kPointWidth) return kPointHull;
    if (size.x > kPlayerWidth) return kLargeHull;
    return size.z < standing_height ? kCrouchingHull : kStandingHull;
}

// The axes of a turned hull.
class HullFrame {
public:
    explicit HullFrame(Vec3 angles) {
        if (angles == Vec3{}) return;
        const Basis basis = AnglesToVectorsDouble(angles);
        axes_ = {basis.forward, -basis.right, basis.up};
    }

    Vec3 Axis(int index) const {
        if (axes_) return (*axes_)[index];
        Vec3 axis;
        axis[index] = 1;
        return axis;
    }

    Vec3 ToHull(Vec3 v) const { return axes_ ? Vec3{Dot(v, Axis(0)), Dot(v, Axis(1)), Dot(v, Axis(2))} : v; }
    Vec3 ToWorld(Vec3 v) const { return axes_ ? Axis(0) * v.x + Axis(1) * v.y + Axis(2) * v.z : v; }

private:
    std::optional<std::array<Vec3, 3>> axes_;  // none when it is not turned, which is nearly always
};
