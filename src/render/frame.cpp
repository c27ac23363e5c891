// The state that a scene's passes share, and the frustum.
#include "render/frame.h"

FrameState r_frame;

namespace {

plane_t PlaneThroughEye(Vec3 normal) {
    return {.normal = normal, .dist = Dot(r_view.origin, normal), .signbits = SignBits(normal)};
}

}  // namespace

void R_SetFrustum() {
    const float across = 90 - r_refdef.fov_x / 2;
    const float upright = 90 - r_refdef.fov_y / 2;
    r_view.frustum = {
        PlaneThroughEye(RotatePointAboutAxis(r_view.up, r_view.forward, -across)),
        PlaneThroughEye(RotatePointAboutAxis(r_view.up, r_view.forward, across)),
        PlaneThroughEye(RotatePointAboutAxis(r_view.right, r_view.forward, upright)),
        PlaneThroughEye(RotatePointAboutAxis(r_view.right, r_view.forward, -upright)),
    };
}
