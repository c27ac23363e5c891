// The area tree, and the traces that it keeps to the entities near a move.
#include "server/world.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/console.h"
#include "core/error.h"
#include "core/guards.h"
#include "model/model.h"
#include "model/terrain.h"
#include "server/local_player.h"
#include "server/server.h"

namespace {

// The depth at which triggers are kept decides the order of their touches, which game logic can tell. Solids go
// deeper, so that a move in a crowd still meets only a few of them.
constexpr int kTriggerDepth = 4;
constexpr int kSolidDepth = 8;
constexpr int kAreaNodes = (2 << kSolidDepth) - 1;

// Moves stop a little short of what they hit, so boxes are widened for near misses to count as contact.
constexpr Vec3 kBoxSlack = Splat(1);
constexpr Vec3 kItemSlack{15, 15, 0};
constexpr Vec3 kMissileSlack = Splat(15);

// An entity is kept in the deepest node that holds all of its box.
struct areanode_t {
    int depth = 0;
    int axis = 0;
    float dist = 0;
    areanode_t* above = nullptr;  // Both null at kSolidDepth.
    areanode_t* below = nullptr;
    link_t trigger_edicts;
    link_t solid_edicts;
};

struct AreaTree {
    std::array<areanode_t, kAreaNodes> nodes;
    int node_count = 0;

    // The triggers that are about to be touched. A touch may cause others, which use the space behind.
    std::vector<edict_t*> touch_stack;

