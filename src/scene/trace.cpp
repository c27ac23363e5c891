// Line traces through the client's world and its brush entities.
#include "scene/trace.h"

#include <vector>

#include "model/model.h"
#include "model/trace.h"
#include "scene/client_state.h"

namespace {

std::vector<const entity_t*> brush_entities;

LineTrace Summarize(const trace_t& trace) {
    return {trace.fraction, trace.endpos, trace.plane.normal,
            trace.lastcontents == Contents::None ? Contents::Empty : trace.lastcontents, trace.startsolid};
}

LineTrace ClearLine(Vec3 end) {
    LineTrace trace;
    trace.impact = end;
    return trace;
}

bool IsMapPiece(const model_t* model) { return model && model->name.starts_with('*'); }

// A box that holds the model however it is turned about the axes that its angles use.
void UpdateBounds(entity_t& entity) {
    const model_t& model = *entity.model;
    const Vec3 reach = Max(-model.mins, model.maxs);
    Vec3 mins = model.mins;
    Vec3 maxs = model.maxs;
    if (entity.angles[kPitch] != 0 || entity.angles[kRoll] != 0) {
        maxs = Splat(VectorLength(reach));
        mins = -maxs;
    } else if (entity.angles[kYaw] != 0) {
        maxs.x = maxs.y = std::hypot(reach.x, reach.y);
        mins.x = mins.y = -maxs.x;
    }
    entity.absmin = entity.origin + mins;
    entity.absmax = entity.origin + maxs;
}

bool Overlaps(const entity_t& entity, Vec3 mins, Vec3 maxs) {
    for (int axis = 0; axis < 3; ++axis) {
        if (mins[axis] > entity.absmax[axis] || maxs[axis] < entity.absmin[axis]) return false;
    }
    return true;
}

}  // namespace

LineTrace Chase_TraceLine(Vec3 start, Vec3 end) {
    if (!cl.worldmodel) return ClearLine(end);
    return Summarize(Mod_TraceHull(cl.worldmodel->hulls[0], start, end));
}

LineTrace CL_TraceLine(Vec3 start, Vec3 end, bool with_entities) {
    if (!cl.worldmodel) return ClearLine(end);
    trace_t best = CL_TraceModelHull({*cl.worldmodel}, start, {}, {}, end);
    if (!with_entities) return Summarize(best);

    // A line that began in solid did so whichever piece it hit first.
    bool startsolid = best.startsolid;
    const Vec3 mins = Min(start, end);
    const Vec3 maxs = Max(start, end);
    for (const entity_t* entity : brush_entities) {
        // A message may have taken the model away since the list was made.
        if (!entity->model || !Overlaps(*entity, mins, maxs)) continue;
        const trace_t trace = CL_TraceModelHull({*entity->model, entity->origin, entity->angles}, start, {}, {}, end);
        startsolid = startsolid || trace.startsolid;
        if (trace.allsolid || trace.startsolid || trace.fraction < best.fraction) best = trace;
    }
    LineTrace line = Summarize(best);
    line.startsolid = startsolid;
    return line;
}

void CL_CollectBrushEntities() {
    brush_entities.clear();
    for (int number = 1; number < cl.num_entities; ++number) {
        entity_t& entity = cl_entities[number];
        if (!IsMapPiece(entity.model)) continue;
        UpdateBounds(entity);
        brush_entities.push_back(&entity);
    }
}
