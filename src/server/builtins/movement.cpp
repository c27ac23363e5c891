// Builtins that move entities and probe the world.
#include "server/builtins/groups.h"
#include "server/monsters.h"
#include "server/physics.h"
#include "server/world.h"

namespace {

// Game logic moves its entities and questions the map through these thin wrappers around the
// physics and world code. Several act on the global self instead of a parameter, so it must be set
// to the right entity first. Trace results come back through globals too, and the next
// PF_TraceLine overwrites them. The constant is how far below itself PF_DropToFloor looks for
// ground.
constexpr float kMaxDrop = 256;

void PF_SetEntityOrigin(edict_t& entity, Vec3 origin) {
    entity.origin() = origin;
    // The world finds entities by where they were linked, so a new origin has to be followed by
    // linking.
    SV_LinkEdict(entity, false);
}

void PF_TraceLine(Vec3 start, Vec3 end, int type, const edict_t& ignore) {
    const trace_t trace = SV_TraceLine(start, end, TraceType{type}, &ignore);
    pr_globals.trace_allsolid() = trace.allsolid;
    pr_globals.trace_startsolid() = trace.startsolid;
    pr_globals.trace_fraction() = trace.fraction;
    pr_globals.trace_endpos() = trace.endpos;
    pr_globals.trace_plane_normal() = trace.plane.normal;
    pr_globals.trace_plane_dist() = trace.plane.dist;
    // A trace that met no entity reports the world, so game logic always has an entity to look at.
    pr_globals.set_trace_entity(trace.ent ? *trace.ent : pr_edicts.world());
    pr_globals.trace_inopen() = trace.inopen;
    pr_globals.trace_inwater() = trace.inwater;
}

int PF_PointContents(Vec3 point) { return static_cast<int>(CL_PointContents(point)); }

bool PF_CheckBottom(edict_t& entity) { return SV_CheckFooting(entity); }

bool PF_WalkMove(float yaw, float distance) {
    edict_t& self = pr_globals.self();
    // One that is not held up does not try the step at all, and the result is then false.
    return SV_IsHeldUp(self) && SV_TryMonsterStep(self, SV_Heading(yaw) * distance, true);
}

bool PF_DropToFloor() {
    edict_t& self = pr_globals.self();
    const trace_t trace = SV_TraceEntity(self, self.origin(), self.origin() - Vec3{0, 0, kMaxDrop});
    // A fraction of 1 means that nothing was hit: from a height of 100 the trace ends at -156. In
    // that case, or when the whole trace is in solid, self stays where it was.
    if (trace.allsolid || trace.fraction == 1) return false;
    PF_SetEntityOrigin(self, trace.endpos);
    SV_Land(self, trace.ent ? *trace.ent : pr_edicts.world());
    return true;
}

void PF_TurnTowardIdealYaw() { SV_TurnTowardIdealYaw(pr_globals.self()); }

constexpr BuiltinRow kRows[] = {
    {2, ServerBuiltin<PF_SetEntityOrigin>},     {16, ServerBuiltin<PF_TraceLine>},
    {32, ServerBuiltin<PF_WalkMove>},           {34, ServerBuiltin<PF_DropToFloor>},
    {40, ServerBuiltin<PF_CheckBottom>},        {41, Builtin<PF_PointContents>},  // A client knows the map too.
    {49, ServerBuiltin<PF_TurnTowardIdealYaw>}, {67, ServerBuiltin<PF_MoveTowardGoal>},
};

}  // namespace

void SV_RegisterMovementBuiltins() { PR_RegisterBuiltins(kRows); }
