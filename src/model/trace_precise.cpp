// The client's hull trace. It works in double precision and measures every plane against the whole line, so that long
// sight lines do not gather error from one split to the next.
#include <algorithm>
#include <cmath>

#include "model/hull_frame.h"
#include "model/model.h"
#include "model/trace.h"

namespace {

using Point = std::array<double, 3>;

// Finds where a line first enters a leaf that blocks it, handing down pairs of fractions while
// both end points stay fixed. CL_TraceModelHull picks a hull and its offset, and TracePrecisely
// brings the ends into hull space, runs Tracer and builds the end position from the resulting
// fraction. A blocking leaf reports Blocked, which passes up through the splits until it reaches
// one whose near side was clear. That split's plane is the surface: it is recorded there, and
// Blocked becomes Hit.
double DotPrecise(const Point& point, Vec3 v) { return point[0] * v.x + point[1] * v.y + point[2] * v.z; }

double DistanceTo(const plane_t& plane, const Point& point) {
    return (plane.axial() ? point[plane.type] : DotPrecise(point, plane.normal)) - plane.dist;
}

Point ToHull(const HullFrame& frame, Vec3 offset, Vec3 v) {
    const Point moved = {double{v.x} - offset.x, double{v.y} - offset.y, double{v.z} - offset.z};
    return {DotPrecise(moved, frame.Axis(0)), DotPrecise(moved, frame.Axis(1)), DotPrecise(moved, frame.Axis(2))};
}

// Both points are in hull space. `fraction` stays 1 unless Follow records a hit, and the hull and
// the trace must outlive this object.
struct Tracer {
    // Blocked: the piece begins in a leaf that stops the line, and the plane that led there is yet to be recorded.
    enum class Piece { Clear, Blocked, Hit };

    const hull_t& hull;
    Point start;
    Point end;
    trace_t& trace;
    double fraction = 1;

    Piece EnterLeaf(Contents contents) {
        trace.lastcontents = contents;
        // With a stop set, solid gets no special treatment, and `startsolid`, `inopen` and
        // `inwater` keep their defaults.
        if (trace.stopcontents != Contents::None) {
            trace.allsolid = false;
            return contents == trace.stopcontents ? Piece::Blocked : Piece::Clear;
        }
        if (contents == Contents::Solid) {
            // `allsolid` is still true only if no other leaf came before this one, which means
            // that the line starts in solid.
            trace.startsolid = trace.allsolid;
            return Piece::Blocked;
        }
        trace.allsolid = false;
        (contents == Contents::Empty ? trace.inopen : trace.inwater) = true;
        return Piece::Clear;
    }

    // Follows the piece of the line between two fractions.
    Piece Follow(int node, double from, double to) {
        while (node >= 0) {
            const clipnode_t& clipnode = hull.clipnodes[node];
            const plane_t& plane = hull.planes[clipnode.planenum];
            const double at_start = DistanceTo(plane, start);
            const double descent = at_start - DistanceTo(plane, end);
            // The distance at fraction f is at_start - descent * f. From 10 in front to 30 behind,
            // the descent is 40, and the distance reaches 0 at f = 0.25.
            const bool from_behind = at_start - descent * from < 0;
            node = clipnode.children[from_behind];
            if (from_behind == (at_start - descent * to < 0)) continue;

            // The descent is not 0 here, or both ends of the piece would have been on one side.
            // The clamp keeps rounding from putting the split outside the piece.
            const double crossing = std::clamp(at_start / descent, from, to);
            if (const Piece near = Follow(node, from, crossing); near != Piece::Clear) return near;
            // Reached only when the near side is clear. Clear and Hit need nothing more from this
            // split.
            if (const Piece far = Follow(clipnode.children[!from_behind], crossing, to); far != Piece::Blocked) {
                return far;
            }
            // The margin pulls the stop back to the side the line came from: (10 - kTraceMargin) /
            // 40 in the example above. From behind, distance and descent are both negative, so the
            // margin is added instead.
            const double reached = (at_start + (from_behind ? kTraceMargin : -kTraceMargin)) / descent;
            fraction = reached > 0 ? std::min(reached, 1.0) : 0;
            trace.plane = FacingPlane(plane, from_behind);
            return Piece::Hit;
        }
        return EnterLeaf(static_cast<Contents>(node));
    }
};

trace_t TracePrecisely(const hull_t& hull, Vec3 offset, Vec3 angles, Vec3 start, Vec3 end, Contents stop) {
    const HullFrame frame(angles);
    trace_t trace = FreshTrace(end);
    trace.stopcontents = stop;

    Tracer tracer{hull, ToHull(frame, offset, start), ToHull(frame, offset, end), trace};
    const bool starts_blocked = tracer.Follow(hull.firstclipnode, 0, 1) == Tracer::Piece::Blocked;
    // Blocked at the top means that the first leaf already blocks and no plane was crossed.
    // Without a stop the fraction remains 1, and `startsolid` and `allsolid` tell the caller.
    if (starts_blocked && stop != Contents::None) tracer.fraction = 0;

    trace.fraction = static_cast<float>(tracer.fraction);
    trace.plane.normal = frame.ToWorld(trace.plane.normal);
    for (int axis = 0; axis < 3; axis++) {
        // Interpolated between the caller's own points, so the turn into hull space adds no error
        // and a fraction of 1 gives exactly `end`.
        trace.endpos[axis] = static_cast<float>(std::lerp(double{start[axis]}, double{end[axis]}, tracer.fraction));
    }
    return trace;
}

}  // namespace

trace_t CL_TraceModelHull(const PlacedModel& placed, Vec3 start, Vec3 mins, Vec3 maxs, Vec3 end, Contents stop) {
    const model_t& model = placed.model;
    if (model.type != ModelType::Brush) {
        // Growing the box by the mover's size lets the mover be traced as a point: a model and a
        // mover that both span -16 to 16 give a box from -32 to 32.
        const BoxHull box(model.mins - maxs, model.maxs - mins);
        return TracePrecisely(box.hull(), placed.origin, placed.angles, start, end, stop);
    }
    // Only version-30 maps have a hull to crouch in.
    const float standing_height = model.version30 ? 54 : 0;
    const hull_t& hull = model.hulls[HullIndexForSize(maxs - mins, standing_height)];
    // Lines up the lower corner of the mover with that of the box the hull was built for. With a
    // clip_mins.z of -36 and a mins.z of -24 the offset is -12, so the traced point lies 12 higher
    // and both bottoms agree.
    return TracePrecisely(hull, hull.clip_mins - mins + placed.origin, placed.angles, start, end, stop);
}
