// Line traces through the map as the client knows it. With no map, every line is clear.
#pragma once

#include "core/vec3.h"
#include "model/contents.h"

struct LineTrace {
    float fraction = 1;                   // of the line that is clear
    Vec3 impact;                          // where the trace ended
    Vec3 normal;                          // of the plane that was hit; zero if none was
    Contents contents = Contents::Empty;  // where it ended; only CL_TraceLine finds this out
    bool startsolid = false;              // it began inside solid, where the fraction means nothing

    bool hit() const { return fraction < 1; }
};

// Through the world alone.
LineTrace Chase_TraceLine(Vec3 start, Vec3 end);

// Through the world and, if asked, through the doors, lifts and other brush entities that the client sees.
LineTrace CL_TraceLine(Vec3 start, Vec3 end, bool with_entities);

inline LineTrace Chase_TraceLineEntities(Vec3 start, Vec3 end) { return CL_TraceLine(start, end, true); }

// Notes which brush entities there are and where. Runs after the entities have been placed for a frame.
void CL_CollectBrushEntities();
