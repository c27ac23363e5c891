// Moving a point or a box along a line through the clipping hulls of one model.
#pragma once

#include <array>

#include "model/brush.h"

struct edict_t;
struct model_t;

struct TracePlane {
    Vec3 normal;
    float dist = 0;
};

struct trace_t {
    bool allsolid = false;    // the whole move lay in solid
    bool startsolid = false;  // the start lay in solid
    bool inopen = false;      // some of the move lay in empty space
    bool inwater = false;     // some of it lay in other contents
    float fraction = 1;       // how much of the move was done; 1 when nothing was hit
    Vec3 endpos;
    TracePlane plane;
    edict_t* ent = nullptr;  // what was hit; the hull traces leave it to their caller

    // The client's tracer and the terrain only.
    Contents stopcontents = Contents::None;
    Contents lastcontents = Contents::None;
};

// A trace as the hull checks expect it: all solid until a leaf says otherwise.
inline trace_t FreshTrace(Vec3 end) {
    trace_t trace;
    trace.allsolid = true;
    trace.endpos = end;
    return trace;
}

// An axis-aligned box as a hull, for whatever is not a brush model. Cheap enough to build for each trace.
class BoxHull {
public:
    BoxHull(Vec3 mins, Vec3 maxs);

    // Valid while this object lives.
    hull_t hull() const&;
    hull_t hull() const&& = delete;

private:
    std::array<plane_t, 6> planes_;
};

// The hull of a brush model that the server moves a box of this size through.
const hull_t& Mod_HullForBox(const model_t& model, Vec3 mins, Vec3 maxs);

Contents SV_HullPointContents(const hull_t& hull, int node, Vec3 point);

// Continues `trace` over the piece from p1 to p2, which are at the fractions p1f and p2f of the whole move. Returns
// true when the piece is clear.
bool SV_RecursiveHullCheck(const hull_t& hull, int node, float p1f, float p2f, Vec3 p1, Vec3 p2, trace_t& trace);

// A whole trace through a hull that is turned by `angles` and then moved by `offset`. The points and the resulting
// position and normal are in world space.
trace_t Mod_TraceHull(const hull_t& hull, Vec3 start, Vec3 end, Vec3 offset = {}, Vec3 angles = {});

// A model where the client sees it. One that is no brush model blocks as its bounding box.
struct PlacedModel {
    const model_t& model;
    Vec3 origin = {};
    Vec3 angles = {};
};

// The client's trace, in double precision. With `stop` set it ends at the first leaf of those contents and passes
// through all others, solid ones too.
trace_t CL_TraceModelHull(const PlacedModel& placed, Vec3 start, Vec3 mins, Vec3 maxs, Vec3 end,
                          Contents stop = Contents::None);
