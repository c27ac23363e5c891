// Caustics, detail and polish.
#include "render/world/overlays.h"

#include "core/host_state.h"
#include "effects/decorations.h"
#include "render/fog.h"
#include "render/variables.h"
#include "render/world/warp.h"
#include "video/draw.h"

namespace {

// The defaults suit a plain detail pass, in which the picture is blended by MultiplyTwice, so most
// callers name little more than the texture.
struct Overlay {
    int texture = 0;
    Blend blend = Blend::MultiplyTwice;
    TexEnv env = TexEnv::Replace;
    Color color = kWhite;
};

// `map` gives the texture coordinates of a corner.
void Draw(Surfaces surfaces, const Overlay& overlay, auto map) {
    if (overlay.texture == 0 || surfaces.empty()) return;
    const DrawScope scope;
    // Fog has to fade toward the value that leaves the picture unchanged, which is 0.5 when the
    // product is doubled (2 x 0.5 = 1) and 1 for a plain product. With another color it would
    // darken or brighten distant walls.
    const FogColorScope neutral(Splat(overlay.blend == Blend::MultiplyTwice ? 0.5f : 1));
    gl_state.texture = overlay.texture;
    gl_state.blend = overlay.blend;
    gl_state.env = overlay.env;
    R_EmitSurfaces(surfaces,
                   [&](const PolyVertex& corner) { return Vertex{corner.position, map(corner), overlay.color}; });
}

// Each coordinate is shifted by a sine of the other, by at most 8 x 3 / 128 = 0.19. Time as the
// phase makes the pattern move, and a constant such as 5 freezes it.
auto Rippled(double phase) {
    return [phase](const PolyVertex& corner) {
        constexpr float kScale = -3.0f / 128;
        return TexCoord{(corner.s + R_Turbulence(phase + corner.t / 2)) * kScale,
                        (corner.t + R_Turbulence(phase + corner.s / 2)) * kScale};
    };
}

auto Repeated(int times) {
    return [scale = static_cast<float>(times)](const PolyVertex& corner) {
        return TexCoord{corner.s * scale, corner.t * scale};
    };
}

// The direction from the eye counts, not the distance, so both coordinates stay within -1 to 1.
// For an entity, the model-view matrix must already hold its placement.
TexCoord FromEye(const PolyVertex& corner) {
    const Vec3 direction = Normalized(GL_ModelView().Transform(corner.position));
    return {direction.x, direction.y};
}

}  // namespace

void R_DrawCaustics(Surfaces surfaces) { Draw(surfaces, {Draw_ShinyTexture()}, Rippled(realtime / 2)); }

void R_DrawGeoCaustics(Surfaces surfaces) { Draw(surfaces, {Part_Decorations().geodetail_texture}, Rippled(5)); }

void R_DrawDetail(Surfaces surfaces, int texture, int scale) { Draw(surfaces, {texture}, Repeated(scale)); }

void R_DrawScriptDetail(Surfaces surfaces, int texture, int scale) {
    Draw(surfaces, {.texture = texture, .env = TexEnv::Decal, .color = MakeColor(0, 0, 1, 0.1f)}, Repeated(scale));
}

void R_DrawEnvMap(Surfaces surfaces) {
    if (gl_envmap.on()) Draw(surfaces, {Draw_ShinyTexture(), Blend::Multiply}, FromEye);
}

void R_DrawSheen(Surfaces surfaces) { Draw(surfaces, {Part_Decorations().geodetail_texture}, FromEye); }
