// The space partition that the map compiler builds from a boundary, for drawing and for every clip hull.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "kit/map.h"
#include "kit/map/geometry.h"

namespace kit::bsp {

inline bool IsOpaque(Contents contents) { return contents == Contents::Solid || contents == Contents::Sky; }

// A piece of the boundary between two kinds of contents. Its plane faces the side from which it is seen.
struct Facet {
    Polygon polygon;
    Plane plane;
    const Surface* surface = nullptr;  // None when it is not drawn.
    Contents front = Contents::Empty;
    Contents back = Contents::Solid;
    bool structural = false;  // Large enough to matter for visibility.

    bool IsSky() const { return surface && surface->texture.starts_with("sky"); }
};

// Joins facets that are alike wherever two make a convex one.
void MergeFacets(std::vector<Facet>& facets);

struct Node {
    Bounds bounds;  // Of all the space below that is not solid.

    // An inner node.
    Plane plane;           // Its normal's largest component is positive.
    int children[2] = {};  // In front of the plane, and behind it.
    Polygon section;       // The plane, as far as it lies in the node's space.
    std::vector<Facet> facets;

    // A leaf.
    Contents contents = Contents::Solid;
    Convex cell;
    int cluster = -1;  // Leaves that no structural facet divides share their visibility.

    bool IsLeaf() const { return children[0] == 0; }
};

class Tree {
public:
    struct Hit {
        int node;  // Whose plane was crossed last.
        Point point;
    };
    using ContentsAt = std::function<Contents(Point)>;
    using LeafVisitor = std::function<void(int leaf, const Polygon& piece)>;

    Tree() = default;
    // The contents must be uniform wherever no facet runs.
    Tree(std::vector<Facet> boundary, const Bounds& space, const ContentsAt& contents_at);

    // Cuts a polygon into the pieces that lie in each leaf below a node.
    void Distribute(int node, const Polygon& polygon, const LeafVisitor& visit) const;
    // Where a line first enters something opaque.
    std::optional<Hit> Trace(Point from, Point to) const { return Trace(0, {0, from}, to); }

    std::vector<Node> nodes;  // The root, which is never a leaf, comes first; parents come before their children.
    int cluster_count = 0;

private:
    int Grow(std::vector<Facet> facets, Convex cell, int cluster, const ContentsAt& contents_at);
    std::optional<Hit> Trace(int index, Hit from, Point to) const;
};

}  // namespace kit::bsp
