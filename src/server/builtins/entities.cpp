// Builtins that make, remove, list and search for entities.
#include <algorithm>

#include "core/console.h"
#include "core/error.h"
#include "server/builtins/groups.h"
#include "server/map_entities.h"
#include "vm/edict_text.h"

namespace {

// The first entity in use after `start` that passes the test, or else the world.
edict_t& FindAfter(const edict_t& start, auto passes) {
    // The scan starts one past `start`, so feeding each result back in walks the list once. With
    // `start` the last entity in use, the span is empty and the world comes back, which callers
    // take as the end. `start` must itself be in use range, or the subspan would begin past the
    // end.
    for (edict_t& entity : pr_edicts.in_use().subspan(start.number + 1)) {
        if (!entity.free && passes(entity)) return entity;
    }
    return pr_edicts.world();
}

// Links all that pass the test through their chain fields, from the last one down to the world.
edict_t& ChainOf(auto passes) {
    // Each match is put in front of the former head: if 1, 2 and 5 pass, the result is 5, then 2,
    // 1 and the world. All searches share the one chain field, so a new search cuts into an older
    // chain wherever both hold the same entity.
    edict_t* head = &pr_edicts.world();
    for (edict_t& entity : pr_edicts.in_use().subspan(1)) {
        if (entity.free || !passes(entity)) continue;
        entity.set_chain(*head);
        head = &entity;
    }
    return *head;
}

edict_t& PF_SpawnEntity() { return ED_Alloc(); }

void PF_RemoveEntity(edict_t& entity) {
    if (entity.is_world()) {
        Con_Printf("Tries to remove world!\n");
        PR_ReportError("SERVER", {""});
        Host_Error("Program error");
    }
    ED_Free(entity);
}

void PF_ObjectError(JoinedText message) {
    PR_ReportError("OBJECT", message);
    // The entity is freed after the report and before Host_Error, which does not come back. The
    // world is spared, since it must outlive any entity.
    if (!pr_globals.self().is_world()) ED_Free(pr_globals.self());
    Host_Error("Program error");
}

void PF_CopyEntity(const edict_t& from, edict_t& to) {
    // std::copy may not write onto the start of its own source, so copying an entity to itself is
    // skipped.
    if (from != to) std::copy(from.fields().begin(), from.fields().end(), to.words);
}

edict_t& PF_NextEntity(const edict_t& start) {
    return FindAfter(start, [](const edict_t&) { return true; });
}

// An empty text is compared like any other here, whereas PF_FindChain lets it match nothing.
edict_t& PF_Find(const edict_t& start, field_t field, std::string_view text) {
    return FindAfter(start, [&](const edict_t& entity) { return entity.text_at(field) == text; });
}

edict_t& PF_FindInRadius(Vec3 origin, float radius) {
    return ChainOf([&](const edict_t& entity) {
        // Distance is measured to the middle of the entity and not to its origin, and one exactly
        // at `radius` still counts.
        return entity.solid() != Solid::Not && VectorLength(origin - entity.center()) <= radius;
    });
}

edict_t& PF_FindChain(field_t field, std::string_view text) {
    return ChainOf([&](const edict_t& entity) { return !text.empty() && entity.text_at(field) == text; });
}

// The comparison is exact, and a value of 0 is searched for like any other.
edict_t& PF_FindChainFloat(field_t field, float value) {
    return ChainOf([&](const edict_t& entity) { return entity.float_at(field) == value; });
}

int PF_CountEntities(int category) {
    const EntityCensus census = ED_Census();
    const std::array counts = {census.slots, census.active, census.with_model, census.solid};
    // The cast turns a negative category into a huge number, so -1 gets the stepping count just as
    // 4 does.
    return static_cast<size_t>(category) < counts.size() ? counts[category] : census.stepping;
}

enum class TargetMatch { None, Unmarked, Marked };

// The low bits of "chat_time" mark an entity's four numbered targets.
TargetMatch MatchTarget(const edict_t& entity, float value) {
    constexpr OptionalField kTargets[] = {OptionalField::Target1, OptionalField::Target2, OptionalField::Target3,
                                          OptionalField::Target4};
    // Zero stands for a target that is not set, so it must not match the entities that lack one.
    if (value == 0 || entity.is_world()) return TargetMatch::None;
    const int marks = ToInt(entity.value_or(OptionalField::ChatTime, 0));
    for (size_t index = 0; index < std::size(kTargets); index++) {
        if (entity.value_or(kTargets[index], 0) != value) continue;
        // The first target that equals the value decides, even if a later one does too. With
        // "chat_time" at 5, binary 0101, the first and third targets are marked and the other two
        // are not.
        return marks >> index & 1 ? TargetMatch::Marked : TargetMatch::Unmarked;
    }
    return TargetMatch::None;
}

int PF_MatchTarget(const edict_t& entity, float value) { return static_cast<int>(MatchTarget(entity, value)); }

void PF_PrintAllEntities() { ED_PrintEntities(); }
void PF_PrintEntity(const edict_t& entity) { ED_PrintEntity(entity); }

constexpr BuiltinRow kRows[] = {
    {11, ServerBuiltin<PF_ObjectError>},   {14, ServerBuiltin<PF_SpawnEntity>},
    {15, ServerBuiltin<PF_RemoveEntity>},  {18, ServerBuiltin<PF_Find>},
    {22, ServerBuiltin<PF_FindInRadius>},  {28, ServerBuiltin<PF_PrintAllEntities>},
    {31, ServerBuiltin<PF_PrintEntity>},   {47, ServerBuiltin<PF_NextEntity>},
    {91, ServerBuiltin<PF_CountEntities>}, {120, ServerBuiltin<PF_SpecialEntityThink>},
    {180, ServerBuiltin<PF_MatchTarget>},  {400, ServerBuiltin<PF_CopyEntity>},
    {402, ServerBuiltin<PF_FindChain>},    {403, ServerBuiltin<PF_FindChainFloat>},
};

}  // namespace

void SV_RegisterEntityBuiltins() { PR_RegisterBuiltins(kRows); }
