// Walks the world's tree and the surfaces of brush entities, and hands what faces the eye to its drawer.
#include "render/world/world.h"

#include <vector>

#include "model/model.h"
#include "render/efrags.h"
#include "render/frame.h"
#include "render/light.h"
#include "render/mirror.h"
#include "render/sky.h"
#include "render/variables.h"
#include "render/world/lightmaps.h"
#include "render/world/lit_surfaces.h"
#include "render/world/overlays.h"
#include "render/world/visibility.h"
#include "render/world/warp.h"
#include "scene/client_state.h"
#include "scene/lights.h"

namespace {

// The surfaces of one model that are seen, by their drawer. The world's are in order from the eye.
struct Chains {
    std::vector<const bspsurface_t*> all, lit, sky, water, mirror;

    void Clear() {
        for (auto* chain : {&all, &lit, &sky, &water, &mirror}) chain->clear();
    }

    void Add(bspsurface_t& surface, const BrushPlacement& placement, bool mirrors_reflect) {
        // A model that the server did not announce has no lightmaps, and so no polygons.
        if (!surface.polys) return;
        ++r_frame.world_polys;
        all.push_back(&surface);
        // With outlines alone wanted, the other chains stay empty and their drawers get no
        // surfaces.
        if (gl_wireonly.on()) return;
        if (surface.flags.has(SurfaceFlag::Sky)) return sky.push_back(&surface);
        if (surface.flags.has(SurfaceFlag::Turbulent)) return water.push_back(&surface);
        if (surface.flags.has(SurfaceFlag::Mirror) && mirrors_reflect) return mirror.push_back(&surface);
        R_RenderDynamicLightmaps(surface, placement);
        lit.push_back(&surface);
    }
};

constexpr BrushPlacement kWorldPlacement;

// Of the depth range: enough to keep an outline from sinking into its own polygon.
constexpr float kOutlineLift = 0.0002f;

// This keeps its contents after R_DrawWorld, since the liquids and mirrors are read from it later.
// Entities therefore fill chains of their own, which the next brush model overwrites.
Chains world_chains;
Chains entity_chains;

// Visits the eye's side of each plane first, then the surfaces on the plane, then the far side,
// which gives the near-to-far order. The near side has to come before the surfaces, because its
// leaves stamp their surfaces with the frame number, and the node passes over those without that
// stamp.
void R_RecursiveWorldNode(BspElement& element) {
    if (element.contents == Contents::Solid || !R_IsMarkedVisible(element)) return;
    if (R_CullBox(element.mins, element.maxs)) return;
    if (element.IsLeaf()) {
        for (bspsurface_t* surface : element.AsLeaf().marksurfaces) surface->visframe = r_view.framecount;
        return R_StoreEfrags(element.AsLeaf().efrags);
    }

    bspnode_t& node = element.AsNode();
    // For an eye 5 units behind the plane this is true: children[1] is walked first, the surfaces
    // flagged PlaneBack face the eye, and children[0] comes last.
    const bool behind = node.plane->DistanceTo(r_view.origin) < 0;
    R_RecursiveWorldNode(*node.children[behind]);
    for (bspsurface_t& surface : node.surfaces) {
        if (surface.visframe != r_view.framecount) continue;
        // Underwater surfaces are taken from both sides of their plane.
        if (surface.flags.has(SurfaceFlag::PlaneBack) == behind || surface.flags.has(SurfaceFlag::Underwater)) {
            world_chains.Add(surface, kWorldPlacement, R_MirrorsAreOn() && !r_view.reflection);
        }
    }
    R_RecursiveWorldNode(*node.children[!behind]);
}

void DrawOutlines(Surfaces surfaces) {
    if (!gl_showpolys.on() && !gl_wireonly.on() && !gl_wireframe.on()) return;
    const DrawScope scope;
    gl_state.depth_test = !gl_wireframe.on();
    gl_state.depth_max -= kOutlineLift;
    for (const bspsurface_t* surface : surfaces) {
        for (const glpoly_t* poly = surface->polys; poly; poly = poly->next) {
            std::ranges::transform(poly->verts, Batch_LineLoop(poly->verts.size()).begin(),
                                   [](const PolyVertex& corner) { return Vertex{corner.position}; });
        }
    }
}

// Takes up the surfaces' place in the depth buffer, and leaves the picture as it is.
void DrawDepthOnly(Surfaces surfaces) {
    R_EmitSurfaces(surfaces, [](const PolyVertex& corner) { return Vertex{corner.position, {}, {0, 0, 0, 0}}; });
}

bool IsOutOfSight(const entity_t& entity) {
    const model_t& model = *entity.model;
    // Unturned, the model's own box is exact. Once turned, its corners may leave that box, so a
    // cube of the model's radius is tested, which has room for it at any angle.
    if (entity.angles == Vec3{}) return R_CullBox(entity.origin + model.mins, entity.origin + model.maxs);
    return R_CullBox(entity.origin - Splat(model.radius), entity.origin + Splat(model.radius));
}

// Column by column, this is the same mapping as ToWorld. Model y points left, so `right` enters
// negated: the default axes, with right at (0, -1, 0), give the identity.
Matrix PlacementMatrix(const BrushPlacement& placement) {
    const auto& [x, right, z] = placement.axes;
    const Vec3 origin = placement.origin;
    return {{x.x, x.y, x.z, 0, -right.x, -right.y, -right.z, 0, z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1}};
}

// Surfaces keep their model coordinates, so each live light is moved into the model's space
// instead. The radius needs no change, as a placement only turns and shifts.
void MarkDynamicLights(model_t& model, const BrushPlacement& placement) {
    for (int i = 0; i < kMaxDlights; ++i) {
        const dlight_t& light = cl_dlights[i];
        if (light.IsLive(cl.time))
            R_MarkLights(placement.ToModel(light.origin), light.radius, DlightBit(i), *model.headnode);
    }
}

void ChainFacingSurfaces(const model_t& model, const BrushPlacement& placement) {
    constexpr float kEdgeOn = 0.01f;
    const Vec3 eye = placement.ToModel(r_view.origin);
    entity_chains.Clear();
    for (bspsurface_t& surface : model.ModelSurfaces()) {
        const float height = surface.plane->DistanceTo(eye);
        // A surface seen edge-on is left out whichever way it faces: at a height of 0.005 it fails
        // both tests, while at 0.02 it is taken unless it is flagged PlaneBack.
        if (surface.flags.has(SurfaceFlag::PlaneBack) ? height < -kEdgeOn : height > kEdgeOn) {
            entity_chains.Add(surface, placement, false);
        }
    }
}

}  // namespace

