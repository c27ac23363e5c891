// The passes of a mesh. Vertices are placed in the world here, so that entities with one skin can share a batch.
#include "render/entities/meshes.h"

#include <algorithm>

#include "effects/chance.h"
#include "effects/sparks.h"
#include "model/model.h"
#include "render/entities/blending.h"
#include "render/entities/flares.h"
#include "render/entities/posed_mesh.h"
#include "render/entities/shading.h"
#include "render/entities/shadows.h"
#include "render/frame.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/variables.h"

namespace {

CvarHandle r_autobubbles{"r_autobubbles"};

// Nothing registers it: a player who wants to see through their own body makes it at the console.
CvarHandle chase_trans{"chase_trans"};

bool IsViewModel(const entity_t& entity) { return &entity == &cl.viewent; }

// The box holds the model however it is turned.
bool IsOutOfSight(const entity_t& entity) {
    const Vec3 reach = Splat(VectorLength(Max(-entity.model->mins, entity.model->maxs)) * entity.scale);
    return !IsViewModel(entity) && R_CullBox(entity.origin - reach, entity.origin + reach);
}

// The weapon must keep up with the eye.
EntityPlacement Place(entity_t& entity) {
    if (IsViewModel(entity) && entity.effect != NumberedEffect::BlendedViewModel)
        return {entity.origin, entity.angles, entity.scale};
    return R_BlendedRotateForEntity(entity);
}

float MdlAlpha(const entity_t& entity) {
    const bool is_chased = &entity == &CL_ViewEntity() && chase_active.on();
    return is_chased && chase_trans.on() ? chase_trans.value() : entity.alpha;
}

void DrawSkin(const PosedMesh& mesh, const Matrix& to_world) {
    const DrawScope scope;
    gl_state.env = TexEnv::Modulate;
    gl_state.texture = mesh.texture;
    const auto placed = [&](const Vertex& vertex) {
        return Vertex{to_world.Transform(vertex.position), vertex.uv, vertex.color};
    };
    mesh.Emit(placed);
    if (mesh.fullbright_mask == 0 || !gl_fbr.on()) return;

    // The mask alone, by its own alpha: self-lit texels stay opaque however faded the model is.
    gl_state.env = TexEnv::Replace;
    gl_state.texture = mesh.fullbright_mask;
    mesh.Emit(placed);
}

}  // namespace

void R_DrawAliasModel(entity_t& entity) {
    const model_t& model = *entity.model;
    if (!model.draw) return R_DrawGlowHalo(entity);
    if (!r_view.reflection && !cl.paused && Chance(r_autobubbles.value())) Part_Bubble(entity.origin);
    if (IsOutOfSight(entity)) return;

    const bool is_mdl = model.alias_kind == AliasKind::Mdl;
    const float alpha = MdlAlpha(entity);
    const MeshShading shading(entity);
    const EntityPlacement placement = Place(entity);
    const PosedMesh mesh = is_mdl ? R_SetupAliasFrame(entity, shading, alpha) : R_SetupZ2AliasFrame(entity, shading);
    r_frame.entity_polys += mesh.triangles;

    if (model.effect != ModelEffect::Hidden) DrawSkin(mesh, placement.ToWorld());
    if (gl_glows.on()) R_DrawGlowHalo(entity);
    if (!r_shadows.on() || model.noshadow) return;
    if (is_mdl) {
        GL_DrawAliasBlendedShadow(entity, mesh, placement, shading.brightness());
    } else {
        R_DrawMd2Shadow(entity, mesh, placement);
    }
}

void R_DrawMd3Model(entity_t& entity) {
    const Md3Header& header = Mod_Md3Header(*entity.model);
    const Matrix to_world = Place(entity).ToWorld();
    const int frame = std::clamp(entity.frame, 0, header.numframes - 1);
    const Color color = MakeColor(1, 1, 1, entity.alpha);

    const DrawScope scope;
    gl_state.env = TexEnv::Modulate;
    for (const Md3Surface& surface : header.surfaces) {
        const std::span<const int> indices = header.Indices(surface);
        const std::span<const Vec3> positions = header.Positions(surface, frame);
        const std::span<const TexCoord> texcoords = header.TexCoords(surface);
        gl_state.texture = header.Texture(surface, entity.skinnum);
        std::ranges::transform(indices, Batch_Triangles(indices.size() / 3).begin(), [&](int index) {
            return Vertex{to_world.Transform(positions[index]), texcoords[index], color};
        });
    }
}
