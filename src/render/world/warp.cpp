// The swirl and the waves of liquid surfaces.
#include "render/world/warp.h"

#include "render/variables.h"
#include "render/world/emitters.h"
#include "scene/client_state.h"

namespace {

constexpr int kTableSize = 256;
constexpr double kEntriesPerRadian = kTableSize / (2 * kPi);

const std::array<float, kTableSize> turbulence_table = [] {
    std::array<float, kTableSize> table;
    for (int i = 0; i < kTableSize; ++i) table[i] = static_cast<float>(8 * std::sin(i / kEntriesPerRadian));
    return table;
}();

// The height depends on nothing but position, time and the setting, so polygons that share a
// corner lift it equally and no crack opens between them. The product of three sines stays within
// r_wave's value either way.
float WaveHeight(Vec3 point) {
    if (!r_wave.on()) return 0;
    const auto wave = [](float coordinate) { return static_cast<float>(std::sin(cl.time + 0.02 * coordinate)); };
    return r_wave.value * wave(point.x) * wave(point.y) * wave(point.z);
}

void R_EmitWaterPolys(const bspsurface_t& surface, Color color) {
    R_EmitSurface(surface, [color](const PolyVertex& corner) {
        constexpr float kRepeatsPerTexel = 0.015f;
        const Vec3 lift = {0, 0, WaveHeight(corner.position) + mod_zwater.value};
        const float s = corner.s + R_Turbulence(corner.t * 0.125 + cl.time);
        const float t = corner.t + R_Turbulence(corner.s * 0.125 + cl.time);
        return Vertex{corner.position + lift, {s * kRepeatsPerTexel, t * kRepeatsPerTexel}, color};
    });
}

}  // namespace

// The mask wraps the entry number into the table, which works because 256 is a power of two: 2 pi
// gives 256, which becomes 0, and -1 becomes 255.
float R_Turbulence(double angle) { return turbulence_table[ToInt(angle * kEntriesPerRadian) & (kTableSize - 1)]; }

void R_DrawLiquids(Surfaces surfaces, const BrushPlacement& placement) {
    const Color color = MakeColor(1, 1, 1, std::min(r_wateralpha.value, 1.0f) * placement.alpha);
    const DrawScope scope;
    gl_state.env = TexEnv::Modulate;
    // The world's chain runs from near to far, so counting down draws the farthest first, as
    // blending needs.
    for (size_t i = surfaces.size(); i-- > 0;) {
        const bspsurface_t& surface = *surfaces[i];
        const bsptexture_t& texture = *surface.texinfo->texture;
        // Particles come before the test, so that even an invisible liquid gives them off.
        R_EmitLiquidParticles(surface, placement);
        if (R_IsInvisibleLiquid(texture)) continue;
        gl_state.texture = texture.texnum;
        gl_state.blend = color == kWhite && !texture.alpha ? Blend::Off : Blend::Alpha;
        R_EmitWaterPolys(surface, color);
    }
}
