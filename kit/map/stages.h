// The stages of the map compiler, in their order, and what they hand on.
#pragma once

#include <array>
#include <vector>

#include "kit/map.h"
#include "kit/map/geometry.h"
#include "kit/map/tree.h"

namespace kit::bsp {

inline constexpr int kTexelsPerLuxel = 16;
inline constexpr size_t kStylesPerFace = 4;

// One texture coordinate as a function of position, in the precision of the file.
struct TextureAxis {
    Vec3 direction;
    float offset = 0;

    double At(Point point) const { return Dot(point, Widen(direction)) + offset; }
};

struct LightLayer {
    int style = 0;
    std::vector<Vec3> luxels;
};

struct Face : Facet {
    int node = 0;
    std::vector<int> leaves;    // Those in front of it.
    std::vector<int> vertices;  // Into the model's list: its corners, and other faces' corners that lie on its edges.
    std::array<TextureAxis, 2> axes;
    std::array<int, 2> first_luxel{};
    std::array<int, 2> luxels{};
    std::vector<LightLayer> light;

    bool IsLit() const { return !IsSky() && !surface->texture.starts_with('*') && !surface->texture.starts_with('!'); }
};

// The world or a brush entity. Its coordinates are relative to its origin.
struct Model {
    Point origin;
    Bounds bounds;
    Tree tree;
    std::vector<Convex> clip_brushes;
    std::vector<Tree> hulls;
    std::vector<Face> faces;  // In the order of their nodes.
    std::vector<Point> vertices;

    // Leaves room on all sides for the largest box.
    Bounds Space() const { return bounds.Grown(128); }
};

using Visibility = std::vector<std::vector<bool>>;  // From cluster to cluster.
using AmbientLevels = std::array<uint8_t, 4>;

// Applies the brushes to a space full of `background`, and partitions the result. The model points into the brushes.
Model Carve(const std::vector<Brush>& brushes, Contents background, Point origin);
// The tree in which a point stands for a box.
Tree BuildHull(const Model& model, const Bounds& box);
void BuildFaces(Model& model);
void LightFaces(Model& model, const Model& world, const Map& map);
Visibility ComputeVisibility(const Tree& tree);
std::vector<AmbientLevels> ComputeAmbientLevels(const Model& world, const Visibility& visibility);  // By node.
CompiledMap WriteMap(const Map& map, const std::vector<Model>& models, const Visibility& visibility);

}  // namespace kit::bsp
