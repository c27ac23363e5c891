// The table of flares.
#include "scene/flares.h"

#include <algorithm>
#include <array>

namespace {

std::array<flare_t, 127> flares;

}  // namespace

void R_AddFlare(Vec3 origin, int scale, FlareType type, int alpha, Vec3 color, int texture) {
    // The search runs from the back, so the free record with the highest index is taken; with all
    // 127 active, the flare is dropped without notice.
    const auto slot = std::find_if(flares.rbegin(), flares.rend(), [](const flare_t& flare) { return !flare.active; });
    if (slot == flares.rend()) return;
    *slot = {true, origin, scale, type, std::clamp(alpha, 0, 255), Min(Max(color, {}), Splat(255)), texture};
}

std::span<flare_t> R_Flares() { return flares; }

void R_ClearFlares() { flares.fill({}); }
