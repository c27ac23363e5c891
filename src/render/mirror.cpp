// Draws the scene once more for each plane of mirrors, and the glass over it.
#include "render/mirror.h"

#include <algorithm>
#include <vector>

#include "core/guards.h"
#include "model/terrain.h"
#include "render/entity_list.h"
#include "render/frame.h"
#include "render/passes.h"
#include "render/world/world.h"

namespace {

constexpr float kGlassOpacity = 2.0f / 3;

struct {
    std::vector<const bspsurface_t*> surfaces;
    std::vector<const plane_t*> planes;  // nearest first
} mirrors;

Vec3 Reflect(Vec3 direction, const plane_t& plane) {
    return direction - plane.normal * (2 * Dot(direction, plane.normal));
}

// A camera cannot be turned into its mirror image. This one has the reflected forward and up; its picture is then
// flipped from side to side.
refreshdef_t ReflectedEye(const plane_t& plane) {
    const Vec3 forward = Reflect(r_view.forward, plane);
    const Vec3 up = Reflect(r_view.up, plane);
    refreshdef_t eye = r_refdef;
    eye.vieworg = r_view.origin - plane.normal * (2 * plane.DistanceTo(r_view.origin));
    eye.viewangles = {-std::asin(std::clamp(forward.z, -1.0f, 1.0f)) / kDegreesToRadians,
                      std::atan2(forward.y, forward.x) / kDegreesToRadians, 0};
    const Basis level = AnglesToVectors(eye.viewangles);
    eye.viewangles[kRoll] = std::atan2(Dot(up, level.right), Dot(up, level.up)) / kDegreesToRadians;
    return eye;
}

// Every reflection reaches all the holes that are still open. Each gets a nearer slice of the depth range than the one
// before, so that it replaces what that left in them.
void DrawReflection(size_t number) {
    const float slice = (1 - kMirrorDepthSplit) / static_cast<float>(mirrors.planes.size());
    const DrawScope scope;
    gl_state.depth_max = 1 - slice * static_cast<float>(number);
    gl_state.depth_min = gl_state.depth_max - slice;
    if (gl_state.cull == Cull::Front) gl_state.cull = Cull::Back;

    const ScopedValue eye(r_refdef, ReflectedEye(*mirrors.planes[number]));
    const ScopedValue reflecting(r_view.reflection, true);
    R_RenderScene({-1, 1, 1});
}

// The glass also closes its hole.
void DrawGlass(const plane_t* plane) {
    const DrawScope scope;
    const Color color = MakeColor(1, 1, 1, r_mirroralpha.value * kGlassOpacity);
    gl_state.env = TexEnv::Modulate;
    for (const bspsurface_t* surface : mirrors.surfaces) {
        if (surface->plane != plane) continue;
        gl_state.texture = surface->texinfo->texture->texnum;
        R_EmitSurface(*surface, [color](const PolyVertex& corner) { return TexturedVertex(corner, color); });
    }
}

}  // namespace

void R_DrawMirrors() {
    const Surfaces chain = R_MirrorChain();
    if (chain.empty() || env_hiddenworld.on()) return;
    mirrors.surfaces.assign(chain.begin(), chain.end());
    mirrors.planes.clear();
    for (const bspsurface_t* surface : chain) {
        if (std::ranges::count(mirrors.planes, surface->plane) == 0) mirrors.planes.push_back(surface->plane);
    }

    R_ListPlayerEntity();
    for (size_t number = 0; number < mirrors.planes.size(); ++number) {
        DrawReflection(number);
        R_SetFrustum();
        R_SetupGL();
        DrawGlass(mirrors.planes[number]);
    }
}
