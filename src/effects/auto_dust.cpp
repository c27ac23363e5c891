// The dust that floats round the viewer: far specks that rise slowly, drawn as points.
#include "effects/auto_dust.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "effects/chance.h"
#include "scene/client_state.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "video/batch.h"

namespace {

constexpr float kRange = 4096;
constexpr float kLiftInterval = 0.01f;

struct dustpoint_t {
    Vec3 org;
    float dist = 0;  // From the viewer, as of the last update.
    float nextlift = 0;
    bool respawn = true;
};

std::array<dustpoint_t, 1024> dust;

void Place(dustpoint_t& speck) {
    speck.dist = (Bits(4095) + kRange) / 2;
    speck.org = r_view.origin + Normalized(Scatter(2047, 1024)) * speck.dist;
    speck.respawn = false;
}

void Drift(dustpoint_t& speck, float time) {
    speck.dist = VectorLength(speck.org - r_view.origin);
    speck.respawn = speck.dist > kRange;
    // A new map sets the clock back, and would otherwise leave the speck waiting for the old map's time.
    if (speck.nextlift < time || speck.nextlift > time + 1) {
        speck.org.z += r_dustspeed.value;
        speck.nextlift = time + kLiftInterval;
    }
}

}  // namespace

void Chase_ResetAutoDust() { dust.fill({.nextlift = static_cast<float>(cl.time)}); }

void Chase_UpdateAutoDust() {
    if (!r_autodust.on()) return;
    for (dustpoint_t& speck : dust) {
        if (speck.respawn) {
            Place(speck);
        } else {
            Drift(speck, static_cast<float>(cl.time));
        }
    }
}

void Chase_DrawAutoDust() {
    if (!r_autodust.on()) return;

    const DrawScope scope;
    gl_state.texture = 0;
    gl_state.smooth_points = false;
    if (gl_state.blend == Blend::Off) gl_state.blend = Blend::Alpha;

    // Points cover whole pixels, so the specks are drawn size by size, each size as one batch.
    const int nearest_size = std::max(2 * (800 / std::max(r_refdef.vrect.width, 1)), 1);
    const auto size_of = [nearest_size](const dustpoint_t& speck) {
        return std::max(ToInt(std::round(static_cast<float>(nearest_size) * (kRange - speck.dist) / kRange)), 1);
    };
    for (int size = 1; size <= nearest_size; ++size) {
        gl_state.point_size = static_cast<float>(size);
        for (const dustpoint_t& speck : dust) {
            if (speck.respawn || size_of(speck) != size) continue;
            Batch_Points(1)[0] = {speck.org, {}, MakeColor(Splat(0.86f), 0.8f)};
        }
    }
}
