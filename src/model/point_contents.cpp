// The contents of a point: the terrain first, then the map's point hull.
#include "model/point_contents.h"

#include "model/model.h"
#include "model/terrain.h"
#include "model/trace.h"

namespace {

bool IsUnderTerrain(Vec3 point) {
    const trace_t trace = Env_ClipTraceToTerrain(point, point).trace;
    return trace.allsolid || trace.fraction < 1 || trace.lastcontents == Contents::Solid;
}

}  // namespace

Contents CL_PointContents(Vec3 point) {
    const model_t* const world = Mod_World();
    if (!world) return Contents::Empty;
    if (world->terrain && IsUnderTerrain(point)) return Contents::Solid;
    return SV_HullPointContents(world->hulls[0], world->hulls[0].firstclipnode, point);
}
