// What the passes of a scene share, beyond r_view.
//
// Every pass finds gl_state as the scene has set it (depth test, depth range, culling and fog on top of the standing
// state) and the model-view matrix at r_frame.world_matrix, and leaves them so. A mirror's pass changes the depth
// range and the culled side, so passes adjust gl_state under a DrawScope and never assign a whole new one.
#pragma once

#include "scene/view.h"
#include "video/gl_state.h"

struct FrameState {
    int views = 0;        // begun so far; a view is one scene, and one more for each mirror in it
    Matrix world_matrix;  // from the world to the eye
    Fog fog;              // in force while gl_state.fog is set

    // For "r_speeds".
    int world_polys = 0;
    int entity_polys = 0;
};

extern FrameState r_frame;

// Takes r_view's origin, axes and frustum from r_refdef.
void R_SetFrustum();

// Sets the viewport and the matrices for r_refdef. A mirror's view is flipped by the two factors of `flip`.
void R_SetupGL(Vec3 flip = Splat(1));

// The far clipping distance.
float R_FarDistance();

// Whether the box lies wholly outside the frustum.
inline bool R_CullBox(const Vec3& mins, const Vec3& maxs) {
    for (const plane_t& plane : r_view.frustum) {
        if (BoxOnPlaneSide(mins, maxs, plane) == PlaneSide::Back) return true;
    }
    return false;
}
