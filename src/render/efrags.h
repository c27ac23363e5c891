// Entity fragments: the links between an entity that never moves and the leaves that it reaches into. Such an entity
// joins the visible list in the frames in which one of its leaves is seen.
#pragma once

struct bspleaf_t;
struct entity_t;

inline constexpr int kMaxEfrags = 640;

struct efrag_t {
    bspleaf_t* leaf = nullptr;
    efrag_t* leafnext = nullptr;
    entity_t* entity = nullptr;
    efrag_t* entnext = nullptr;  // also links the free list
};

// Frees every fragment of the last map without looking at its leaves or entities. R_NewMap does this.
void R_ClearEfrags();

void R_AddEfrags(entity_t& entity);
void R_RemoveEfrags(entity_t& entity);

// Puts the entities of a leaf's list on the visible list, each once a view.
void R_StoreEfrags(const efrag_t* list);
