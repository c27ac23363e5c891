// Sorts lit surfaces into runs of one texture, and draws each run with its lightmaps, its script and its overlays.
#include "render/world/lit_surfaces.h"

#include <tuple>
#include <utility>
#include <vector>

#include "core/host_state.h"
#include "effects/decorations.h"
#include "model/model.h"
#include "render/fog.h"
#include "render/script_stage.h"
#include "render/variables.h"
#include "render/world/emitters.h"
#include "render/world/grass.h"
#include "render/world/lightmaps.h"
#include "render/world/overlays.h"
#include "scene/client_state.h"

namespace {

constexpr int kAnimationStepsPerSecond = 10;

// Surfaces that show one texture, in the order of their lightmap blocks.
struct Run {
    const bsptexture_t* texture = nullptr;
    std::vector<const bspsurface_t*> surfaces;
};

// The runs are kept from frame to frame for the sake of their storage.
struct {
    std::vector<Run> runs;  // in the order of their nearest surfaces, so that most hidden pixels are never shaded
    size_t run_count = 0;
    std::vector<const bspsurface_t*> see_through;
    std::vector<const bspsurface_t*> flagged;
} queue;

std::span<Run> Runs() { return std::span(queue.runs).first(queue.run_count); }

// A sequence with a frame missing stays on the one before the gap.
const bsptexture_t& R_TextureAnimation(const bsptexture_t& base, const BrushPlacement& placement) {
    const bsptexture_t* frame = placement.alternate_textures && base.alternate_anims ? base.alternate_anims : &base;
    if (frame->anim_total == 0) return *frame;
    const int now =
        static_cast<int>(static_cast<unsigned>(ToInt(cl.time * kAnimationStepsPerSecond)) % frame->anim_total);
    for (int steps = frame->anim_total; steps > 0 && frame->anim_next; --steps) {
        if (frame->anim_min <= now && now < frame->anim_max) break;
        frame = frame->anim_next;
    }
    return *frame;
}

Run& RunOf(const bsptexture_t& texture) {
    for (Run& run : Runs()) {
        if (run.texture == &texture) return run;
    }
    if (queue.run_count == queue.runs.size()) queue.runs.emplace_back();
    Run& run = queue.runs[queue.run_count++];
    run.texture = &texture;
    run.surfaces.clear();
    return run;
}

// Valid until the next call.
Surfaces WithFlag(Surfaces surfaces, SurfaceFlag flag) {
    queue.flagged.clear();
    for (const bspsurface_t* surface : surfaces) {
        if (surface->flags.has(flag)) queue.flagged.push_back(surface);
    }
    return queue.flagged;
}

// Draws the present texture, and with it the lightmaps if there is a second unit.
void Paint(Surfaces surfaces, auto shade) {
    const DrawScope scope;
    for (const bspsurface_t* surface : surfaces) {
        if (vid.multitexture) gl_state.texture2 = R_LightmapTexture(*surface);
        R_EmitSurface(*surface, shade);
    }
}

void MultiplyByLightmaps(Surfaces surfaces, auto shade, Vec3 fog_color) {
    const DrawScope scope;
    const FogColorScope fade(fog_color);
    gl_state.env = TexEnv::Replace;
    gl_state.blend = Blend::Multiply;
    for (const bspsurface_t* surface : surfaces) {
        gl_state.texture = R_LightmapTexture(*surface);
        R_EmitSurface(*surface, [&](const PolyVertex& corner) {
            const Vertex vertex = shade(corner);
            return Vertex{vertex.position, vertex.uv2};
        });
    }
}

// Has `paint` draw the textures of surfaces that hide what is behind them, and lights them if that could not.
void DrawSolid(Surfaces surfaces, auto shade, auto paint) {
    if (vid.multitexture) return paint();

    // Fog must not be darkened by the lightmaps. So the surface first fades to black, and the fog's share is added.
    const DrawScope scope;
    const bool fog = std::exchange(gl_state.fog, false);
    paint();
    gl_state.fog = fog;
    MultiplyByLightmaps(surfaces, shade, Splat(0));
    if (!fog) return;
    gl_state.texture = 0;
    gl_state.blend = Blend::Add;
    R_EmitSurfaces(surfaces, [&](const PolyVertex& corner) { return Vertex{shade(corner).position, {}, kBlack}; });
}

void DrawPlain(Surfaces surfaces, const bsptexture_t& texture) {
    const DrawScope scope;
    gl_state.texture = texture.texnum;
    gl_state.blend = Blend::Off;
    const auto shade = [](const PolyVertex& corner) { return TexturedVertex(corner); };
    DrawSolid(surfaces, shade, [&] { Paint(surfaces, shade); });
}

void DrawSeeThrough(Surfaces surfaces, const bsptexture_t& texture, float alpha) {
    const DrawScope scope;
    gl_state.texture = texture.texnum;
    gl_state.env = TexEnv::Modulate;
    gl_state.alpha_test = cl.worldmodel->version30;
    const auto shade = [color = MakeColor(1, 1, 1, alpha)](const PolyVertex& corner) {
        return TexturedVertex(corner, color);
    };
    Paint(surfaces, shade);
    if (!vid.multitexture) MultiplyByLightmaps(surfaces, shade, Splat(1));
}

void DrawFullbrights(Surfaces surfaces, const bsptexture_t& texture) {
    if (texture.fullbright <= 0 || !gl_fbr.on()) return;
    const DrawScope scope;
    gl_state.texture = texture.fullbright;
    R_EmitSurfaces(surfaces, [](const PolyVertex& corner) { return TexturedVertex(corner); });
}

void DrawOverlays(Surfaces surfaces, const BrushPlacement& placement) {
    if (gl_caustics.on()) {
        const Surfaces submerged = WithFlag(surfaces, SurfaceFlag::Underwater);
        R_DrawCaustics(submerged);
        if (gl_caustics.value > 1) R_SurfaceMist(submerged, placement);
    }
    if (gl_geocaustics.on()) R_DrawGeoCaustics(surfaces);
    R_DrawSurfaceGrass(WithFlag(surfaces, SurfaceFlag::Grass), placement);
    R_SurfaceMist(WithFlag(surfaces, SurfaceFlag::Mist), placement);
    if (gl_detail.on()) R_DrawDetail(surfaces, Part_Decorations().detail_texture, gl_detailscale.integer());
}

// Gives the vertices of one stage of a script.
auto StageShader(const TextureScript& stage) {
    return [&stage, scroll = R_ScriptScroll(stage)](const PolyVertex& corner) {
        Vertex vertex = TexturedVertex(corner);
        vertex.uv.s += scroll.s + R_ScriptTurbulence(stage, corner.s, corner.t);
        vertex.uv.t += scroll.t + R_ScriptTurbulence(stage, corner.t, corner.s);
        if (stage.turbvert != 0) {
            const auto wave = [](float coordinate) {
                return static_cast<float>(std::sin(realtime + 0.1 * coordinate));
            };
            const float swing = stage.turbvert * wave(corner.position.z);
            vertex.position += Vec3{swing * wave(corner.position.y), swing * wave(corner.position.x), 0};
        }
        return vertex;
    };
}

void DrawStageOverlays(Surfaces surfaces, const TextureScript& stage, const BrushPlacement& placement) {
    if (stage.envmap != 0) R_DrawEnvMap(surfaces);
    R_DrawScriptGrass(surfaces, stage.grass, placement);
    R_DrawScriptGrass(surfaces, stage.grass2, placement);
    if (stage.water) R_DrawCaustics(surfaces);
    R_DrawScriptDetail(surfaces, stage.detail.texnum, stage.detail_scale);
    if (stage.smokefire) R_SurfaceMist(surfaces, placement);
}

void DrawStage(Surfaces surfaces, TextureScript& stage, const bsptexture_t& texture) {
    const DrawScope scope;
    gl_state.texture = stage.has_map ? R_ScriptTexture(stage) : texture.texnum;
    Paint(surfaces, StageShader(stage));
}

void R_DrawScriptSurfaces(Surfaces surfaces, const bsptexture_t& texture, const BrushPlacement& placement) {
    for (int index = texture.script; index != 0; index = R_TextureScript(index).next_stage) {
        DrawStage(surfaces, R_TextureScript(index), texture);
        DrawStageOverlays(surfaces, R_TextureScript(index), placement);
    }
}

// Scripts and overlays are drawn only with a second texture unit. With one, a surface is its texture times its
// lightmap, and its fullbrights.
void DrawInFull(Surfaces surfaces, const bsptexture_t& texture, const BrushPlacement& placement) {
    const bool scripted = texture.script != 0 && vid.multitexture;
    if (scripted) {
        R_DrawScriptSurfaces(surfaces, texture, placement);
    } else if (texture.alpha) {
        DrawSeeThrough(surfaces, texture, 1);
    } else {
        DrawPlain(surfaces, texture);
    }
    if (vid.multitexture) DrawOverlays(surfaces, placement);
    if (!scripted) DrawFullbrights(surfaces, texture);
}

}  // namespace

