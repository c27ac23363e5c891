// Turns the facets of a tree into faces: textured, small enough for a lightmap, and joined without cracks.
#include <algorithm>
#include <map>
#include <utility>

#include "kit/map/stages.h"

namespace kit::bsp {
namespace {

constexpr double kLargestFace = 512;  // In texels. Far below the engine's limit, to keep dynamic lights cheap.

// Seen from the front, no wall or floor shows its texture mirrored.
std::array<TextureAxis, 2> TextureAxes(const Facet& facet, Point origin) {
    const int axis = MainAxis(facet.plane.normal);
    const float sign = facet.plane.normal[axis] > 0 ? 1 : -1;
    const Vec3 right = axis == 0 ? kNorth * sign : axis == 1 ? kWest * sign : kEast;
    const Vec3 down = axis == 2 ? kSouth * sign : kDown;
    const auto place = [&](Vec3 direction, float offset) {
        direction /= facet.surface->scale;
        return TextureAxis{direction, offset + ::Dot(direction, Narrow(origin))};
    };
    return {place(right, facet.surface->offset_s), place(down, facet.surface->offset_t)};
}

void Subdivide(Face face, std::vector<Face>& faces) {
    for (const TextureAxis& axis : face.axes) {
        const auto [low, high] = std::ranges::minmax(face.polygon, {}, [&](Point point) { return axis.At(point); });
        if (axis.At(high) - axis.At(low) <= kLargestFace + 1) continue;

        // Cuts lie on a coarse grid, where those of neighbouring faces meet.
        constexpr double kGrid = kLargestFace / 2;
        const double cut = std::round(axis.At((low + high) / 2) / kGrid) * kGrid;
        const Point direction = Widen(axis.direction);
        const Plane plane{Unit(direction), (cut - axis.offset) / Length(direction)};
        Face rest = face;
        rest.polygon = FrontPart(face.polygon, plane.Flipped());
        face.polygon = FrontPart(face.polygon, plane);
        Subdivide(std::move(face), faces);
        return Subdivide(std::move(rest), faces);
    }
    faces.push_back(std::move(face));
}

// The vertices of a model, sorted into a grid.
class VertexGrid {
public:
    explicit VertexGrid(std::vector<Point>& vertices) : vertices_(vertices) {}

    int Weld(Point point) {
        for (const int known : Near({point, point})) {
            if (Length(vertices_[known] - point) < kSamePlace) return known;
        }
        // On this grid, a float holds a coordinate exactly.
        for (int axis = 0; axis < 3; ++axis) point[axis] = std::round(point[axis] * 512) / 512;
        cells_[CellOf(point)].push_back(static_cast<int>(vertices_.size()));
        vertices_.push_back(point);
        return cells_[CellOf(point)].back();
    }

    // The vertices that lie on an edge, in order from its start. Its end is not among them.
    std::vector<int> Along(int start, int end) const {
        const Point from = vertices_[start], to = vertices_[end];
        std::vector<int> found = Near(Bounds::Of({from, to}));
        std::erase_if(found, [&](int index) {
            const Point point = vertices_[index];
            const bool is_between = Dot(point - from, to - from) > 0 && Dot(point - to, to - from) < 0;
            return index != start && (!is_between || Length(point - NearestOnSegment(point, from, to)) > kOnEdge);
        });
        std::ranges::sort(found, {}, [&](int index) { return Dot(vertices_[index], to - from); });
        return found;
    }

private:
    using Cell = std::array<int, 3>;

    static constexpr double kSamePlace = 0.03;
    static constexpr double kOnEdge = 1.1 * kSamePlace;  // Welding may have moved a vertex off its edge.

    static Cell CellOf(Point point) {
        // Shifted, so that the round coordinates that maps favour do not fall between cells.
        const auto index = [](double value) { return static_cast<int>(std::floor((value + 0.3) / 128)); };
        return {index(point.x), index(point.y), index(point.z)};
    }