    areanode_t& root() { return nodes[0]; }
} tree;

// One move on its way down the tree.
struct moveclip_t {
    Vec3 start, end;
    Vec3 mins, maxs;
    Vec3 monster_slack;
    Vec3 boxmins, boxmaxs;  // Around the whole move.
    TraceType type;
    const edict_t* passedict;
    trace_t trace;  // The nearest hit so far.
};

areanode_t* BuildAreaNode(int depth, Vec3 mins, Vec3 maxs) {
    areanode_t& node = tree.nodes[tree.node_count++];
    node = {.depth = depth};
    COM_LinkClear(node.trigger_edicts);
    COM_LinkClear(node.solid_edicts);
    if (depth == kSolidDepth) return &node;

    node.axis = maxs.x - mins.x > maxs.y - mins.y ? 0 : 1;
    node.dist = 0.5f * (mins[node.axis] + maxs[node.axis]);
    Vec3 upper_mins = mins;
    Vec3 lower_maxs = maxs;
    upper_mins[node.axis] = lower_maxs[node.axis] = node.dist;
    node.above = BuildAreaNode(depth + 1, upper_mins, maxs);
    node.below = BuildAreaNode(depth + 1, mins, lower_maxs);
    return &node;
}

areanode_t& AreaNodeFor(const edict_t& entity, int max_depth) {
    areanode_t* node = &tree.root();
    while (node->depth < max_depth) {
        if (entity.absmin()[node->axis] > node->dist) {
            node = node->above;
        } else if (entity.absmax()[node->axis] < node->dist) {
            node = node->below;
        } else {
            break;
        }
    }
    return *node;
}

// Sharing a face is enough. The comparisons are not short-circuited, since their outcomes cannot be predicted.
bool Overlaps(const edict_t& entity, Vec3 mins, Vec3 maxs) {
    const Vec3 low = entity.absmin();
    const Vec3 high = entity.absmax();
    return (low.x <= maxs.x) & (high.x >= mins.x) & (low.y <= maxs.y) & (high.y >= mins.y) & (low.z <= maxs.z) &
           (high.z >= mins.z);
}

void SetAbsoluteBox(edict_t& entity) {
    Vec3 mins = entity.mins();
    Vec3 maxs = entity.maxs();
    if (entity.solid() == Solid::Brush && entity.angles() != Vec3{}) {
        if (entity.model_index() < 0 || entity.model_index() > kMaxModels) {
            Host_Error("SOLID_BSP with invalid modelindex!\n");
        }
        maxs = Splat(std::max(VectorLength(mins), VectorLength(maxs)));
        mins = -maxs;
    }
    const Vec3 slack = entity.has(EntityFlag::Item) ? kItemSlack : kBoxSlack;
    entity.absmin() = entity.origin() + mins - slack;
    entity.absmax() = entity.origin() + maxs + slack;
}

void FindTouchedLeaves(edict_t& entity, const BspElement& element) {
    if (!element.IsLeaf()) {
        const bspnode_t& node = element.AsNode();
        const PlaneSide side = BoxOnPlaneSide(entity.absmin(), entity.absmax(), *node.plane);
        if (ReachesFront(side)) FindTouchedLeaves(entity, *node.children[0]);
        if (ReachesBack(side)) FindTouchedLeaves(entity, *node.children[1]);
    } else if (element.contents != Contents::Solid && entity.leaf_count < kMaxEntityLeafs) {
        const auto index = &element.AsLeaf() - sv.worldmodel->leafs.data();
        entity.leaf_numbers[entity.leaf_count++] = static_cast<int16_t>(index - 1);
    }
}

bool IsTouchedBy(const edict_t& trigger, const edict_t& entity) {
    return Overlaps(trigger, entity.absmin(), entity.absmax()) && trigger != entity && trigger.touch() &&
           trigger.solid() == Solid::Trigger;
}

void CollectTriggers(const edict_t& entity, areanode_t& node) {
    for (link_t* link = node.trigger_edicts.next; link != &node.trigger_edicts; link = link->next) {
        if (IsTouchedBy(EntityOfLink(*link), entity)) tree.touch_stack.push_back(&EntityOfLink(*link));
    }
    if (node.depth == kTriggerDepth) return;
    if (entity.absmax()[node.axis] > node.dist) CollectTriggers(entity, *node.above);
    if (entity.absmin()[node.axis] < node.dist) CollectTriggers(entity, *node.below);
}

// Where a hull lies in the world: the hull's own origin is at `offset`.
struct EntityHull {
    hull_t hull;
    Vec3 offset;
};

// The hull that a box of the given size meets in an entity. A box entity's hull is built in `box`, which must outlive
// the result.
EntityHull SV_EntityHull(edict_t& entity, Vec3 mins, Vec3 maxs, std::optional<BoxHull>& box) {
    if (entity.solid() != Solid::Brush) {
        box.emplace(entity.mins() - maxs, entity.maxs() - mins);
        return {box->hull(), entity.origin()};
    }
    if (entity.movetype() != MoveType::Push) {
        entity.set_movetype(MoveType::Push);
        Con_Printf("movetype hackerd to push error\n");
    }
    // A hidden wall has given up its model index, and is solid all the same.
    const model_t* const model =
        entity.model_index() != 0 ? SV_ModelOf(entity) : sv.models[sv.model_precache.Find(entity.model()).value_or(0)];
    if (!model || model->type != ModelType::Brush) Sys_Error("SOLID_BSP with a non bsp model");

    const hull_t& hull = Mod_HullForBox(*model, mins, maxs);
    return {hull, hull.clip_mins - mins + entity.origin()};
}

bool PassesThrough(const edict_t& mover, const edict_t& entity) {
    if (mover.size().x != 0 && entity.size().x == 0) return true;
    if (entity.owner() == mover || mover.owner() == entity) return true;
    if (mover.solid() == Solid::Corpse) return entity.solid() == Solid::SlideBox || entity.solid() == Solid::Corpse;
    return mover.solid() == Solid::SlideBox && entity.solid() == Solid::Corpse;
}

bool MayBlock(const moveclip_t& clip, const edict_t& entity) {
    const Solid solid = entity.solid();
    if (solid == Solid::Not || &entity == clip.passedict) return false;
    if (solid == Solid::Trigger) Host_Error("Trigger in clipping list");
    if (clip.type == TraceType::NoMonsters && solid != Solid::Brush) return false;
    return Overlaps(entity, clip.boxmins, clip.boxmaxs) && !(clip.passedict && PassesThrough(*clip.passedict, entity));
}

void ClipToEntity(moveclip_t& clip, edict_t& entity) {
    const Vec3 slack = entity.has(EntityFlag::Monster) ? clip.monster_slack : Vec3{};
    trace_t trace = SV_TraceAgainstEntity(entity, clip.start, clip.mins - slack, clip.maxs + slack, clip.end);
    if (trace.allsolid || trace.startsolid || trace.fraction < clip.trace.fraction) {
        trace.startsolid |= clip.trace.startsolid;
        clip.trace = trace;
    }
}

void ClipToNode(moveclip_t& clip, areanode_t& node) {
    for (link_t* link = node.solid_edicts.next; link != &node.solid_edicts; link = link->next) {
        if (clip.trace.allsolid) return;
        if (MayBlock(clip, EntityOfLink(*link))) ClipToEntity(clip, EntityOfLink(*link));
    }
    if (node.depth == kSolidDepth) return;
    if (clip.boxmins[node.axis] < node.dist) ClipToNode(clip, *node.below);
    if (clip.boxmaxs[node.axis] > node.dist) ClipToNode(clip, *node.above);
}

TerrainTrace ClipToTerrain(const edict_t& entity, Vec3 start, Vec3 end) {
    TerrainTrace result = Env_ClipTraceToTerrain(start, end, entity.mins().z);
    if (result.trace.fraction < 1) SV_LocalPlayer().CircleFlash(result.trace.endpos);
    result.trace.ent = &pr_edicts.world();
    return result;
}

}  // namespace

