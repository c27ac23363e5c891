// The blends between two placements and between two poses.
#include "render/entities/blending.h"

#include <algorithm>
#include <utility>

#include "core/host_state.h"
#include "core/orientation.h"
#include "scene/client_state.h"

namespace {

constexpr float kStepsPerSecond = 10;

// What has not been seen moving for this many seconds starts anew where it is.
constexpr float kLongestMemory = 1;

// The start times are floats, so the clock is rounded as they were. A blend that is `settled` shows its end.
float Progress(float start, double now, float rate, bool settled) {
    const float fraction = (static_cast<float>(now) - start) * rate;
    return settled || !(fraction < 1) ? 1 : std::max(fraction, 0.0f);
}

// Makes `target` the current value, and tells how much of the way from the previous one has been gone.
float Follow(Vec3 target, Vec3& previous, Vec3& current, float& start) {
    const auto now = static_cast<float>(realtime);
    if (start == 0 || now - start > kLongestMemory) {
        previous = current = target;
        start = now;
    } else if (target != current) {
        previous = std::exchange(current, target);
        start = now;
    }
    return Progress(start, realtime, kStepsPerSecond * R_GameSpeed(), cl.paused);
}

}  // namespace

float R_GameSpeed() { return slowmo.on() ? slowmo.value : 1; }

Matrix EntityPlacement::ToWorld() const {
    return Matrix::Translation(origin) * Matrix::Rotation(angles[kYaw], {0, 0, 1}) *
           Matrix::Rotation(-angles[kPitch], {0, 1, 0}) * Matrix::Rotation(angles[kRoll], {1, 0, 0}) *
           Matrix::Scale(Splat(scale));
}

EntityPlacement R_BlendedRotateForEntity(entity_t& entity) {
    const float moved =
        Follow(entity.origin, entity.previous_origin, entity.current_origin, entity.translate_start_time);
    const float turned = Follow(entity.angles, entity.previous_angles, entity.current_angles, entity.rotate_start_time);
    return {Lerp(entity.previous_origin, entity.current_origin, moved),
            LerpAngles(entity.previous_angles, entity.current_angles, turned), entity.scale};
}

PoseBlend R_BlendPoses(entity_t& entity, int pose, int pose_count, double now, float rate, bool settled) {
    // A model that the cache dropped may come back from a changed file, with fewer poses.
    if (entity.posed_model != entity.model || std::max(entity.previous_pose, entity.current_pose) >= pose_count) {
        entity.posed_model = entity.model;
        entity.previous_pose = entity.current_pose = pose;
    }
    if (pose != entity.current_pose) {
        entity.previous_pose = std::exchange(entity.current_pose, pose);
        entity.frame_start_time = static_cast<float>(now);
    }
    return {entity.previous_pose, entity.current_pose, Progress(entity.frame_start_time, now, rate, settled)};
}
