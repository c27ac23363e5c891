// Cuts sky and liquid surfaces along a grid, so that a warp worked out at the vertices looks smooth.
#include <cmath>
#include <vector>

#include "core/error.h"
#include "model/load/map_file.h"

namespace {

using Winding = std::vector<Vec3>;

constexpr size_t kMaxWindingVertices = 60;
constexpr float kDefaultGridSize = 128;
constexpr float kThinnestPiece = 8;

// The grid line nearest the middle of the winding, unless it would cut off a sliver.
std::optional<float> FindCut(const Winding& winding, int axis) {
    float low = INFINITY;
    float high = -INFINITY;
    for (const Vec3 vertex : winding) {
        low = std::min(low, vertex[axis]);
        high = std::max(high, vertex[axis]);
    }
    // A setting of zero or less falls back to the default, which also avoids a division by zero.
    const double grid = gl_subdivide_size.value > 0 ? gl_subdivide_size.value : kDefaultGridSize;
    // Rounds the middle to the nearest line. On a grid of 128, a winding from 0 to 200 is cut at
    // 128, while one from 0 to 130 stays whole, as the cut would leave a piece only 2 wide.
    const double cut = std::floor((low + high) / 2 / grid + 0.5) * grid;
    if (high - cut >= kThinnestPiece && cut - low >= kThinnestPiece) return static_cast<float>(cut);
    return std::nullopt;
}

// The part of the winding on one side of a cut: 1 for above it, -1 for below.
Winding Clip(const Winding& winding, int axis, float cut, float side) {
    Winding part;
    for (size_t i = 0; i < winding.size(); i++) {
        const Vec3 from = winding[i];
        const Vec3 to = winding[(i + 1) % winding.size()];
        const float d1 = (from[axis] - cut) * side;
        const float d2 = (to[axis] - cut) * side;
        // A vertex right on the cut goes to both parts, and its edges then need no crossing.
        if (d1 >= 0) part.push_back(from);
        if (d1 == 0 || d2 == 0 || (d1 > 0) == (d2 > 0)) continue;
        // From 100 to 200 with the cut at 128 and side 1, d1 is -28 and d2 is 72, so the crossing
        // lies 0.28 of the way along.
        Vec3 crossing = Lerp(from, to, d1 / (d1 - d2));
        // Interpolation may miss the line by a rounding error; this puts the vertex exactly on it.
        crossing[axis] = cut;
        part.push_back(crossing);
    }
    return part;
}

void AddPolygon(bspsurface_t& surface, const Winding& winding) {
    glpoly_t& poly = Hunk_New<glpoly_t>("warp");
    poly.verts = Hunk_AllocArray<PolyVertex>(winding.size(), "warp");
    poly.next = surface.polys;
    surface.polys = &poly;

    const auto& [s, t] = surface.texinfo->vecs;
    for (size_t i = 0; i < winding.size(); i++) {
        poly.verts[i] = {winding[i], Dot(winding[i], s.direction), Dot(winding[i], t.direction)};
    }
}

// Cuts along the first axis that allows it and starts over with each half, so a piece is added
// only once no axis can be cut. The recursion ends because a cut leaves both halves at least
// kThinnestPiece narrower along its axis.
void R_SubdividePolygon(const model_t& model, bspsurface_t& surface, const Winding& winding) {
    if (winding.size() > kMaxWindingVertices) {
        Sys_Error("numverts = %i in %s", static_cast<int>(winding.size()), model.name.c_str());
    }
    for (int axis = 0; axis < 3; axis++) {
        if (const std::optional<float> cut = FindCut(winding, axis)) {
            R_SubdividePolygon(model, surface, Clip(winding, axis, *cut, 1));
            R_SubdividePolygon(model, surface, Clip(winding, axis, *cut, -1));
            return;
        }
    }
    AddPolygon(surface, winding);
}

}  // namespace

void GL_SubdivideSurface(const model_t& model, bspsurface_t& surface) {
    Winding winding;
    for (int corner = 0; corner < surface.numedges; corner++)
        winding.push_back(Mod_SurfaceVertex(model, surface, corner));
    R_SubdividePolygon(model, surface, winding);
}
