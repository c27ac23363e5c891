// The hull trace that movement is built on, and the box hull.
#include "model/trace.h"

#include <algorithm>

#include "core/console.h"
#include "core/error.h"
#include "model/hull_frame.h"
#include "model/model.h"

namespace {

// Walks a segment through a tree of clip nodes and records where it first passes from open space
// into solid. Numbers from 0 up are nodes and negative ones are the contents of a leaf, so each
// walk runs until the number drops below 0. Mod_TraceHull turns the points into the hull's space,
// lets SV_RecursiveHullCheck split the segment at the planes, and turns a hit back. BoxHull offers
// six planes in the same form, so a plain box needs no walk of its own.
constexpr int kEmpty = static_cast<int>(Contents::Empty);
constexpr int kSolid = static_cast<int>(Contents::Solid);

// Behind each upper plane and in front of each lower one lies the inside of the box.
constexpr clipnode_t kBoxClipNodes[] = {
    {0, {kEmpty, 1}}, {1, {2, kEmpty}}, {2, {kEmpty, 3}}, {3, {4, kEmpty}}, {4, {kEmpty, 5}}, {5, {kSolid, kEmpty}},
};

// A share of the piece being checked, not a distance.
constexpr float kBackUpStep = 0.1f;

bool IsInHull(const hull_t& hull, int node) { return node >= hull.firstclipnode && node <= hull.lastclipnode; }

void EnterLeaf(Contents contents, trace_t& trace) {
    if (contents == Contents::Solid) {
        trace.startsolid = true;
        return;
    }
    trace.allsolid = false;
    (contents == Contents::Empty ? trace.inopen : trace.inwater) = true;
}

// Where a segment whose ends are at these distances from a plane comes within the margin of it. Never NaN.
float CrossingFraction(float t1, float t2) {
    // The signs of t1 and t2 differ here, so the divisor is not 0. From 30 in front to 10 behind,
    // the plane itself is at 30 / 40 = 0.75, and the margin stops the move a little earlier. A
    // start already within the margin gives a negative value, which becomes 0.
    const float fraction = (t1 < 0 ? t1 + kTraceMargin : t1 - kTraceMargin) / (t1 - t2);
    return fraction > 0 ? std::min(fraction, 1.0f) : 0;
}

// The margin can push the point of impact into other solid, as in a narrow corner.
float BackOutOfSolid(const hull_t& hull, Vec3 p1, Vec3 p2, float fraction) {
    // From 0.25 the tries are 0.25, 0.15 and 0.05. The last is below one step, so it is returned
    // even if still solid, and the fraction never turns negative.
    while (SV_HullPointContents(hull, hull.firstclipnode, Lerp(p1, p2, fraction)) == Contents::Solid) {
        if (fraction < kBackUpStep) {
            Con_DevPrintf("backup past 0\n");
            break;
        }
        fraction -= kBackUpStep;
    }
    return fraction;
}

}  // namespace

BoxHull::BoxHull(Vec3 mins, Vec3 maxs) {
    // The order must match kBoxClipNodes: plane 0 is the upper x, 1 the lower x, 2 the upper y,
    // and so on. All normals point up their axis, for the lower sides too.
    for (int i = 0; i < 6; i++) {
        const int axis = i / 2;
        planes_[i].type = static_cast<uint8_t>(axis);
        planes_[i].normal[axis] = 1;
        planes_[i].dist = i % 2 == 0 ? maxs[axis] : mins[axis];
    }
}

hull_t BoxHull::hull() const& {
    return {.clipnodes = kBoxClipNodes, .planes = planes_.data(), .firstclipnode = 0, .lastclipnode = 5};
}

const hull_t& Mod_HullForBox(const model_t& model, Vec3 mins, Vec3 maxs) {
    constexpr float kStandingHeight = 33;
    return model.hulls[HullIndexForSize(maxs - mins, kStandingHeight)];
}

Contents SV_HullPointContents(const hull_t& hull, int node, Vec3 point) {
    while (node >= 0) {
        if (!IsInHull(hull, node)) Host_Error("SV_HullPointContents: bad node number");
        const clipnode_t& clipnode = hull.clipnodes[node];
        // The comparison is the index: child 0 lies in front and child 1 behind. A point exactly
        // on the plane goes to the front.
        node = clipnode.children[hull.planes[clipnode.planenum].DistanceTo(point) < 0];
    }
    return static_cast<Contents>(node);
}

// The near side is walked by recursion and the far side by the loop, so pieces are visited in
// order along the move. The first false ends the whole walk, which makes the first hit the one
// that stays.
bool SV_RecursiveHullCheck(const hull_t& hull, int node, float p1f, float p2f, Vec3 p1, Vec3 p2, trace_t& trace) {
    while (node >= 0) {
        if (!IsInHull(hull, node)) Host_Error("SV_RecursiveHullCheck: bad node number");
        const clipnode_t& clipnode = hull.clipnodes[node];
        const plane_t& plane = hull.planes[clipnode.planenum];
        const float t1 = plane.DistanceTo(p1);
        const float t2 = plane.DistanceTo(p2);

        // A NaN counts as in front, so a broken point walks one path and not the whole tree.
        const bool from_behind = t1 < 0;
        if (from_behind == (t2 < 0)) {
            node = clipnode.children[from_behind];
            continue;
        }

        float fraction = CrossingFraction(t1, t2);
        const float midf = p1f + (p2f - p1f) * fraction;
        const Vec3 mid = Lerp(p1, p2, fraction);
        if (!SV_RecursiveHullCheck(hull, clipnode.children[from_behind], p1f, midf, p1, mid, trace)) return false;

        node = clipnode.children[!from_behind];
        // The far side is probed at the crossing before the walk enters it. If that point is not
        // solid, the rest of the segment goes on from there as a piece of its own.
        if (SV_HullPointContents(hull, node, mid) != Contents::Solid) {
            p1f = midf;
            p1 = mid;
            continue;
        }
        // No open leaf has been met yet, so this is solid behind solid and not a surface; fraction
        // and plane stay untouched.
        if (trace.allsolid) return false;

        trace.plane = FacingPlane(plane, from_behind);
        fraction = BackOutOfSolid(hull, p1, p2, fraction);
        // `fraction` is relative to this piece: 0.4 of a piece from 0.5 to 1 is 0.5 + 0.5 * 0.4 =
        // 0.7 of the move.
        trace.fraction = p1f + (p2f - p1f) * fraction;
        trace.endpos = Lerp(p1, p2, fraction);
        return false;
    }
    EnterLeaf(static_cast<Contents>(node), trace);
    return true;
}

trace_t Mod_TraceHull(const hull_t& hull, Vec3 start, Vec3 end, Vec3 offset, Vec3 angles) {
    const HullFrame frame(angles);
    trace_t trace = FreshTrace(end);
    SV_RecursiveHullCheck(hull, hull.firstclipnode, 0, 1, frame.ToHull(start - offset), frame.ToHull(end - offset),
                          trace);
    // After a hit the position is in hull space and has to be turned back. A full move takes the
    // caller's end as it is, without rounding from the turn.
    if (trace.fraction < 1) {
        trace.endpos = frame.ToWorld(trace.endpos) + offset;
        trace.plane.normal = frame.ToWorld(trace.plane.normal);
    } else {
        trace.endpos = end;
    }
    return trace;
}
