/*
 * Derives direction vectors from angles, builds a basis round a given forward vector, rotates
 * points about an axis and snaps angles to a fixed grid. One template serves both precisions of
 * the angle conversion, and the rotation gets its axes from VectorMakeRightUp.
 */
#include "core/math.h"

namespace {

template <typename Real>
Basis BasisFromAngles(Vec3 angles) {
    constexpr auto kToRadians = static_cast<Real>(kPi / 180);
    const Real pitch = angles[kPitch] * kToRadians;
    const Real yaw = angles[kYaw] * kToRadians;
    const Real roll = angles[kRoll] * kToRadians;
    const Real sp = std::sin(pitch), cp = std::cos(pitch);
    const Real sy = std::sin(yaw), cy = std::cos(yaw);
    const Real sr = std::sin(roll), cr = std::cos(roll);

    const auto vector = [](Real x, Real y, Real z) {
        return Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    };
    // At zero angles this gives forward (1, 0, 0), right (0, -1, 0) and up (0, 0, 1). A positive
    // pitch tips forward down.
    return {.forward = vector(cp * cy, cp * sy, -sp),
            .right = vector(-sr * sp * cy + cr * sy, -sr * sp * sy - cr * cy, -sr * cp),
            .up = vector(cr * sp * cy + sr * sy, cr * sp * sy - sr * cy, cr * cp)};
}

}  // namespace

Basis AnglesToVectors(Vec3 angles) { return BasisFromAngles<float>(angles); }

Basis AnglesToVectorsDouble(Vec3 angles) { return BasisFromAngles<double>(angles); }

Basis VectorMakeRightUp(Vec3 forward) {
    const Vec3 skew{forward.z, -forward.x, forward.y};
    const Vec3 right = Normalized(skew - forward * Dot(skew, forward));
    return {.forward = forward, .right = right, .up = Cross(right, forward)};
}

// The direction must have unit length. Turning (1, 0, 0) by 90 degrees about (0, 0, 1) gives (0,
// 1, 0).
Vec3 RotatePointAboutAxis(Vec3 direction, Vec3 point, float degrees) {
    const Basis axes = VectorMakeRightUp(direction);
    const float c = std::cos(degrees * kDegreesToRadians);
    const float s = std::sin(degrees * kDegreesToRadians);
    const float across = Dot(axes.right, point);
    const float above = Dot(axes.up, point);
    return axes.right * (c * across + s * above) + axes.up * (c * above - s * across) +
           direction * Dot(direction, point);
}

float AngleWrap360(float degrees) {
    constexpr int kSteps = 65536;
    // The mask also brings negative angles into range: -90 becomes step -16384, which masks to
    // 49152 and so to 270.
    return static_cast<float>(360.0 / kSteps * (ToInt(degrees * (kSteps / 360.0)) & (kSteps - 1)));
}
