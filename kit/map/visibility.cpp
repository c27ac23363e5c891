// Which clusters of leaves can see each other, and what can be heard in each leaf.
//
// Sight floods outwards from every portal. Of each further portal it reaches, only a box around the part that straight
// lines can get to is remembered. That errs on the side of seeing, and keeps the work far from exponential.
#include <algorithm>
#include <deque>
#include <map>

#include "kit/map/parallel.h"
#include "kit/map/stages.h"

namespace kit::bsp {
namespace {

// A one-way opening. Its plane faces the cluster that it leads to.
struct Portal {
    int from;
    int to;
    Plane plane;
    Polygon polygon;
};

struct PortalGraph {
    std::vector<Portal> portals;
    std::vector<std::vector<size_t>> exits;  // By cluster.
};

PortalGraph FindPortals(const Tree& tree) {
    PortalGraph graph;
    graph.exits.resize(tree.cluster_count);
    for (const Node& node : tree.nodes) {
        if (node.IsLeaf()) continue;
        std::map<std::pair<int, int>, Bounds> openings;
        tree.Distribute(node.children[0], node.section, [&](int front, const Polygon& piece) {
            if (IsOpaque(tree.nodes[front].contents)) return;
            tree.Distribute(node.children[1], piece, [&](int back, const Polygon& opening) {
                const std::pair clusters(tree.nodes[front].cluster, tree.nodes[back].cluster);
                if (IsOpaque(tree.nodes[back].contents) || clusters.first == clusters.second) return;
                openings[clusters].Add(Bounds::Of(opening));
            });
        });
        for (const auto& [clusters, bounds] : openings) {
            const Polygon polygon = bounds.Crop(node.section);
            graph.portals.push_back({clusters.second, clusters.first, node.plane, polygon});
            graph.portals.push_back({clusters.first, clusters.second, node.plane.Flipped(), polygon});
        }
    }
    for (size_t i = 0; i < graph.portals.size(); ++i) graph.exits[graph.portals[i].from].push_back(i);
    return graph;
}

// Adds the planes, through an edge of one polygon and a corner of the other, that have `source` behind them and
// `window` in front. A line through both stays in front of every such plane once it has passed the window.
void AddDividers(const Polygon& edges, const Polygon& corners, const Polygon& source, const Polygon& window,
                 std::vector<Plane>& dividers) {
    Point from = edges.back();
    for (const Point& to : edges) {
        for (const Point& corner : corners) {
            const Point normal = Cross(to - from, corner - from);
            if (Length(normal) < 0.1) continue;
            const Plane plane = Plane::Through(corner, Unit(normal));
            const Side source_side = Classify(source, plane);
            if (source_side != Side::Front && source_side != Side::Back) continue;
            const Side window_side = Classify(window, plane);
            if (window_side == Side::Across || window_side == source_side) continue;
            dividers.push_back(source_side == Side::Back ? plane : plane.Flipped());
        }
        from = to;
    }
}

// Unlike FrontPart, this leaves nothing of a polygon that lies on the plane: it could only be seen edge on.
Polygon Beyond(const Polygon& polygon, const Plane& plane) {
    const Side side = Classify(polygon, plane);
    return side == Side::On || side == Side::Back ? Polygon{} : FrontPart(polygon, plane);
}

// The clusters that can be seen through a portal.
std::vector<bool> Flood(const PortalGraph& graph, size_t start) {
    constexpr double kSlack = 2;  // Spares a portal another visit when its visible part grows by less.
    const Portal& source = graph.portals[start];
    std::vector<bool> seen(graph.exits.size()), waiting(graph.portals.size());
    std::vector<Bounds> reached(graph.portals.size());
    reached[start] = Bounds::Of(source.polygon).Grown(kSlack);

    std::vector<Plane> dividers;
    for (std::deque<size_t> queue{start}; !queue.empty(); queue.pop_front()) {
        const Portal& portal = graph.portals[queue.front()];
        waiting[queue.front()] = false;
        seen[portal.to] = true;

        const Polygon window = reached[queue.front()].Crop(portal.polygon);
        const Polygon eyes = FrontPart(source.polygon, portal.plane.Flipped());
        if (window.empty() || eyes.empty()) continue;
        dividers.assign({source.plane});
        AddDividers(eyes, window, eyes, window, dividers);
        AddDividers(window, eyes, eyes, window, dividers);

        for (const size_t exit : graph.exits[portal.to]) {
            const Portal& next = graph.portals[exit];
            const Side source_side = Classify(eyes, next.plane);
            if (source_side == Side::Front || source_side == Side::On) continue;
            Polygon visible = Beyond(next.polygon, portal.plane);
            for (const Plane& divider : dividers) visible = FrontPart(std::move(visible), divider);
            if (visible.empty() || reached[exit].Encloses(Bounds::Of(visible))) continue;
            reached[exit].Add(Bounds::Of(visible).Grown(kSlack));
            if (!waiting[exit]) queue.push_back(exit);
            waiting[exit] = true;
        }
    }
    return seen;
}

}  // namespace

Visibility ComputeVisibility(const Tree& tree) {
    const PortalGraph graph = FindPortals(tree);
    std::vector<std::vector<bool>> floods(graph.portals.size());
    InParallel(floods.size(), [&](size_t portal) { floods[portal] = Flood(graph, portal); });

    const auto may_see = [&](int from, int to) {
        return from == to || std::ranges::any_of(graph.exits[from], [&](size_t exit) { return floods[exit][to]; });
    };
    // Sight is mutual, so of the two estimates for a pair the stricter holds.
    Visibility visibility(tree.cluster_count, std::vector<bool>(tree.cluster_count));
    for (int a = 0; a < tree.cluster_count; ++a) {
        for (int b = 0; b <= a; ++b) visibility[a][b] = visibility[b][a] = may_see(a, b) && may_see(b, a);
    }
    return visibility;
}

// Water and wind are heard where their surfaces may be seen, the louder the nearer.
std::vector<AmbientLevels> ComputeAmbientLevels(const Model& world, const Visibility& visibility) {
    constexpr int kWaterChannel = 0, kWindChannel = 1;
    constexpr double kEarshot = 768;
    const std::vector<Node>& nodes = world.tree.nodes;
    std::vector<AmbientLevels> levels(nodes.size());
    for (const Face& face : world.faces) {
        if (!face.IsSky() && face.back != Contents::Water && face.back != Contents::Slime) continue;
        const Bounds source = Bounds::Of(face.polygon);
        for (size_t index = 0; index < nodes.size(); ++index) {
            const Node& leaf = nodes[index];
            const auto is_seen = [&](int other) -> bool { return visibility[leaf.cluster][nodes[other].cluster]; };
            if (!leaf.IsLeaf() || IsOpaque(leaf.contents) || std::ranges::none_of(face.leaves, is_seen)) continue;
            const double loudness = std::max(0.0, 1 - leaf.bounds.DistanceTo(source) / kEarshot);
            uint8_t& level = levels[index][face.IsSky() ? kWindChannel : kWaterChannel];
            level = std::max(level, static_cast<uint8_t>(std::lround(255 * loudness)));
        }
    }
    return levels;
}

}  // namespace kit::bsp
