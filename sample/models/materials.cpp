// What figures are made of. Some light from above is painted in, so that a shape still reads where the light is flat.
#include "sample/models/figure.h"

namespace sample::shapes {
namespace {

// Each material is a function that turns a spot into a palette index, by way of a shade or a heat
// that is rounded to a whole level. Shaded adds the light from above and Heat does not, so glowing
// materials keep their own brightness. The functions hold copies of their settings, and can
// outlive the call that made them.
uint8_t Shaded(kit::Ramp ramp, float level, const Spot& spot) {
    return kit::Shade(ramp, static_cast<int>(std::lround(level + 1.4f * spot.normal.z + 0.4f * spot.grain)));
}

// The result is not clamped here: a heat of 1.1 over 8 levels gives 7.7, which rounds to 8.
int Heat(float first, float last, const Spot& spot, int levels) {
    const float heat = std::lerp(first, last, spot.along) + 0.15f * spot.mottle + 0.12f * spot.normal.y;
    return static_cast<int>(std::lround(heat * static_cast<float>(levels - 1) + 0.4f * spot.grain));
}

}  // namespace

Material Matte(kit::Ramp ramp, float level) {
    return [=](const Spot& spot) { return Shaded(ramp, level + spot.mottle, spot); };
}

Material Cloth(kit::Ramp ramp, float level) {
    // A whole number of folds, so that they meet at the seam.
    return [=](const Spot& spot) { return Shaded(ramp, level + 1.2f * Wave(7 * spot.around + spot.mottle / 2), spot); };
}

Material Metal(kit::Ramp ramp, float level) {
    return [=](const Spot& spot) {
        // The center of a closed end counts as a ring too, and so is also worn.
        const float wear = spot.edge < 0.35f ? 2.0f : spot.edge < 0.8f ? -1.0f : 0.0f;
        const float sheen = 1.3f * Wave(2 * spot.around);
        return Shaded(ramp, level + wear + sheen + 0.8f * spot.mottle, spot);
    };
}

Material Rock(kit::Ramp ramp, float level) {
    return [=](const Spot& spot) {
        // Without grain, a face that looks up needs a mottle above 0.2, and an upright one above
        // 0.6.
        if (spot.mottle + 0.4f * spot.normal.z + 0.1f * spot.grain > 0.6f) return Shaded(kit::Ramp::Moss, 6, spot);
        // A narrow band of smooth noise makes thin lines.
        const float crack = std::abs(spot.mottle + 0.2f) < 0.03f ? -3.0f : 0.0f;
        const float wear = spot.edge < 0.6f ? 1.5f : 0.0f;
        return Shaded(ramp, level + crack + wear + 1.5f * spot.mottle + 0.4f * spot.grain, spot);
    };
}

Material Embers(float first_heat, float last_heat) {
    return [=](const Spot& spot) {
        return kit::Shade(kit::Ramp::Fire, Heat(first_heat, last_heat, spot, kit::kRampLength));
    };
}

Material TealLight(float first_heat, float last_heat) {
    return [=](const Spot& spot) { return kit::TealGlow(Heat(first_heat, last_heat, spot, 8)); };
}

Material Inlay(const std::function<bool(const Spot&)>& test, const Material& inlay, const Material& ground) {
    return [=](const Spot& spot) { return test(spot) ? inlay(spot) : ground(spot); };
}

}  // namespace sample::shapes
