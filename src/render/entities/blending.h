// Smooths what the server sends ten times a second: where an entity is, how it is turned, and its pose.
#pragma once

#include "video/matrix.h"

struct entity_t;

struct EntityPlacement {
    Vec3 origin;
    Vec3 angles;
    float scale = 1;

    // From the model's space to the world.
    Matrix ToWorld() const;

    // The same without pitch and roll.
    EntityPlacement Upright() const { return {origin, {0, angles[kYaw], 0}, scale}; }
};

// Where the entity is shown now: on its way from where it was to where it is.
EntityPlacement R_BlendedRotateForEntity(entity_t& entity);

struct PoseBlend {
    int from = 0;
    int to = 0;
    float fraction = 1;
};

// Notes that the entity should now stand in one of its model's poses. A blend lasts 1 / `rate` by the clock `now`;
// while `settled` it shows its end.
PoseBlend R_BlendPoses(entity_t& entity, int pose, int pose_count, double now, float rate, bool settled);

// How many times faster than the real clock the game runs.
float R_GameSpeed();
