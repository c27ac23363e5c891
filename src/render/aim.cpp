// The laser sight and the torch.
#include "render/aim.h"

#include <algorithm>

#include "effects/particles.h"
#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/lights.h"
#include "scene/trace.h"
#include "scene/variables.h"
#include "scene/view.h"

namespace {

// Both effects start at the view origin, follow cl.viewangles for up to 4096 units and skip
// reflected views. The sight marks the far end of that line, while the torch traces to what the
// line hits and lights the spot and the way there.
constexpr float kAimReach = 4096;
constexpr int kSpotLightKey = 4000;
constexpr int kBeamLightKeys = 421621;
constexpr float kLightLife = 0.1f;

}  // namespace

void R_DrawLaserSight() {
    if (r_view.reflection) return;
    const Basis aim = AnglesToVectors(cl.viewangles);
    const Vec3 end = r_view.origin + aim.forward * kAimReach;
    R_AddColoredFlare(end, 80, FlareType::ThroughWalls, 155, {250, 100, 100});
    if (mod_lsig.value == 1) CL_DrawColoredLine(r_view.origin + aim.right * 16 - Vec3{0, 0, 8}, end, 0.7f, 0, 0);
}

void R_DrawFocusLights() {
    if (r_view.reflection) return;
    const Vec3 forward = AnglesToVectors(cl.viewangles).forward;
    const LineTrace trace = Chase_TraceLine(r_view.origin, r_view.origin + forward * kAimReach);
    // Five units short of the impact keeps the light out of the surface. The size grows from 100
    // at the eye to 500 at full reach.
    CL_AddDlight(kSpotLightKey, trace.impact - forward * 5, 100 + 400 * trace.fraction, kLightLife, 200);

    // The spot counts as the first light, so a mod_focus of 4 adds three here, 32, 64 and 96 units
    // along.
    for (int i = 1; i < std::min(mod_focus.integer(), kMaxDlights); ++i) {
        const auto step = static_cast<float>(i);
        const Vec3 origin = r_view.origin + forward * (32 * step) + Splat(32);
        CL_AddDlight(kBeamLightKeys + i, origin, 124 + 4 * (step - 1), kLightLife, 100);
    }
}
