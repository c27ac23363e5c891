// The view's records, and the mixing of its colour shifts.
#include "scene/view.h"

#include <algorithm>

#include "scene/client_state.h"
#include "scene/variables.h"

refreshdef_t r_refdef;
ViewState r_view;
ViewBlend v_blend;

namespace {

constexpr cshift_t kWaterShift{130, 80, 50, 64};
constexpr cshift_t kSlimeShift{0, 25, 5, 150};
constexpr cshift_t kLavaShift{255, 80, 0, 150};

// With percent 0 it tints nothing. V_SetContentsColor copies it, so a changed shift shows only
// after the next such call in open air or solid.
cshift_t open_air_shift{130, 80, 50, 0};

cshift_t ShiftFor(Contents contents) {
    switch (contents) {
        case Contents::Empty:
        case Contents::Solid: return open_air_shift;
        case Contents::Slime: return kSlimeShift;
        case Contents::Lava: return kLavaShift;
        default: return kWaterShift;
    }
}

}  // namespace

void V_SetContentsColor(Contents contents) { cl.cshifts.contents = ShiftFor(contents); }

void V_SetOpenAirShift(const cshift_t& shift) { open_air_shift = shift; }

void V_CalcBlend() {
    Vec3 color;
    float alpha = 0;
    for (const cshift_t& shift : {cl.cshifts.contents, cl.cshifts.damage, cl.cshifts.bonus, cl.cshifts.powerup}) {
        // Despite its name, percent is a share of 255: 64 with gl_cshiftpercent at 100 gives about
        // 0.25.
        const float strength = static_cast<float>(shift.percent) * gl_cshiftpercent.value / 100 / 255;
        // Each shift covers part of what the earlier ones left clear: 0.25 followed by 0.5 gives
        // 0.25 + 0.5 * 0.75 = 0.625.
        alpha += strength * (1 - alpha);
        // Avoids dividing zero by zero below.
        if (alpha == 0) continue;
        const Vec3 tint{static_cast<float>(shift.r), static_cast<float>(shift.g), static_cast<float>(shift.b)};
        // In that example the second tint weighs 0.5 / 0.625 = 0.8, so later shifts lie over
        // earlier ones.
        color = Lerp(color, tint, strength / alpha);
    }
    v_blend = {color / 255, std::clamp(alpha, 0.0f, 1.0f)};
}
