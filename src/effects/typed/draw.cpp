// Draws the typed particles: fans that are bright in the middle and clear at the rim, and strips for beam segments.
#include <array>
#include <cmath>
#include <ranges>

#include "effects/strip.h"
#include "effects/typed/pool.h"
#include "scene/view.h"
#include "video/batch.h"

namespace {

constexpr int kRimCorners = 7;

// The corners of a disc of radius 1 that faces the viewer. The first comes again at the end.
using Rim = std::array<Vec3, kRimCorners + 1>;

Rim ViewRim() {
    Rim rim;
    for (int i = 0; i <= kRimCorners; ++i) {
        const auto angle = static_cast<float>(-2 * kPi * (i % kRimCorners) / kRimCorners);
        rim[i] = r_view.up * std::sin(angle) + r_view.right * std::cos(angle);
    }
    return rim;
}

Color CoreColor(const typedparticle_t& p) { return MakeColor(p.color * p.alpha, p.alpha); }
Vec3 HalfColor(const typedparticle_t& p) { return p.color * (p.alpha / 2); }

void DrawFan(const typedparticle_t& p, const Rim& rim, const Vec3& rim_centre, float radius, const Vec3& rim_color) {
    const Color clear = MakeColor(rim_color, 0);
    const std::span<Vertex> fan = Batch_Fan(1 + rim.size());
    fan[0] = {p.org, {}, CoreColor(p)};
    for (std::size_t i = 0; i < rim.size(); ++i) fan[i + 1] = {rim_centre + rim[i] * radius, {}, clear};
}

void DrawBeam(const typedparticle_t& p) {
    const std::array<Vec3, 4> corners = StripCorners(p.org, p.endorg, p.size / 2);
    const std::span<Vertex, 4> quad = Batch_Quad();
    for (std::size_t i = 0; i < corners.size(); ++i) quad[i] = {corners[i], {}, CoreColor(p)};
}

void DrawGlowing(const typedparticle_t& p, const Rim& rim) {
    switch (p.body) {
        case TypedBody::Smoke: DrawFan(p, rim, p.org, p.size, {}); break;
        case TypedBody::Blob:
        case TypedBody::Debris: DrawFan(p, rim, p.org, p.size, {0.25f, 0, 0}); break;
        // The rim trails a quarter of a second behind, which draws the disc out into a streak.
        case TypedBody::Spark: DrawFan(p, rim, p.org - p.vel / 4, p.size, HalfColor(p)); break;
        case TypedBody::Beam: DrawBeam(p); break;
        case TypedBody::Drop: break;
    }
}

}  // namespace

void TPart_Draw() {
    const DrawScope scope;
    gl_state.texture = 0;
    gl_state.cull = Cull::Off;
    gl_state.depth_write = false;
    gl_state.fog = false;

    const Rim rim = ViewRim();
    const std::span<const typedparticle_t> live = typed_pool.live();

    // Added light comes out the same in any order, so only the drops need a pass of their own.
    gl_state.blend = Blend::AddAlpha;
    for (const typedparticle_t& p : live) DrawGlowing(p, rim);

    gl_state.blend = Blend::Alpha;
    for (const auto& p : std::views::reverse(live)) {
        if (p.body == TypedBody::Drop) DrawFan(p, rim, p.org, 1, HalfColor(p));
    }
}