void SV_ResetAreaTree() {
    tree.node_count = 0;
    BuildAreaNode(0, sv.worldmodel->mins, sv.worldmodel->maxs);
}

void SV_UnlinkEdict(edict_t& entity) {
    if (!entity.area.prev) return;
    COM_LinkRemove(entity.area);
    entity.area.prev = entity.area.next = nullptr;
}

void SV_LinkEdict(edict_t& entity, bool touch_triggers) {
    SV_UnlinkEdict(entity);
    if (entity.is_world() || entity.free) return;

    SetAbsoluteBox(entity);
    entity.leaf_count = 0;
    if (entity.model_index() != 0) FindTouchedLeaves(entity, *sv.worldmodel->headnode);
    if (entity.solid() == Solid::Not) return;

    if (entity.solid() == Solid::Trigger) {
        COM_LinkInsertBefore(entity.area, AreaNodeFor(entity, kTriggerDepth).trigger_edicts);
    } else {
        COM_LinkInsertBefore(entity.area, AreaNodeFor(entity, kSolidDepth).solid_edicts);
    }
    if (touch_triggers) SV_TouchTriggers(entity);
}

// A touch function may remove or move any trigger, so the candidates are collected first and checked again.
void SV_TouchTriggers(edict_t& entity) {
    const size_t first = tree.touch_stack.size();
    const ScopeExit pop([first] { tree.touch_stack.resize(first); });
    CollectTriggers(entity, tree.root());

    for (size_t i = first; i < tree.touch_stack.size() && !entity.free; i++) {
        const edict_t& trigger = *tree.touch_stack[i];
        if (!IsTouchedBy(trigger, entity)) continue;
        const SelfOtherGuard guard;
        SV_RunFunction(trigger.touch(), trigger, entity);
    }
}

bool SV_LineIsClear(Vec3 start, Vec3 end) { return Mod_TraceHull(sv.worldmodel->hulls[0], start, end).fraction == 1; }

bool SV_TestEntityPosition(edict_t& entity) {
    const Vec3 origin = entity.origin();
    return SV_TraceEntity(entity, origin, origin).startsolid ||
           (Env_IsActive() && SV_TraceTerrain(entity, origin, origin).startsolid);
}

trace_t SV_TraceTerrain(edict_t& entity, Vec3 start, Vec3 end) {
    const auto [trace, footing] = ClipToTerrain(entity, start, end);
    if (footing != TerrainFooting::Unchanged) entity.set(EntityFlag::OnGround, footing == TerrainFooting::Grounded);
    return trace;
}

trace_t SV_TraceAgainstEntity(edict_t& entity, Vec3 start, Vec3 mins, Vec3 maxs, Vec3 end) {
    std::optional<BoxHull> box;
    const auto [hull, offset] = SV_EntityHull(entity, mins, maxs, box);
    // Only a brush turns with its angles.
    const Vec3 angles = entity.solid() == Solid::Brush ? entity.angles() : Vec3{};
    trace_t trace = Mod_TraceHull(hull, start, end, offset, angles);
    if (trace.fraction < 1 || trace.startsolid) trace.ent = &entity;
    if (!Env_IsActive()) return trace;

    // Whatever is in the way of a move keeps its own footing: only a mover's trace may change that.
    const trace_t terrain = ClipToTerrain(entity, start, end).trace;
    if (terrain.fraction < trace.fraction) {
        trace.fraction = terrain.fraction;
        trace.endpos = terrain.endpos;
        trace.plane.normal = terrain.plane.normal;
        trace.ent = terrain.ent;
    }
    return trace;
}

trace_t SV_TraceMove(Vec3 start, Vec3 mins, Vec3 maxs, Vec3 end, TraceType type, const edict_t* passedict) {
    const Vec3 slack = type == TraceType::Missile ? kMissileSlack : Vec3{};
    moveclip_t clip{.start = start,
                    .end = end,
                    .mins = mins,
                    .maxs = maxs,
                    .monster_slack = slack,
                    .boxmins = Min(start, end) + (mins - slack) - kBoxSlack,
                    .boxmaxs = Max(start, end) + (maxs + slack) + kBoxSlack,
                    .type = type,
                    .passedict = passedict,
                    .trace = SV_TraceAgainstEntity(pr_edicts.world(), start, mins, maxs, end)};
    ClipToNode(clip, tree.root());
    return clip.trace;
}
