// Applies the brushes one after the other, and finds the boundary of what they leave.
#include <algorithm>
#include <stdexcept>

#include "kit/map/stages.h"

namespace kit::bsp {
namespace {

constexpr double kWorldRadius = 32000;       // The file holds bounds in 16 bits.
constexpr double kStructuralArea = 96 * 96;  // Smaller sides of solids are furniture, which hides little.

struct Shape {
    const Brush* brush;
    Convex volume;
};

using Shapes = std::vector<const Shape*>;

bool IsLiquid(Contents contents) {
    return contents == Contents::Water || contents == Contents::Slime || contents == Contents::Lava;
}

Convex VolumeOf(const Brush& brush, Point origin) {
    std::vector<Plane> planes;
    for (const Brush::Side& side : brush.sides) {
        if (side.normal == Vec3{}) throw std::invalid_argument("a brush has a side without a direction");
        planes.push_back(Plane::Through(Widen(side.point) - origin, Unit(Widen(side.normal))));
    }
    const Convex volume(planes);
    if (!volume.HasVolume() || !Bounds{{}, {}}.Grown(kWorldRadius).Encloses(volume.bounds)) {
        const std::string place = brush.sides.empty() ? "" : " at " + Key("", brush.sides[0].point).value;
        throw std::invalid_argument("the brush" + place + " encloses nothing, or is not closed");
    }
    return volume;
}

Contents Apply(const Shape& shape, Contents before) {
    return IsLiquid(shape.brush->contents) && IsOpaque(before) ? before : shape.brush->contents;
}

// The contents on the two sides of a piece of wall, and the brush whose surface shows there.
struct Verdict {
    Contents outside;
    Contents inside;
    const Shape* owner = nullptr;
};

// The piece lies wholly in or wholly out of each shape. One that merely touches it with an edge does not count.
Verdict Judge(const Polygon& piece, Point normal, const Shapes& shapes, Contents background) {
    Verdict verdict{background, background};
    for (const Shape* shape : shapes) {
        bool holds_outside = true, holds_inside = true;
        for (const Convex::Wall& wall : shape->volume.walls) {
            const Side side = Classify(piece, wall.plane);
            if (side == Side::On) (Dot(wall.plane.normal, normal) > 0 ? holds_outside : holds_inside) = false;
            if (side == Side::Front || side == Side::Across) holds_outside = holds_inside = false;
        }
        if (holds_outside) verdict.outside = Apply(*shape, verdict.outside);
        if (holds_inside) verdict.inside = Apply(*shape, verdict.inside);
        if (holds_outside == holds_inside) continue;

        // A pool does not repaint its basin, nor a room the sky above it.
        const Contents contents = shape->brush->contents;
        if (IsLiquid(contents) && (IsOpaque(verdict.outside) || IsOpaque(verdict.inside))) continue;
        if (contents == Contents::Empty && verdict.owner && verdict.owner->brush->contents == Contents::Sky) continue;
        verdict.owner = shape;
    }
    return verdict;
}

// A liquid's surface is seen from both sides; between sky and rock there is nothing to see, but the tree needs a plane.
void AddFacets(Facet facet, std::vector<Facet>& facets) {
    if (IsOpaque(facet.front) && IsOpaque(facet.back)) facet.surface = nullptr;
    if (!IsOpaque(facet.front) || !facet.surface) facets.push_back(facet);
    if (IsOpaque(facet.back)) return;
    std::ranges::reverse(facet.polygon);
    facet.plane = facet.plane.Flipped();
    std::swap(facet.front, facet.back);
    facets.push_back(std::move(facet));
}

// What remains to be seen of one wall of a brush.
std::vector<Facet> Exposed(const Shape& shape, const Convex::Wall& wall, const std::vector<Shape>& shapes,
                           Contents background) {
    const Bounds reach = Bounds::Of(wall.polygon);
    Shapes nearby;
    std::vector<Polygon> pieces{wall.polygon};
    for (const Shape& other : shapes) {
        if (!other.volume.bounds.Touches(reach)) continue;
        nearby.push_back(&other);
        for (Polygon& inside : other.volume.Extract(pieces)) pieces.push_back(std::move(inside));
    }

    const Surface& surface = shape.brush->sides[wall.source].surface;
    std::vector<Facet> facets;
    for (Polygon& piece : pieces) {
        const Verdict verdict = Judge(piece, wall.plane.normal, nearby, background);
        if (verdict.owner != &shape || verdict.outside == verdict.inside) continue;
        AddFacets({std::move(piece), wall.plane, &surface, verdict.outside, verdict.inside}, facets);
    }
    MergeFacets(facets);
    for (Facet& facet : facets) {
        facet.structural = shape.brush->contents == Contents::Empty || Area(facet.polygon) >= kStructuralArea;
    }
    return facets;
}

}  // namespace

Model Carve(const std::vector<Brush>& brushes, Contents background, Point origin) {
    Model model{.origin = origin};
    std::vector<Shape> shapes, liquids;
    for (const Brush& brush : brushes) {
        Convex volume = VolumeOf(brush, origin);
        model.bounds.Add(volume.bounds);
        if (brush.contents == Contents::Clip) {
            model.clip_brushes.push_back(std::move(volume));
        } else {
            (IsLiquid(brush.contents) ? liquids : shapes).push_back({&brush, std::move(volume)});
        }
    }
    shapes.insert(shapes.end(), liquids.begin(), liquids.end());

    std::vector<Facet> boundary;
    for (const Shape& shape : shapes) {
        for (const Convex::Wall& wall : shape.volume.walls) {
            for (Facet& facet : Exposed(shape, wall, shapes, background)) boundary.push_back(std::move(facet));
        }
    }
    model.tree = Tree(std::move(boundary), model.Space(), [&](Point point) {
        Contents contents = background;
        for (const Shape& shape : shapes) {
            if (shape.volume.Contains(point)) contents = Apply(shape, contents);
        }
        return contents;
    });
    return model;
}

}  // namespace kit::bsp
