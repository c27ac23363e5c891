// Finds the ground under an entity, and how dark the shadow on it is.
#include "render/entities/shadows.h"

#include <algorithm>

#include "model/model.h"
#include "render/entities/blending.h"
#include "render/entities/posed_mesh.h"
#include "render/variables.h"
#include "scene/entity.h"
#include "scene/trace.h"

namespace {

constexpr float kDeepestGround = 4096;

// The heights above the ground at which a shadow has faded away.
constexpr float kMdlFadeHeight = 60;
constexpr float kMd2FadeHeight = 20;

// An MD2's shadow is flattened in the model's own space, so a pitched or rolled model would tilt it with itself; it is
// leant back by this much for each unit along x or y and each degree of pitch or roll.
constexpr float kMd2LeanPerDegree = 0.02f;

LineTrace FindGround(const entity_t& entity) {
    return Chase_TraceLine(entity.origin, entity.origin - Vec3{0, 0, kDeepestGround});
}

float Clearance(const entity_t& entity, const LineTrace& ground) {
    return entity.origin.z + entity.model->mins.z - ground.impact.z;
}

// Each vertex of the mesh where `place` puts it.
template <typename Place>
void DrawShadow(const PosedMesh& mesh, float alpha, Place place) {
    const Color color = MakeColor(0, 0, 0, alpha);
    if (color.a == 0) return;
    const DrawScope scope;
    gl_state.texture = 0;
    gl_state.depth_write = false;
    mesh.Emit([&](const Vertex& vertex) { return Vertex{place(vertex.position), {}, color}; });
}

// On the ground that passes through `spot`, and falls by `slope` for each unit along x and y.
void DrawFlattened(const PosedMesh& mesh, const Matrix& to_world, Vec3 spot, Vec3 slope, float alpha) {
    DrawShadow(mesh, alpha, [&](Vec3 position) {
        Vec3 point = to_world.Transform(position);
        point.z = spot.z - slope.x * (point.x - spot.x) - slope.y * (point.y - spot.y);
        return point;
    });
}

}  // namespace

void GL_DrawAliasBlendedShadow(const entity_t& entity, const PosedMesh& mesh, const EntityPlacement& placement,
                               float brightness) {
    const LineTrace ground = FindGround(entity);
    if (!ground.hit()) return;
    float alpha = entity.alpha - Clearance(entity, ground) / kMdlFadeHeight;
    if (softshadow.on()) alpha = std::min(alpha < 0 ? 1 : alpha, brightness / 4);

    // The shadow is less steep than the ground, so it is lifted to keep its upper edge out of it.
    const Vec3 lift = {0, 0, (1 - ground.normal.z) * 20};
    const DrawScope scope;
    gl_state.stencil_once = gl_stencilshadows.on();
    DrawFlattened(mesh, placement.Upright().ToWorld(), ground.impact + lift, ground.normal, alpha);
}

void R_DrawMd2Shadow(const entity_t& entity, const PosedMesh& mesh, const EntityPlacement& placement) {
    const LineTrace ground = FindGround(entity);
    if (!ground.hit()) return;
    const float alpha = entity.alpha - Clearance(entity, ground) / kMd2FadeHeight;
    const Matrix to_world = placement.ToWorld();
    // The drop to the ground is measured in the world, and the model's space is scaled with the entity.
    const float height = (1 - (entity.origin.z - ground.impact.z)) / placement.scale;
    const float pitch_lean = entity.angles[kPitch] * kMd2LeanPerDegree;
    const float roll_lean = entity.angles[kRoll] * kMd2LeanPerDegree;
    DrawShadow(mesh, alpha, [&](Vec3 position) {
        position.z = height - position.x * pitch_lean - position.y * roll_lean;
        return to_world.Transform(position);
    });
}
