// Questions about a loaded map: where a point is, and what can be seen from there.
#include "model/brush.h"

#include <algorithm>

#include "core/error.h"
#include "model/model.h"

namespace {

constexpr uint8_t kAllVisible = 0xFF;

// A zero byte is followed by the number of zero bytes that it stands for. Returns how much of the row was filled.
size_t DecompressVis(std::span<const uint8_t> in, std::span<uint8_t> row) {
    size_t filled = 0;
    for (size_t read = 0; read < in.size() && filled < row.size(); read++) {
        if (in[read] != 0) {
            row[filled++] = in[read];
        } else if (++read < in.size()) {
            const size_t run = std::min<size_t>(in[read], row.size() - filled);
            std::fill_n(row.begin() + filled, run, 0);
            filled += run;
        }
    }
    return filled;
}

}  // namespace

Vec3 Mod_SurfaceVertex(const model_t& model, const bspsurface_t& surface, int corner) {
    const int edge = model.surfedges[surface.firstedge + corner];
    return model.vertexes[edge >= 0 ? model.edges[edge][0] : model.edges[-edge][1]];
}

bspleaf_t* Mod_PointInLeaf(Vec3 point, const model_t* model) {
    if (!model) Sys_Error("Mod_PointInLeaf: bad model");
    BspElement* element = model->headnode;
    if (!element) return nullptr;

    while (!element->IsLeaf()) {
        const bspnode_t& node = element->AsNode();
        element = node.children[node.plane->DistanceTo(point) >= 0 ? 0 : 1];
    }
    return &element->AsLeaf();
}

std::span<const uint8_t> Mod_GetLeafVis(const bspleaf_t& leaf, const model_t& model) {
    static std::array<uint8_t, kMaxVisRowBytes> buffer;
    const std::span<uint8_t> row = std::span(buffer).first((model.numleafs + 7) / 8);

    // Whatever the data does not cover counts as visible: drawing too much is better than leaving holes.
    const size_t known = &leaf == model.leafs.data() ? 0 : DecompressVis(leaf.compressed_vis, row);
    std::fill(row.begin() + known, row.end(), kAllVisible);
    return row;
}
