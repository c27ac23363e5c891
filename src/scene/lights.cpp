// The table of dynamic lights.
#include "scene/lights.h"

#include <algorithm>

#include "scene/client_state.h"

std::array<dlight_t, kMaxDlights> cl_dlights;
std::array<lightstyle_t, kMaxLightStyles> cl_lightstyles;

namespace {

dlight_t& SlotFor(int key) {
    // Key 0 skips the search, because it would match cleared records and also live lights that
    // have no key of their own.
    auto slot = key != 0 ? std::ranges::find(cl_dlights, key, &dlight_t::key) : cl_dlights.end();
    if (slot == cl_dlights.end())
        slot = std::ranges::find_if(cl_dlights, [](const dlight_t& light) { return !light.IsLive(cl.time); });
    return slot != cl_dlights.end() ? *slot : cl_dlights.front();
}

}  // namespace

dlight_t& CL_AllocDlight(int key) {
    dlight_t& light = SlotFor(key);
    // This also sets the radius to 0, so until the caller gives one, the record counts as free and
    // can be handed out again.
    light = {};
    light.key = key;
    light.color = Splat(1);
    return light;
}

dlight_t& CL_AddDlight(int key, Vec3 origin, float radius, float life, float decay) {
    dlight_t& light = CL_AllocDlight(key);
    light.origin = origin;
    light.radius = radius;
    light.die = static_cast<float>(cl.time + life);
    light.decay = decay;
    return light;
}

void CL_DecayLights() {
    const auto elapsed = static_cast<float>(cl.time - cl.oldtime);
    for (dlight_t& light : cl_dlights) {
        // A negative radius would still count as live, hence the floor: radius 10 and decay 300
        // over 0.05 seconds give -5, stored as 0, which frees the record.
        if (light.IsLive(cl.time)) light.radius = std::max(0.0f, light.radius - elapsed * light.decay);
    }
}

void CL_ClearLights() {
    cl_dlights.fill({});
    cl_lightstyles.fill({});
}
