// Draws the classic particles, newest first.
//
// Blended particles must keep their order, and neighbours in that order differ in texture and in blending. So that all
// of them still make one batch, their pictures come from one atlas whose colours are already multiplied by their
// alpha. Under the blend function (one, one minus source alpha) a vertex alpha of 0 then adds, and any other blends.
#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>

#include "core/console.h"
#include "effects/auto_dust.h"
#include "effects/chance.h"
#include "effects/classic/atlas.h"
#include "effects/classic/pool.h"
#include "effects/particles.h"
#include "effects/strip.h"
#include "effects/variables.h"
#include "scene/flares.h"
#include "scene/view.h"
#include "video/batch.h"

namespace {

using Corners = std::array<Vec3, 4>;

// Hides particles that would fill the screen or cover less than a pixel.
bool IsLimited(const particle_t& p) {
    constexpr float kFarthestInSizes = 600;
    if (!gl_particle_limiter.on()) return false;
    const float distance = VectorLength(p.org - r_view.origin);
    // A limiter value of 5 hides a particle of size 2 when it is nearer than 10 units or farther
    // than 1200, so both bounds grow with the particle.
    return distance < gl_particle_limiter.value * p.size || distance > kFarthestInSizes * p.size;
}

// Negative alpha is raised to 0 before the narrowing, which would otherwise wrap it to a high
// opacity. An alphacap of 0 means no cap; with a cap of 100, alpha 200 gives 100 and alpha 60
// stays 60.
std::uint8_t Opacity(const particle_t& p) {
    const auto opacity = static_cast<std::uint8_t>(std::max(ToInt(p.alpha), 0));
    return p.alphacap != 0 && opacity > p.alphacap ? static_cast<std::uint8_t>(ToInt(p.alphacap)) : opacity;
}

Blend OwnBlend(const particle_t& p) { return p.additive ? Blend::AddAlpha : Blend::Alpha; }

void DrawTextured(const particle_t& p, const Corners& corners) {
    Color color = p.color;
    color.a = Opacity(p);
    // Leaves before a quad is reserved. Further down an alpha of 0 can mean additive, so the
    // invisible case has to be settled first.
    if (color.a == 0) return;

    AtlasRegion region;
    if (const AtlasRegion* packed = particle_atlas.Find(p.texnum)) {
        region = *packed;
        color = Premultiplied(color);
        // Has to follow the multiplication, which needs the real alpha. Colour 200, 100, 0 at
        // alpha 128 becomes about 100, 50, 0, and the cleared alpha then lets it add at that
        // strength.
        if (p.additive) color.a = 0;
        gl_state.texture = particle_atlas.texture();
        gl_state.blend = Blend::Premultiplied;
    } else {
        // A texture missing from the atlas is bound itself, with the unmultiplied colour and a
        // blend that applies the alpha.
        gl_state.texture = p.texnum;
        gl_state.blend = OwnBlend(p);
    }

    const std::span<Vertex, 4> quad = Batch_Quad();
    quad[0] = {corners[0], {region.left, region.bottom}, color};
    quad[1] = {corners[1], {region.left, region.top}, color};
    quad[2] = {corners[2], {region.right, region.top}, color};
    quad[3] = {corners[3], {region.right, region.bottom}, color};
}

void DrawQuad(particle_t& p) {
    Vec3 right = r_view.right;
    Vec3 up = r_view.up;
    if (p.spinstep != 0) {
        const float angle = static_cast<float>(cl.time - cl.oldtime) * p.spin * kDegreesToRadians;
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        // Both axes turn by the same angle in the screen plane, so the quad keeps facing the
        // viewer. At 90 degrees right becomes minus up, and up becomes right.
        right = r_view.right * cosine - r_view.up * sine;
        up = r_view.up * cosine + r_view.right * sine;
        p.spin += p.spinstep;
    }

    // The scale stretches along the world's axes, after any turn. Size 4 with scale 1, 1, 2 gives
    // an extent of 3, 3, 6, so an unscaled particle measures 1.5 times its size from edge to edge.
    const Vec3 extent = p.scale * (0.75f * p.size);
    const Vec3 rising = Multiply(right + up, extent);
    const Vec3 falling = Multiply(right - up, extent);
    DrawTextured(p, {p.org + rising, p.org + falling, p.org - rising, p.org - falling});
}

void DrawParticle(particle_t& p) {
    if (p.drawstyle != DrawStyle::Line && IsLimited(p)) return;

    switch (p.drawstyle) {
        case DrawStyle::Quad: DrawQuad(p); break;
        case DrawStyle::FlareStrip:
        case DrawStyle::FlareStripAlt:
            if (Chance(4)) {
                const int scale = RndInt(p.flaresize);
                R_AddWhiteFlare(p.org, scale, FlareType::Normal, RndInt(100));
            }
            [[fallthrough]];
        case DrawStyle::Strip: DrawTextured(p, StripCorners(p.org, p.endorg, p.size)); break;
        case DrawStyle::Line:
            // CL_DrawColoredLine sets no blending of its own, so the line takes what is set here.
            gl_state.blend = OwnBlend(p);
            CL_DrawColoredLine(p.org, p.endorg, p.color.r / 255.0f, p.color.g / 255.0f, p.color.b / 255.0f);
            break;
        default: Con_Printf("Unknow haze particle\n"); break;
    }
}

}  // namespace

void Part_Draw(ParticlePass pass) {
    Chase_DrawAutoDust();

    const DrawScope scope;
    gl_state.env = TexEnv::Modulate;
    gl_state.cull = Cull::Off;
    gl_state.alpha_test = false;
    gl_state.depth_write = false;
    gl_state.fog = false;

    const std::span<particle_t> live = particle_pool.live();
    for (particle_t& p : std::views::reverse(live)) {
        // One pass takes the particles in open air and the other all the rest, so a particle
        // belongs to exactly one of them. The contents are those that were stored with the
        // particle, not looked up again.
        if ((p.contents == Contents::Empty) == (pass == ParticlePass::OpenAir)) DrawParticle(p);
    }
}

void CL_DrawColoredLine(const Vec3& from, const Vec3& to, float red, float green, float blue) {
    const DrawScope scope;
    gl_state.texture = 0;
    const Color color = MakeColor(red, green, blue);
    const std::span<Vertex, 2> line = Batch_Line();
    line[0] = {from, {}, color};
    line[1] = {to, {}, color};
}
