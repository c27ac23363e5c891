// Links entities into the leaves that their boxes reach.
#include "render/efrags.h"

#include "core/console.h"
#include "model/model.h"
#include "render/frame.h"
#include "scene/client_state.h"

namespace {

// Each record sits in two lists at once: its leaf's, through leafnext, and its entity's, through
// entnext. Adding walks the world's tree with the entity's box and takes a record from the free
// list for each leaf reached; removing follows the entity's chain and gives them back. The free
// list starts empty, so R_ClearEfrags must run before anything is added.
struct {
    std::array<efrag_t, kMaxEfrags> records;
    efrag_t* free = nullptr;
} pool;

// One entity on its way down the tree.
struct Split {
    entity_t& entity;
    Vec3 mins;
    Vec3 maxs;
    efrag_t** chain_end;
};

void LinkIntoLeaf(Split& split, bspleaf_t& leaf) {
    efrag_t* const fragment = pool.free;
    if (!fragment) {
        Con_Printf("Too many efrags!\n");
        return;
    }
    // Must come before the record is overwritten, which clears entnext.
    pool.free = fragment->entnext;
    *fragment = {.leaf = &leaf, .leafnext = leaf.efrags, .entity = &split.entity};
    leaf.efrags = fragment;
    *split.chain_end = fragment;
    split.chain_end = &fragment->entnext;
}

void R_SplitEntityOnNode(Split& split, BspElement& element) {
    if (element.contents == Contents::Solid) return;
    if (element.IsLeaf()) {
        if (!split.entity.topnode) split.entity.topnode = &element;
        LinkIntoLeaf(split, element.AsLeaf());
        return;
    }
    const bspnode_t& node = element.AsNode();
    const PlaneSide side = BoxOnPlaneSide(split.mins, split.maxs, *node.plane);
    // The first plane that cuts the box sets topnode. A box that no plane cuts gets the leaf it
    // ends in.
    if (side == PlaneSide::Both && !split.entity.topnode) split.entity.topnode = &element;
    if (ReachesFront(side)) R_SplitEntityOnNode(split, *node.children[0]);
    if (ReachesBack(side)) R_SplitEntityOnNode(split, *node.children[1]);
}

void Release(efrag_t& fragment) {
    fragment = {.entnext = pool.free};
    pool.free = &fragment;
}

}  // namespace

void R_ClearEfrags() {
    pool.free = nullptr;
    for (efrag_t& fragment : pool.records) Release(fragment);
}

void R_AddEfrags(entity_t& entity) {
    if (!entity.model || !cl.worldmodel || !cl.worldmodel->headnode) return;
    // Adding again after a move thus leaves no stale links, and the chain is empty when chain_end
    // is pointed at its head.
    R_RemoveEfrags(entity);
    entity.topnode = nullptr;
    Split split = {entity, entity.origin + entity.model->mins, entity.origin + entity.model->maxs, &entity.efrag};
    R_SplitEntityOnNode(split, *cl.worldmodel->headnode);
}

void R_RemoveEfrags(entity_t& entity) {
    while (efrag_t* const fragment = entity.efrag) {
        // Walks the links rather than the records, so the head of the list needs no case of its
        // own.
        efrag_t** link = &fragment->leaf->efrags;
        while (*link != fragment) link = &(*link)->leafnext;
        *link = fragment->leafnext;
        // Read before Release, which reuses entnext for the free list.
        entity.efrag = fragment->entnext;
        Release(*fragment);
    }
}

void R_StoreEfrags(const efrag_t* list) {
    for (; list; list = list->leafnext) {
        entity_t& entity = *list->entity;
        // An entity in several leaves is marked by the first successful Add and skipped
        // afterwards.
        if (entity.visframe != r_frame.views && cl_visents.Add(entity)) entity.visframe = r_frame.views;
    }
}
