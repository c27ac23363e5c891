// Standing, walking, flinching and falling on two legs.
#include "sample/models/biped.h"

namespace sample::shapes {

// Builds a two-legged skeleton and poses it for a moment t between 0 and 1. Pivots are given in
// the coordinates of the whole figure, and shapes hung on the bones later have to use the same
// shoulder and hip offsets. The pose methods write their angles into a Stance, so a caller can set
// arms or elbows afterwards. In the struct, figure has to stay declared ahead of torso and head,
// whose initialisers call it.
Biped::Biped(float shoulder_offset, float hip_offset)
    : torso(figure.AddBone(Figure::kRoot, {0, 0, 4})), head(figure.AddBone(torso, {0, 0, 22})) {
    const auto side = [&](float sign) {
        const int arm = figure.AddBone(torso, {0, sign * shoulder_offset, 19});
        const int thigh = figure.AddBone(Figure::kRoot, {0, sign * hip_offset, 0});
        const int forearm = figure.AddBone(arm, {0, sign * shoulder_offset, 8});
        return Side{sign, arm, forearm, thigh, figure.AddBone(thigh, {0, sign * hip_offset, -11})};
    };
    left = side(1);
    right = side(-1);
}

void Biped::Breathe(Stance& stance, float t) const {
    stance[torso].shift.z = 0.4f * Wave(t);
    stance[torso].angles[kPitch] = 1.5f * Wave(t + 0.25f);
    stance[head].angles[kYaw] = 8 * Wave(t);
    for (const Side& side : {left, right}) stance[side.thigh].angles = {side.sign * -6, 0, side.sign * 4};
}

void Biped::Stride(Stance& stance, float t, float swing) const {
    // The body sinks as the legs part, since slanted legs reach less far down: with a swing of 42,
    // by about 2.6 at the widest.
    stance[Figure::kRoot].shift.z = -std::abs(Wave(t)) * swing / 16;
    stance[torso].angles = {swing / 5, -6 * Wave(t), 0};
    // Undoes the torso's lean and turn, so the face stays ahead.
    stance[head].angles = -stance[torso].angles;
    for (const Side& side : {left, right}) {
        const float forward = side.sign * Wave(t), lifting = std::max(side.sign * Wave(t + 0.3f), 0.0f);
        stance[side.thigh].angles[kPitch] = -swing * (forward + 0.2f);
        stance[side.shin].angles[kPitch] = swing * (0.25f + 1.5f * lifting);
        stance[side.arm].angles[kPitch] = 0.6f * swing * forward;
    }
}

void Biped::Flinch(Stance& stance, float t) const {
    const float jolt = Track(t, {1, 0.7f, 0.2f});
    stance[Figure::kRoot].shift.x = -2 * jolt;
    stance[torso].angles = Vec3{-16, 12, 0} * jolt;
    stance[head].angles[kPitch] = -15 * jolt;
}

// The knees give way, and it topples on its back with its arms flung out.
void Biped::Fall(Stance& stance, float t) const {
    // Goes past flat to -92 and settles at -88, a small bounce.
    stance[Figure::kRoot].angles[kPitch] = Track(t, {-4, -12, -35, -70, -92, -88});
    stance[Figure::kRoot].shift = {Track(t, {0, -3, -6}), 0, Track(t, {0, -3, -8, -14, -19, -18})};
    stance[torso].angles[kPitch] = Track(t, {-12, 15, 20, 5, 0});
    stance[head].angles[kYaw] = 40 * t;
    for (const Side& side : {left, right}) {
        // The sign makes the legs come to rest unevenly: -14 on the left and 2 on the right.
        stance[side.thigh].angles = {Track(t, {0, -35, -35, -8 * side.sign - 6}), 0, 10 * side.sign * t};
        stance[side.shin].angles[kPitch] = Track(t, {5, 70, 50, 14 * side.sign + 16});
        stance[side.arm].angles = {Track(t, {-20, -60, 5}), 0, side.sign * Track(t, {10, 55})};
        stance[side.forearm].angles = {Track(t, {-50, -30, -5}), side.sign * 85 * t, 0};
    }
}

}  // namespace sample::shapes
