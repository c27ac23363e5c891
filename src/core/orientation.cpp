// Whole-degree angles of a direction, and the lean of a strafing player.
#include "core/orientation.h"

cvar_t cl_rollspeed{"cl_rollspeed", "200"};
cvar_t cl_rollangle{"cl_rollangle", "2.0"};

namespace {

// The fraction is dropped before the wrap, so -45.7 becomes -45 and then 315, while -0.5 becomes
// 0.
float WholeDegrees(double rise, double run) {
    const int degrees = ToInt(std::atan2(rise, run) * 180 / kPi);
    return static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
}

bool IsVertical(Vec3 direction) { return direction.x == 0 && direction.y == 0; }

}  // namespace

float VectorToYaw(Vec3 direction) { return IsVertical(direction) ? 0 : WholeDegrees(direction.y, direction.x); }

Vec3 VectorToAngles(Vec3 direction) {
    // A zero vector also counts as vertical and gets pitch 270.
    if (IsVertical(direction)) return {direction.z > 0 ? 90.0f : 270.0f, 0, 0};
    return {WholeDegrees(direction.z, std::hypot(direction.x, direction.y)), VectorToYaw(direction), 0};
}

float V_CalcRoll(Vec3 angles, Vec3 velocity) {
    const float side = Dot(velocity, AnglesToVectors(angles).right);
    // With the default values a sideways speed of 100 leans 1 degree, and 200 or more the full 2.
    // The strict comparison also keeps a cl_rollspeed of 0 from being a divisor.
    if (std::abs(side) < cl_rollspeed.value) return cl_rollangle.value * side / cl_rollspeed.value;
    return side < 0 ? -cl_rollangle.value : cl_rollangle.value;
}

Vec3 LerpAngles(Vec3 from, Vec3 to, float fraction) {
    for (int axis = 0; axis < 3; ++axis) {
        // The remainder lies between -180 and 180: from 350 to 10 it is 20, so halfway gives 360.
        // The result is not wrapped.
        const double turn = std::remainder(double{to[axis]} - from[axis], 360);
        from[axis] += fraction * static_cast<float>(turn);
    }
    return from;
}
