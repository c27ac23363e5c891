// Runs the stages of the map compiler.
#include <algorithm>
#include <future>
#include <stdexcept>

#include "kit/map/stages.h"

namespace kit {
namespace {

using namespace bsp;

// The boxes of hulls 1 and up. In version 29, hull 3 has the box of hull 1 and shares its tree.
std::vector<Bounds> HullBoxes(int version) {
    if (version == 29) return {{{-16, -16, -24}, {16, 16, 32}}, {{-32, -32, -24}, {32, 32, 64}}};
    return {{{-16, -16, -36}, {16, 16, 36}}, {{-32, -32, -32}, {32, 32, 32}}, {{-16, -16, -18}, {16, 16, 18}}};
}

void Finish(Model& model, const Model& world, const Map& map) {
    std::vector<std::future<Tree>> hulls;
    for (const Bounds& box : HullBoxes(map.version)) {
        // The world's hulls are built on other threads while its faces are made and lit, so
        // nothing that BuildHull reads may change before get(). For other models the work waits
        // and runs inside get(), on this thread.
        const auto policy = &model == &world ? std::launch::async : std::launch::deferred;
        hulls.push_back(std::async(policy, [&model, box] { return BuildHull(model, box); }));
    }
    BuildFaces(model);
    LightFaces(model, world, map);
    for (auto& hull : hulls) model.hulls.push_back(hull.get());
}

}  // namespace

CompiledMap Compile(const Map& map) {
    if (map.version != 29 && map.version != 30) throw std::invalid_argument("a map's version is 29 or 30");
    if (std::ranges::count(map.brushes, Contents::Empty, &Brush::contents) == 0) {
        throw std::invalid_argument("the map is solid rock: it needs a room");
    }

    std::vector<Model> models;
    models.push_back(Carve(map.brushes, Contents::Solid, {}));
    for (const Entity& entity : map.entities) {
        if (entity.brushes.empty()) continue;
        // An entity's brushes stand in empty space, where the world's are carved from rock, and
        // its pivot is the zero point of its coordinates.
        models.push_back(Carve(entity.brushes, Contents::Empty, Widen(entity.origin.value_or(Vec3{}))));
    }
    // This starts only when the list is complete: adding a model could move the others, and Finish
    // holds a reference to the world and recognises it by its address.
    for (Model& model : models) Finish(model, models.front(), map);
    return WriteMap(map, models, ComputeVisibility(models.front().tree));
}

}  // namespace kit
