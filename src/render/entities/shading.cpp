// Gathers the map's light and the dynamic lights at an entity.
#include "render/entities/shading.h"

#include "core/math.h"
#include "model/model.h"
#include "render/light.h"
#include "scene/client_state.h"
#include "scene/lights.h"

namespace {

// From the units of the light map to a colour.
constexpr float kLightScale = 0.005f;

Vec3 LightAt(Vec3 point) {
    Vec3 light = R_LightPoint(point);
    for (const dlight_t& dlight : cl_dlights) {
        if (!dlight.IsLive(cl.time)) continue;
        const float reach = dlight.radius - VectorLength(point - dlight.origin);
        if (reach > 0) light += dlight.color * reach;
    }
    // One wild light must not stay in the average for ever.
    return IsFinite(light) ? light * kLightScale : Vec3{};
}

const ShadeRow& Row(float number) { return ShadeRows()[static_cast<unsigned>(ToInt(number)) % kNumShadeRows]; }

}  // namespace

MeshShading::MeshShading(entity_t& entity) : fullbright_(entity.model->fullbright) {
    const float row = entity.angles[kYaw] * kNumShadeRows / 360;
    next_row_ = &Row(std::ceil(row));
    last_row_ = &Row(std::floor(row));
    row_blend_ = std::ceil(row) - row;
    if (fullbright_) return;

    light_ = LightAt(entity.origin);
    brightness_ = light_.x + light_.y + light_.z;
    // A new entity averages with darkness and starts at half its light; a temporary one, new every frame, stays there.
    if (light_ != Vec3{}) light_ = (light_ + entity.smoothed_light) / 2;
    entity.smoothed_light = light_;
}
