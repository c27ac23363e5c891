// Flares and halos both face the viewer, and neither is fogged.
#include "render/entities/flares.h"

#include "effects/particle_textures.h"
#include "model/model.h"
#include "render/variables.h"
#include "scene/entity.h"
#include "scene/flares.h"
#include "scene/trace.h"
#include "scene/view.h"
#include "video/batch.h"

namespace {

// Both kinds of glow are built from the view's right and up vectors and added to the picture
// without writing depth. Flares come from the shared list, where R_ExpireFlares switches off all
// but the persistent ones, so the others must be added anew to be seen again. Halos are worked out
// from the entity on each call.
constexpr int kHaloSegments = 16;

bool IsInSight(const flare_t& flare) {
    // The type is tested first, which spares flares that show through walls the trace.
    return flare.type == FlareType::ThroughWalls || !Chase_TraceLineEntities(r_view.origin, flare.origin).hit();
}

void DrawFlare(const flare_t& flare) {
    gl_state.texture = flare.texture == kStandardFlareTexture ? Part_Textures().flare : flare.texture;
    gl_state.depth_test = flare.type == FlareType::DepthTested;
    // Half the side of the quad: a scale of 80 reaches 60 units each way.
    const float half = 0.75f * static_cast<float>(flare.scale);
    const Vec3 right = r_view.right * half;
    const Vec3 up = r_view.up * half;
    const Color color = MakeColor(flare.color / 255, static_cast<float>(flare.alpha) / 255);
    const std::span<Vertex, 4> quad = Batch_Quad();
    quad[0] = {flare.origin - right + up, {0, 0}, color};
    quad[1] = {flare.origin + right + up, {1, 0}, color};
    quad[2] = {flare.origin + right - up, {1, 1}, color};
    quad[3] = {flare.origin - right - up, {0, 1}, color};
}

void BeginGlow(Blend blend) {
    gl_state.env = TexEnv::Modulate;
    gl_state.blend = blend;
    gl_state.depth_write = false;
    gl_state.fog = false;
}

}  // namespace

void R_DrawFlares() {
    if (!r_drawflares.on()) return;
    const DrawScope scope;
    BeginGlow(Blend::AddAlpha);
    for (const flare_t& flare : R_Flares()) {
        if (flare.active && IsInSight(flare)) DrawFlare(flare);
    }
}

void R_ExpireFlares() {
    for (flare_t& flare : R_Flares()) {
        if (flare.type != FlareType::Persistent) flare.active = false;
    }
}

void R_DrawGlowHalo(const entity_t& entity) {
    const float radius = entity.model->glow_radius;
    const float distance = VectorLength(entity.origin - r_view.origin);
    // The middle of the fan is drawn one radius nearer the viewer, so from within that distance it
    // would lie at or behind the eye.
    if (radius == 0 || distance <= radius) return;

    // A lamp's halo grows brighter with distance, so that it can be made out from afar.
    const bool is_lamp = entity.model->effect == ModelEffect::Glow;
    const Vec3 middle = entity.origin + Vec3{0, 0, is_lamp ? 4.0f : 0};
    // A lamp's factor is 0.375 at 512 units and 0.75 at 1024.
    const Vec3 color = is_lamp ? Vec3{1, 0.7f, 0.4f} * (0.75f * distance / 1024) : entity.model->glow_color;

    const DrawScope scope;
    BeginGlow(Blend::Add);
    gl_state.texture = 0;
    // One middle and 17 rim points, the last repeating the first to close the circle.
    const std::span<Vertex> fan = Batch_Fan(kHaloSegments + 2);
    fan[0] = {middle - r_view.forward * radius, {}, MakeColor(color)};
    for (int i = 0; i <= kHaloSegments; ++i) {
        const float angle = static_cast<float>(i) * 360 / kHaloSegments * kDegreesToRadians;
        // Black adds nothing under this blend, so the glow fades out towards the rim.
        fan[i + 1] = {middle + (r_view.right * std::cos(angle) - r_view.up * std::sin(angle)) * radius, {}, kBlack};
    }
}
