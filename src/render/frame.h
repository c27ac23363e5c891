// What the passes of a scene share, beyond r_view.
//
// Every pass finds gl_state as the scene has set it (depth test, depth range, culling and fog on top of the standing
// state) and the model-view matrix at r_frame.world_matrix, and leaves them so. A mirror's pass changes the depth
// range and the culled side, so passes adjust gl_state under a DrawScope and never assign a whole new one.
#pragma once

#include "scene/view.h"
#include "video/matrix.h"

struct FrameState {
    Matrix world_matrix;  // from the world to the eye

    // For "r_speeds".
    int world_polys = 0;
    int entity_polys = 0;
};

extern FrameState r_frame;

// Derives r_view.frustum from the view's axes and the fields of view.
void R_SetFrustum();

// Whether the box lies wholly outside the frustum.
inline bool R_CullBox(const Vec3& mins, const Vec3& maxs) {
    for (const plane_t& plane : r_view.frustum) {
        if (BoxOnPlaneSide(mins, maxs, plane) == PlaneSide::Back) return true;
    }
    return false;
}
