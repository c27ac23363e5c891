// A map's trees: the nodes and leaves that are drawn, and the clip nodes that are collided with.
#include <algorithm>
#include <vector>

#include "core/args.h"
#include "core/error.h"
#include "model/load/map_file.h"

namespace {

// Builds the drawn tree and the collision trees of a map model, with numbers from the file turned
// into checked pointers and spans. Each step uses what an earlier one made: leaves refer to
// marksurfaces and visibility data, and nodes refer to leaves. The model's planes and surfaces
// must be loaded before any of this. Nodes are stored twice, once for drawing and once as clip
// nodes for the point hull. CountParents and CheckTree then reject node graphs on which a
// recursive walk would not end or would go too deep.
constexpr size_t kMarksurfaceSize = 2;
constexpr size_t kLeafSize = 28;
constexpr size_t kNodeSize = 24;
constexpr size_t kClipnodeSize = 8;

// The trees are walked by recursion. Real maps stay below a tenth of this.
constexpr int kMaxTreeDepth = 4096;

bspsurface_t* ReadMarksurface(const model_t& model, ByteReader& in) {
    const size_t number = in.U16();
    if (number >= model.surfaces.size()) {
        Sys_Error("Mod_ParseMarksurfaces: bad surface number in %s", model.name.c_str());
    }
    return &model.surfaces[number];
}

// The elements that the next first number and count name.
template <typename T>
std::span<T> ReadRun(const MapFile& map, ByteReader& in, std::span<T> array, const char* what) {
    const int first = in.U16();
    const int count = in.U16();
    // An empty run is accepted whatever its first number is, as that number names nothing.
    return count == 0 ? std::span<T>() : map.Run(array, first, count, what);
}

bspleaf_t ReadLeaf(const MapFile& map, ByteReader& in) {
    const model_t& model = map.model;
    bspleaf_t leaf;
    leaf.contents = static_cast<Contents>(in.I32());
    // LoadNodes later writes these contents into a child slot, where numbers from 0 up stand for
    // nodes.
    map.Require(leaf.contents < Contents::None, "leaf contents");
    // The leaf's data runs to the end of the lump because the file does not give its compressed
    // length. A leaf with offset -1, or in a map without visibility data, is left without any.
    if (const int offset = in.I32(); offset != -1 && !model.visdata.empty()) {
        leaf.compressed_vis = map.Run(model.visdata, offset, std::ssize(model.visdata) - offset, "visibility offset");
    }
    leaf.mins = ReadShortVector(in);
    leaf.maxs = ReadShortVector(in);
    leaf.marksurfaces = ReadRun(map, in, model.marksurfaces, "leaf surfaces");
    for (uint8_t& level : leaf.ambient_sound_level) level = in.U8();

    if (leaf.contents != Contents::Empty) {
        // The flag is set on the shared surface, so a single leaf that is not empty marks it for
        // all leaves that list it.
        for (bspsurface_t* surface : leaf.marksurfaces) surface->flags.set(SurfaceFlag::Underwater);
    }
    return leaf;
}

// Nodes begin the same way.
clipnode_t ReadClipnode(const MapFile& map, ByteReader& in) {
    // Values in braces are read from left to right, which here is the order of the file: a 4-byte
    // plane number and two 2-byte children.
    const clipnode_t clipnode = {in.I32(), {in.I16(), in.I16()}};
    // Called for its range check alone. LoadNodes relies on it when it indexes the planes
    // directly.
    map.At(map.model.planes, clipnode.planenum, "plane number");
    return clipnode;
}

std::vector<int> CountParents(const MapFile& map, std::span<const clipnode_t> tree) {
    std::vector<int> parents(tree.size());
    for (const clipnode_t& node : tree) {
        for (const int child : node.children) {
            // Negative children are leaves or contents and have no count. The range check here
            // lets CheckTree index by child without one.
            if (child >= 0) map.At(std::span(parents), child, "node number")++;
        }
    }
    return parents;
}

// Takes away the nodes that no other points to, level by level. Those of a cycle are never reached.
void CheckTree(const MapFile& map, std::span<const clipnode_t> tree, std::vector<int> parents) {
    std::vector<int> order;
    for (int node = 0; node < std::ssize(tree); node++) {
        if (parents[node] == 0) order.push_back(node);
    }
    size_t taken = 0;
    for (int depth = 0; taken < order.size(); depth++) {
        map.Require(depth < kMaxTreeDepth, "tree depth");
        // The end of the level is fixed first, since the loop appends the next level to the same
        // list.
        for (const size_t level_end = order.size(); taken < level_end; taken++) {
            for (const int child : tree[order[taken]].children) {
                if (child >= 0 && --parents[child] == 0) order.push_back(child);
            }
        }
    }
    // Two nodes that point at each other both keep a count of 1 and are never added, so the order
    // stays shorter than the tree.
    map.Require(order.size() == tree.size(), "tree (a cycle)");
}

// The contents that a point has in a leaf below this node.
Contents PointContents(const bspnode_t& node, const BspElement& leaf, bool maphack) {
    // With -maphack, a leaf directly below a node whose first surface is sky counts as sky.
    const bool sky = maphack && !node.surfaces.empty() && node.surfaces[0].flags.has(SurfaceFlag::Sky);
    return sky ? Contents::Sky : leaf.contents;
}

// Loads the nodes, and returns the same tree as clip nodes, for tracing points.
std::span<clipnode_t> LoadNodes(const MapFile& map) {
    model_t& model = map.model;
    const size_t count = map.CountRecords(Lump::Nodes, kNodeSize);
    model.nodes = Hunk_AllocArray<bspnode_t>(count, map.HunkName());
    const auto clipnodes = Hunk_AllocArray<clipnode_t>(count, map.HunkName());
    const bool maphack = COM_CheckParm("-maphack") != 0;

    ByteReader in(map[Lump::Nodes]);
    for (size_t i = 0; i < count; i++) {
        clipnode_t& clipnode = clipnodes[i] = ReadClipnode(map, in);
        bspnode_t& node = model.nodes[i];
        node.plane = &model.planes[clipnode.planenum];
        node.mins = ReadShortVector(in);
        node.maxs = ReadShortVector(in);
        node.surfaces = ReadRun(map, in, model.surfaces, "node surfaces");
        for (int side = 0; side < 2; side++) {
            // The node array already has its full length, so the address of a child that is read
            // later is valid now.
            BspElement& child = MapElement(map, clipnode.children[side]);
            node.children[side] = &child;
            // The drawn tree keeps a pointer to the leaf, while the point tree keeps only its
            // contents. This needs the node's surfaces, which are read above.
            if (child.IsLeaf()) clipnode.children[side] = static_cast<int>(PointContents(node, child, maphack));
        }
    }

    // A node with two parents would be drawn twice, and a chain of them without end.
    const std::vector<int> parents = CountParents(map, clipnodes);
    map.Require(std::all_of(parents.begin(), parents.end(), [](int n) { return n <= 1; }), "tree (a shared node)");
    CheckTree(map, clipnodes, parents);
    return clipnodes;
}

}  // namespace

