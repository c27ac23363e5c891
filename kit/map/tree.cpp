// Chooses splitting planes, grows the tree, and walks it.
#include "kit/map/tree.h"

#include <algorithm>

namespace kit::bsp {
namespace {

// The union of two polygons that share a whole edge, if it is convex; else nothing.
Polygon Joined(const Polygon& a, const Polygon& b, Point normal) {
    Polygon ring;
    for (size_t i = 0; i < a.size() && ring.empty(); ++i) {
        for (size_t j = 0; j < b.size() && ring.empty(); ++j) {
            // Both polygons wind the same way, so the shared edge runs in opposite directions in
            // the two.
            if (!Coincide(a[i], b[(j + 1) % b.size()]) || !Coincide(a[(i + 1) % a.size()], b[j])) continue;
            // Leaving out a[i] here and b[j] below keeps each end of the shared edge once: two
            // squares give a ring of 3 + 3 points.
            for (size_t k = 1; k < a.size(); ++k) ring.push_back(a[(i + k) % a.size()]);
            for (size_t k = 1; k < b.size(); ++k) ring.push_back(b[(j + k) % b.size()]);
        }
    }
    Polygon corners;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Point before = ring[(i + ring.size() - 1) % ring.size()], after = ring[(i + 1) % ring.size()];
        // How far the corner stands out from the line between its neighbours: positive where the
        // ring is convex, negative where it is dented. Nearly straight corners are dropped, so two
        // squares side by side end up with four corners.
        const double bulge = Dot(ring[i] - before, Unit(Cross(after - before, normal)));
        if (bulge < -kEpsilon / 4) return {};
        if (bulge > kEpsilon / 4) corners.push_back(ring[i]);
    }
    return corners;
}

bool AreAlike(const Facet& a, const Facet& b) {
    const bool same_look = a.surface && b.surface ? *a.surface == *b.surface : a.surface == b.surface;
    return a.front == b.front && a.back == b.back && a.plane.Matches(b.plane) && same_look;
}

// Facets that look opposite ways along one plane give the same candidate, and node planes keep a
// positive main component.
Plane Upright(const Plane& plane) { return plane.normal[MainAxis(plane.normal)] > 0 ? plane : plane.Flipped(); }

// The planes of the largest facets. While there are structural facets, only those count.
std::vector<Plane> Candidates(const std::vector<Facet>& facets) {
    constexpr size_t kMostCandidates = 32;
    const bool structural = std::ranges::any_of(facets, &Facet::structural);
    std::vector<std::pair<double, const Facet*>> ranking;
    for (const Facet& facet : facets) {
        // Negated, so that the largest sort first. Rounded areas that tie fall back on the facets'
        // order in the list.
        if (facet.structural == structural) ranking.emplace_back(-std::round(Area(facet.polygon)), &facet);
    }
    std::ranges::sort(ranking);

    std::vector<Plane> planes;
    for (const auto& [area, facet] : ranking) {
        const Plane plane = Upright(facet->plane);
        if (std::ranges::none_of(planes, [&](const Plane& known) { return known.Matches(plane); })) {
            planes.push_back(plane);
        }
        if (planes.size() == kMostCandidates) break;
    }
    return planes;
}

// A good plane cuts few facets, holds many, and halves the rest. A slanted one leaves awkward cells.
int Cost(const Plane& plane, const std::vector<Facet>& facets) {
    // For example, an axial plane with three facets in front, one behind, one cut and two on it
    // costs 2 + 8 - 4 = 6; a slanted one would cost 22.
    int balance = 0, cost = plane.IsAxial() ? 0 : 16;
    for (const Facet& facet : facets) {
        switch (Classify(facet.polygon, plane)) {
            case Side::Front: ++balance; break;
            case Side::Back: --balance; break;
            case Side::Across: cost += 8; break;
            case Side::On: cost -= 2; break;
        }
    }
    return cost + std::abs(balance);
}

Plane ChoosePlane(const std::vector<Facet>& facets, const Convex& cell) {
    const std::vector<Plane> planes = Candidates(facets);
    if (planes.empty()) return Plane::Through(cell.Centre(), Axis(2));  // A root has to split something.
    std::vector<int> costs;
    costs.reserve(planes.size());
    for (const Plane& plane : planes) costs.push_back(Cost(plane, facets));
    // Of equal costs the first wins, which is the plane of the larger facet.
    return planes[std::ranges::min_element(costs) - costs.begin()];
}

}  // namespace

