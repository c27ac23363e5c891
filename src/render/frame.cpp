// From the refresh definition to the frustum, the viewport and the matrices.
#include "render/frame.h"

#include <algorithm>

#include "render/variables.h"
#include "scene/variables.h"

FrameState r_frame;

namespace {

constexpr float kNearDistance = 4;

// Half of what is seen of the near plane.
struct NearWindow {
    float x;
    float y;
};

NearWindow ViewWindow() {
    const ViewRect& rect = r_refdef.vrect;
    const float y = kNearDistance * std::tan(r_refdef.fov_y / 2 * kDegreesToRadians);
    return {y * static_cast<float>(rect.width) / static_cast<float>(std::max(rect.height, 1)) + r_aspect.value, y};
}

// The plane through the eye and the edge of the window that runs along `axis`. It faces inward.
plane_t SidePlane(Vec3 axis, float half_window) {
    const float half_fov = std::atan(std::abs(half_window) / kNearDistance) / kDegreesToRadians;
    const Vec3 normal = RotatePointAboutAxis(axis, r_view.forward, 90 - half_fov);
    return {.normal = normal, .dist = Dot(r_view.origin, normal), .signbits = SignBits(normal)};
}

// A view that is smaller than the window reaches a pixel under its border, so that rounding leaves no gap.
Rect Viewport() {
    const Rect window = VID_GetWindowSize();
    const ViewRect& rect = r_refdef.vrect;
    const auto column = [&](int x) { return x * window.width / vid.width; };
    const auto row = [&](int y) { return (vid.height - y) * window.height / vid.height; };
    const int left = std::max(column(rect.x) - 1, 0);
    const int right = std::min(column(rect.x + rect.width) + 1, window.width);
    const int top = std::min(row(rect.y) + 1, window.height);
    const int bottom = row(rect.y + rect.height);
    return {window.x + left, window.y + bottom, right - left, top - bottom};
}

Matrix WorldToEye() {
    constexpr Vec3 kX = {1, 0, 0};
    constexpr Vec3 kY = {0, 1, 0};
    constexpr Vec3 kZ = {0, 0, 1};
    const Vec3 angles = r_refdef.viewangles;
    const Matrix x_forward_z_up = Matrix::Rotation(-90, kX) * Matrix::Rotation(90, kZ);
    return x_forward_z_up * Matrix::Rotation(-angles[kRoll], kX) * Matrix::Rotation(-angles[kPitch], kY) *
           Matrix::Rotation(-angles[kYaw], kZ) * Matrix::Translation(-r_refdef.vieworg);
}

}  // namespace

float R_FarDistance() { return std::max(2 * kNearDistance, gl_far.value); }

void R_SetFrustum() {
    const Basis axes = AnglesToVectors(r_refdef.viewangles);
    r_view.origin = r_refdef.vieworg;
    r_view.forward = axes.forward;
    r_view.right = axes.right;
    r_view.up = axes.up;

    const NearWindow window = ViewWindow();
    r_view.frustum = {SidePlane(-axes.up, window.x), SidePlane(axes.up, window.x), SidePlane(axes.right, window.y),
                      SidePlane(-axes.right, window.y)};
}

void R_SetupGL(Vec3 flip) {
    const NearWindow window = ViewWindow();
    GL_SetViewport(Viewport());
    GL_SetProjection(Matrix::Scale(flip) *
                     Matrix::Frustum(-window.x, window.x, -window.y, window.y, kNearDistance, R_FarDistance()));
    r_frame.world_matrix = WorldToEye();
    GL_SetModelView(r_frame.world_matrix);
}
