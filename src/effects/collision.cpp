// A line trace cut down to what a particle needs, since thousands of them may run in one frame.
#include "effects/collision.h"

#include <algorithm>

#include "model/model.h"
#include "model/trace.h"
#include "scene/client_state.h"

namespace {

// An impact lies this far in front of its wall, so that the next move starts outside it.
constexpr float kStandOff = 1.0f / 32;

std::optional<ParticleImpact> Trace(const hull_t& hull, int node_number, Vec3 from, const Vec3& to) {
    while (node_number >= 0) {
        const clipnode_t& node = hull.clipnodes[node_number];
        const plane_t& plane = hull.planes[node.planenum];
        const float from_distance = plane.DistanceTo(from);
        const float to_distance = plane.DistanceTo(to);
        const bool behind = from_distance < 0;
        if (behind == (to_distance < 0)) {
            node_number = node.children[behind];
            continue;
        }

        const float fraction = (from_distance + (behind ? kStandOff : -kStandOff)) / (from_distance - to_distance);
        const Vec3 crossing = Lerp(from, to, std::clamp(fraction, 0.0f, 1.0f));
        if (const auto impact = Trace(hull, node.children[behind], from, crossing)) return impact;

        node_number = node.children[!behind];
        if (SV_HullPointContents(hull, node_number, crossing) == Contents::Solid) {
            return ParticleImpact{crossing, behind ? -plane.normal : plane.normal};
        }
        from = crossing;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ParticleImpact> Part_TraceWorld(const Vec3& from, const Vec3& to) {
    const hull_t& hull = cl.worldmodel->hulls[0];
    return Trace(hull, hull.firstclipnode, from, to);
}