void MergeFacets(std::vector<Facet>& facets) {
    // The facets before `next` cannot be joined among themselves; one that grows has to be tried again.
    for (size_t next = 1; next < facets.size(); ++next) {
        const Bounds bounds = Bounds::Of(facets[next].polygon);
        for (size_t i = 0; i < next; ++i) {
            if (!bounds.Touches(Bounds::Of(facets[i].polygon)) || !AreAlike(facets[i], facets[next])) continue;
            Polygon joined = Joined(facets[i].polygon, facets[next].polygon, facets[i].plane.normal);
            if (joined.size() < 3) continue;
            facets[next].polygon = std::move(joined);
            facets.erase(facets.begin() + i);
            // The erasure moved the grown facet to next - 1, and the loop's increment leads back
            // there: from 5 to 3, then 4. From 1 it stays at 1, as a single facet before it needs
            // no check.
            next = std::max<size_t>(next, 2) - 2;
            break;
        }
    }
}

Tree::Tree(std::vector<Facet> boundary, const Bounds& space, const ContentsAt& contents_at) {
    Grow(std::move(boundary), Convex(space.Planes()), -1, contents_at);
}

int Tree::Grow(std::vector<Facet> facets, Convex cell, int cluster, const ContentsAt& contents_at) {
    // The slot is taken before the children grow, which puts parents first. The node itself is
    // built in a local, because the recursion may reallocate the list.
    const int index = static_cast<int>(nodes.size());
    nodes.emplace_back();
    // The first node on a path without structural facets opens a cluster, and everything below
    // inherits it.
    if (cluster < 0 && std::ranges::none_of(facets, &Facet::structural)) cluster = cluster_count++;

    Node node;
    // The root must split even without facets: a first child of 0 marks a leaf, so index 0 can't
    // be anyone's child.
    if (facets.empty() && index != 0) {
        // A cell that has shrunk to nothing has no centre to ask about and stays solid.
        if (!cell.walls.empty()) node.contents = contents_at(cell.Centre());
        if (node.contents != Contents::Solid) node.bounds = cell.bounds;
        node.cell = std::move(cell);
        node.cluster = cluster;
    } else {
        node.plane = ChoosePlane(facets, cell);
        node.section = cell.Crop(Sheet(node.plane));
        std::vector<Facet> sides[2];
        for (Facet& facet : facets) {
            const Side side = Classify(facet.polygon, node.plane);
            // A facet that is cut goes in front as a copy, while the original keeps the back part
            // and is filed behind below. Facets on the plane stay with this node and go no deeper.
            if (side == Side::Across) {
                sides[0].push_back(facet);
                sides[0].back().polygon = FrontPart(facet.polygon, node.plane);
                facet.polygon = FrontPart(std::move(facet.polygon), node.plane.Flipped());
            }
            (side == Side::On ? node.facets : sides[side != Side::Front]).push_back(std::move(facet));
        }
        for (const int side : {0, 1}) {
            Convex part = cell.Behind(side == 0 ? node.plane.Flipped() : node.plane, node.section);
            node.children[side] = Grow(std::move(sides[side]), std::move(part), cluster, contents_at);
            node.bounds.Add(nodes[node.children[side]].bounds);
        }
    }
    nodes[index] = std::move(node);
    return index;
}

void Tree::Distribute(int index, const Polygon& polygon, const LeafVisitor& visit) const {
    if (polygon.empty()) return;
    const Node& node = nodes[index];
    if (node.IsLeaf()) return visit(index, polygon);
    // A polygon that lies on the plane passes both cuts whole, and so is handed to both sides.
    Distribute(node.children[0], FrontPart(polygon, node.plane), visit);
    Distribute(node.children[1], FrontPart(polygon, node.plane.Flipped()), visit);
}

std::optional<Tree::Hit> Tree::Trace(int index, Hit from, Point to) const {
    while (!nodes[index].IsLeaf()) {
        const Node& node = nodes[index];
        const double start = node.plane.Height(from.point), end = node.plane.Height(to);
        if ((start < 0) != (end < 0)) {
            // The signs differ, so the divisor is not zero. Heights of 30 and -10 put the crossing
            // at 30 / 40, three quarters of the way.
            const Point crossing = from.point + (to - from.point) * (start / (start - end));
            // The near part is searched first, so the first hit found is the earliest along the
            // line. The loop then carries on with the far part from the crossing.
            if (const auto hit = Trace(node.children[start < 0], from, crossing)) return hit;
            from = {index, crossing};
        }
        index = node.children[end < 0];
    }
    // `from` is where the line entered this leaf. A line that starts in something opaque hits at
    // its own start, with the root as node.
    return IsOpaque(nodes[index].contents) ? std::optional(from) : std::nullopt;
}

}  // namespace kit::bsp