LitSurfaces::LitSurfaces(Surfaces surfaces, const BrushPlacement& placement) : placement_(placement) {
    queue.run_count = 0;
    queue.see_through.clear();
    for (const bspsurface_t* surface : surfaces) {
        const bsptexture_t& texture = R_TextureAnimation(*surface->texinfo->texture, placement);
        (texture.alpha || placement.alpha != 1 ? queue.see_through : RunOf(texture).surfaces).push_back(surface);
    }
    for (Run& run : Runs()) {
        std::ranges::sort(run.surfaces, {},
                          [](const bspsurface_t* surface) { return std::tuple(surface->lightmaptexturenum, surface); });
    }
}

void LitSurfaces::DrawOpaque() const {
    for (const Run& run : Runs()) {
        if (run.texture->script == 0) DrawInFull(run.surfaces, *run.texture, placement_);
    }
}

void LitSurfaces::DrawTheRest() const {
    for (const Run& run : Runs()) {
        if (run.texture->script != 0) DrawInFull(run.surfaces, *run.texture, placement_);
    }
    // From the back, each over what is behind it. Gratings and glass doors, which are entities, take no overlays.
    for (size_t i = queue.see_through.size(); i-- > 0;) {
        const Surfaces surface = std::span(queue.see_through).subspan(i, 1);
        const bsptexture_t& texture = R_TextureAnimation(*surface[0]->texinfo->texture, placement_);
        if (placement_.is_world) {
            DrawInFull(surface, texture, placement_);
        } else {
            DrawSeeThrough(surface, texture, placement_.alpha);
        }
    }
}
