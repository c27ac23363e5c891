// What the drawers of brush surfaces have in common.
#pragma once

#include <algorithm>
#include <span>

#include "model/brush.h"
#include "video/batch.h"

using Surfaces = std::span<const bspsurface_t* const>;

// Where and how a brush model stands. The default is the world's.
struct BrushPlacement {
    Vec3 origin;
    Basis axes = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    bool alternate_textures = false;
    float alpha = 1;
    bool is_world = true;

    Vec3 ToWorld(Vec3 point) const {
        return origin + axes.forward * point.x - axes.right * point.y + axes.up * point.z;
    }

    Vec3 ToModel(Vec3 point) const {
        const Vec3 offset = point - origin;
        return {Dot(offset, axes.forward), -Dot(offset, axes.right), Dot(offset, axes.up)};
    }
};

inline Vertex TexturedVertex(const PolyVertex& corner, Color color = kWhite) {
    return {corner.position, {corner.s, corner.t}, color, {corner.light_s, corner.light_t}};
}

// Batches the surface's polygons under the present gl_state. `shade` makes the Vertex of a PolyVertex.
void R_EmitSurface(const bspsurface_t& surface, auto shade) {
    for (const glpoly_t* poly = surface.polys; poly; poly = poly->next) {
        std::transform(poly->verts.begin(), poly->verts.end(), Batch_Fan(poly->verts.size()).begin(), shade);
    }
}

void R_EmitSurfaces(Surfaces surfaces, auto shade) {
    for (const bspsurface_t* surface : surfaces) R_EmitSurface(*surface, shade);
}

void ForEachCorner(const bspsurface_t& surface, auto visit) {
    for (const glpoly_t* poly = surface.polys; poly; poly = poly->next) {
        for (const PolyVertex& corner : poly->verts) visit(corner.position);
    }
}