    std::vector<int> Near(const Bounds& bounds) const {
        const Cell low = CellOf(bounds.Grown(kOnEdge).mins), high = CellOf(bounds.Grown(kOnEdge).maxs);
        std::vector<int> found;
        for (int x = low[0]; x <= high[0]; ++x) {
            for (int y = low[1]; y <= high[1]; ++y) {
                const auto end = cells_.upper_bound({x, y, high[2]});
                for (auto cell = cells_.lower_bound({x, y, low[2]}); cell != end; ++cell) {
                    found.insert(found.end(), cell->second.begin(), cell->second.end());
                }
            }
        }
        return found;
    }

    std::vector<Point>& vertices_;
    std::map<Cell, std::vector<int>> cells_;
};

// A corner that rests on another face's edge would open a hairline crack there, so that edge gets the vertex too.
void Stitch(Model& model) {
    VertexGrid grid(model.vertices);
    for (Face& face : model.faces) {
        for (const Point& corner : face.polygon) {
            const int vertex = grid.Weld(corner);
            if (std::ranges::count(face.vertices, vertex) == 0) face.vertices.push_back(vertex);
        }
    }
    std::erase_if(model.faces, [](const Face& face) { return face.vertices.size() < 3; });
    for (Face& face : model.faces) {
        const std::vector<int> corners = std::exchange(face.vertices, {});
        for (size_t i = 0; i < corners.size(); ++i) {
            const std::vector<int> edge = grid.Along(corners[i], corners[(i + 1) % corners.size()]);
            face.vertices.insert(face.vertices.end(), edge.begin(), edge.end());
        }
    }
}

// The first and last luxel that a face reaches along an axis, reckoned in one precision.
template <typename Real>
std::pair<int, int> LuxelRange(const Face& face, const std::vector<Point>& vertices, const TextureAxis& axis) {
    std::vector<Real> texels;
    for (const int vertex : face.vertices) {
        const Vec3 point = Narrow(vertices[vertex]), along = axis.direction;
        texels.push_back(Real{point.x} * along.x + Real{point.y} * along.y + Real{point.z} * along.z + axis.offset);
    }
    const auto [low, high] = std::ranges::minmax(texels);
    return {std::floor(low / kTexelsPerLuxel), std::ceil(high / kTexelsPerLuxel)};
}

// The file does not hold a lightmap's size: a reader works it out. Where rounding could tip that either way, the
// texture is shifted by a hair.
void MeasureLightmap(Face& face, const std::vector<Point>& vertices) {
    for (const int i : {0, 1}) {
        TextureAxis& axis = face.axes[i];
        while (LuxelRange<float>(face, vertices, axis) != LuxelRange<double>(face, vertices, axis)) {
            axis.offset += 1.0f / 64;
        }
        const auto [first, last] = LuxelRange<float>(face, vertices, axis);
        face.first_luxel[i] = first;
        face.luxels[i] = last - first + 1;
    }
}

}  // namespace

void BuildFaces(Model& model) {
    for (size_t index = 0; index < model.tree.nodes.size(); ++index) {
        std::vector<Facet> facets = model.tree.nodes[index].facets;
        MergeFacets(facets);
        for (const Facet& facet : facets) {
            if (!facet.surface) continue;
            Face face{facet, static_cast<int>(index)};
            face.axes = TextureAxes(facet, model.origin);
            Subdivide(std::move(face), model.faces);
        }
    }
    Stitch(model);
    for (Face& face : model.faces) {
        MeasureLightmap(face, model.vertices);
        const Node& node = model.tree.nodes[face.node];
        const int in_front = node.children[Dot(face.plane.normal, node.plane.normal) < 0];
        model.tree.Distribute(in_front, face.polygon, [&](int leaf, const Polygon&) {
            if (!IsOpaque(model.tree.nodes[leaf].contents)) face.leaves.push_back(leaf);
        });
    }
}

}  // namespace kit::bsp
