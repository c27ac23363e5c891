// Turns the terrain's heights into a mesh, and draws that with its texture and its detail.
#include "render/terrain.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "model/model.h"
#include "model/terrain.h"
#include "render/fog.h"
#include "scene/client_state.h"
#include "video/batch.h"

namespace {

// What a mesh depends on.
struct Recipe {
    int serial = 0;
    // Draw asks for at least 1, so the initial 0 matches no wanted recipe and the first draw
    // builds the mesh.
    int step = 0;  // in cells
    float repeats = 0;

    bool operator==(const Recipe&) const = default;
};

// The mesh, in cells and height units, with one set of texture coordinates.
class Layer {
public:
    // Without env_compiled, the mesh is rebuilt whenever any part of the recipe changes. With it,
    // only a new serial causes a rebuild: the display list keeps the step and repeats it was
    // recorded with.
    void Draw(const envterrain_t& terrain, float repeats) {
        // The lower bound matters to Build, which divides by the step and advances its loops by
        // it.
        const Recipe wanted = {terrain.serial, std::clamp(env_dist.integer(), 1, kTerrainSize), repeats};
        if (!env_compiled.on()) {
            if (wanted != built_) Build(terrain, wanted);
            return Batch_DrawArrays(vertices_, indices_);
        }
        if (!compiled_ || compiled_serial_ != terrain.serial) {
            Build(terrain, wanted);
            compiled_.emplace(vertices_, indices_);
            compiled_serial_ = terrain.serial;
        }
        compiled_->Draw();
    }

private:
    void Build(const envterrain_t& terrain, Recipe recipe) {
        built_ = recipe;
        vertices_.clear();
        indices_.clear();

        // The mesh keeps a step away from the edges.
        const int rest = kTerrainSize % recipe.step;
        // If kTerrainSize were 256, a step of 8 would leave no rest and end at 248, and a step of
        // 10 would leave 6 and end at 250. Both put the last row at 240, since `end` itself is
        // excluded.
        const int end = kTerrainSize - (rest != 0 ? rest : recipe.step);
        const float uv_per_cell = recipe.repeats / kTerrainSize;
        VertexIndex side = 0;
        // Both loops have the same bounds, so `side` counts the rows and is also the length of
        // each.
        for (int x = recipe.step; x < end; x += recipe.step, ++side) {
            for (int y = recipe.step; y < end; y += recipe.step) {
                const Vec3 at = {static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(terrain.Height(x, y))};
                // The coordinates are crossed: s follows y and t follows x.
                vertices_.push_back({at, {at.y * uv_per_cell, at.x * uv_per_cell}});
            }
        }
        // With fewer than two rows there are no cells, and the mesh stays without triangles.
        for (VertexIndex row = 0; row + 1 < side; ++row) {
            for (VertexIndex column = 0; column + 1 < side; ++column) {
                const VertexIndex here = row * side + column;
                const VertexIndex across = here + side;
                // Two triangles share the diagonal from `here` to `across + 1`. With a side of 30,
                // the first cell gives 30, 0, 31 and 31, 0, 1.
                indices_.insert(indices_.end(), {across, here, across + 1, across + 1, here, here + 1});
            }
        }
    }

    // Describes vertices_ and indices_; the display list has compiled_serial_ instead.
    Recipe built_;
    std::vector<Vertex> vertices_;
    std::vector<VertexIndex> indices_;
    std::optional<DisplayList> compiled_;
    int compiled_serial_ = 0;
};

// The two differ in their texture repeats, so a single shared layer would be rebuilt twice in
// every scene that has detail.
Layer ground;
Layer detail;

}  // namespace

void Env_DrawTerrain() {
    const envterrain_t* const terrain = cl.worldmodel->terrain;
    if (!terrain) return;

    const DrawScope scope;
    // The scale applies first, turning cells and height units into world units, and the origin is
    // added after it.
    const MatrixScope placed(Matrix::Translation(Env_Origin()) * Matrix::Scale(Env_Scale()));
    gl_state.texture = terrain->texnum;
    gl_state.blend = Blend::Off;
    ground.Draw(*terrain, env_stex.value);

    if (terrain->detail_texnum == 0) return;
    // Doubled multiplication leaves the ground unchanged at 0.5, so fog of that grey fades the
    // detail out instead of tinting the ground a second time.
    const FogColorScope neutral(Splat(0.5f));
    gl_state.texture = terrain->detail_texnum;
    gl_state.blend = Blend::MultiplyTwice;
    detail.Draw(*terrain, env_sdetail.value);
}
