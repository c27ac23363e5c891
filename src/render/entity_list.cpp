// Sorts the visible entities and hands each to the drawer of its kind of model.
#include "render/entity_list.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "model/model.h"
#include "render/entities/entities.h"
#include "scene/client_state.h"
#include "scene/view.h"

namespace {

struct ListedEntity {
    entity_t* entity;
    float squared_distance;
    size_t number;  // on the visible list
    ParticlePass pass;
};

std::vector<ListedEntity> sorted;

}  // namespace

void R_ListPlayerEntity() {
    entity_t& player = CL_ViewEntity();
    const std::span<entity_t* const> listed = cl_visents.entities();
    if (cl.viewentity != 0 && std::ranges::find(listed, &player) == listed.end()) cl_visents.Add(player);
}

void R_PrepareEntities() {
    sorted.clear();
    for (entity_t* entity : cl_visents.entities()) {
        const Vec3 offset = entity->origin - r_view.origin;
        const float squared_distance = Dot(offset, offset);
        if (!entity->model || !(squared_distance > 0)) continue;
        R_ResetWildValues(*entity);
        const bool in_open_air = Mod_PointInLeaf(entity->origin, cl.worldmodel)->contents == Contents::Empty;
        sorted.push_back(
            {entity, squared_distance, sorted.size(), in_open_air ? ParticlePass::OpenAir : ParticlePass::Submerged});
    }
    std::ranges::sort(sorted, [](const ListedEntity& a, const ListedEntity& b) {
        return std::tie(b.squared_distance, a.number) < std::tie(a.squared_distance, b.number);
    });
}

void R_DrawEntitiesOnList(ParticlePass pass) {
    size_t next_planted = cl_visents.entities().size();
    for (const ListedEntity& listed : sorted) {
        if (listed.pass != pass) continue;
        R_DrawEntity(*listed.entity);
        // The grass on a brush entity is listed only while that is drawn, and follows it.
        while (next_planted < cl_visents.entities().size()) R_DrawEntity(*cl_visents.entities()[next_planted++]);
    }
}