void R_DrawWorld() {
    world_chains.Clear();
    R_RecursiveWorldNode(*cl.worldmodel->headnode);
    // Adding a surface may have redrawn its lightmap, so the upload waits for the end of the walk
    // and comes before the first wall.
    R_UploadLightmaps();

    // The sky is drawn only where no wall has been, but before whatever can be seen through.
    const LitSurfaces walls(world_chains.lit, kWorldPlacement);
    walls.DrawOpaque();
    R_DrawSkyChain(world_chains.sky, kWorldPlacement);
    R_DrawSkyBox();
    walls.DrawTheRest();

    // Sky surfaces that were left open would take a reflection, as the mirrors' holes do.
    const bool sky_is_open = !R_SkyBoxName().empty() || !r_dosky.on();
    if (sky_is_open && !world_chains.mirror.empty()) DrawDepthOnly(world_chains.sky);
    DrawOutlines(world_chains.all);
}

void R_DrawWaterSurfaces() { R_DrawLiquids(world_chains.water, kWorldPlacement); }

// The span points into the world's chain, which the next R_DrawWorld clears and fills again.
Surfaces R_MirrorChain() { return world_chains.mirror; }

void R_DrawBrushModel(entity_t& entity) {
    model_t& model = *entity.model;
    if (!model.headnode) return;
    if (IsOutOfSight(entity)) return;

    const BrushPlacement placement = {.origin = entity.origin,
                                      .axes = AnglesToVectors(entity.angles),
                                      .alternate_textures = entity.frame != 0,
                                      .alpha = entity.alpha,
                                      .is_world = false};
    // Lights are marked before the surfaces are chained, because chaining is what renders the
    // dynamic lightmaps.
    if (model.firstmodelsurface != 0) MarkDynamicLights(model, placement);
    ChainFacingSurfaces(model, placement);
    R_UploadLightmaps();

    // Chaining worked in model space with a moved eye; from here the matrix places the polygons
    // instead. The sheen and the environment map also read it for their coordinates, so they must
    // stay inside this scope.
    const MatrixScope placed(PlacementMatrix(placement));
    const LitSurfaces sides(entity_chains.lit, placement);
    sides.DrawOpaque();
    R_DrawSkyChain(entity_chains.sky, placement);
    sides.DrawTheRest();
    if (entity.effect == NumberedEffect::Sheen) R_DrawSheen(entity_chains.lit);
    if (entity.effect == NumberedEffect::EnvMap) R_DrawEnvMap(entity_chains.lit);
    R_DrawLiquids(entity_chains.water, placement);
    DrawOutlines(entity_chains.all);
}
