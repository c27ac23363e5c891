// The tables of networked, static and temporary entities.
#include "scene/entity.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "scene/client_state.h"

namespace {

// Hands out cleared entities that never move, since lists and map leaves point at them. Memory is touched only as far
// as it is used.
class EntityPool {
public:
    // Reserving the whole limit at once is what keeps the addresses fixed: Take stops at the
    // limit, so the vector never has to grow and move its entities.
    explicit EntityPool(size_t limit) : limit_(limit) { entities_.reserve(limit); }

    entity_t* Take() { return entities_.size() < limit_ ? &entities_.emplace_back() : nullptr; }
    void Clear() { entities_.clear(); }
    // The minimum keeps this from adding entities when the count is above what is taken.
    void Truncate(size_t count) { entities_.resize(std::min(count, entities_.size())); }
    std::span<entity_t> taken() { return entities_; }

private:
    size_t limit_;
    std::vector<entity_t> entities_;
};

std::vector<entity_t> networked_entities(kMaxEntities);
EntityPool static_entities(kMaxStaticEntities);
EntityPool temp_entities(kMaxTempEntities);

}  // namespace

const std::span<entity_t, kMaxEntities> cl_entities(networked_entities);
visentlist_t cl_visents;

entity_t& CL_ViewEntity() { return cl_entities[cl.viewentity]; }

int CL_EntityNumber(const entity_t& entity) {
    // std::less orders pointers even into different arrays, where a plain < promises nothing. The
    // subtraction below is reached only for an entity inside the table.
    const std::less<const entity_t*> before;
    if (before(&entity, &cl_entities.front()) || before(&cl_entities.back(), &entity)) return -1;
    return static_cast<int>(&entity - cl_entities.data());
}

entity_t* CL_NewStaticEntity() { return static_entities.Take(); }

std::span<entity_t> CL_StaticEntities() { return static_entities.taken(); }

entity_t* CL_NewTempEntity() {
    // The list is checked first, so no entity is taken that could not be listed.
    entity_t* const entity = cl_visents.full() ? nullptr : temp_entities.Take();
    if (entity) cl_visents.Add(*entity);
    return entity;
}

void CL_ClearTempEntities() { temp_entities.Clear(); }

VisibleEntityScope::VisibleEntityScope()
    : listed_(cl_visents.entities().size()), temporary_(temp_entities.taken().size()) {}

VisibleEntityScope::~VisibleEntityScope() {
    // The list shrinks first, dropping its pointers before the pool destroys the entities behind
    // them.
    cl_visents.Truncate(listed_);
    temp_entities.Truncate(temporary_);
}

void CL_ClearEntities() {
    std::ranges::fill(cl_entities, entity_t{});
    static_entities.Clear();
    temp_entities.Clear();
    cl_visents.Clear();
}