BspElement& MapElement(const MapFile& map, int number) {
    // Leaves are numbered downwards from -1: -1 is leaf 0 and -3 is leaf 2.
    if (number >= 0) return map.At(map.model.nodes, number, "node number");
    return map.At(map.model.leafs, -1 - number, "leaf number");
}

void LoadMapTrees(const MapFile& map) {
    model_t& model = map.model;
    model.marksurfaces =
        map.ReadLump(Lump::Marksurfaces, kMarksurfaceSize, [&](ByteReader& in) { return ReadMarksurface(model, in); });
    // The leaves keep views into this copy, so it has to be made before they are read.
    model.visdata = Hunk_Copy(map[Lump::Visibility], map.HunkName());
    model.leafs = map.ReadLump(Lump::Leafs, kLeafSize, [&](ByteReader& in) { return ReadLeaf(map, in); });
    const std::span<clipnode_t> point_tree = LoadNodes(map);

    model.clipnodes =
        map.ReadLump(Lump::Clipnodes, kClipnodeSize, [&](ByteReader& in) { return ReadClipnode(map, in); });
    // Unlike drawn nodes, clip nodes may share a child. Only cycles and too great a depth are
    // refused.
    CheckTree(map, model.clipnodes, CountParents(map, model.clipnodes));

    for (int i = 0; i < kNumHulls; i++) {
        // The point hull is traced through the drawn tree, and all other hulls share the one array
        // of clip nodes. With an empty tree lastclipnode becomes -1.
        const std::span<clipnode_t> tree = i == kPointHull ? point_tree : model.clipnodes;
        model.hulls[i].clipnodes = tree.data();
        model.hulls[i].planes = model.planes.data();
        model.hulls[i].lastclipnode = static_cast<int>(tree.size()) - 1;
    }
}
