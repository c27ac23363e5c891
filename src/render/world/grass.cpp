// Plants grass. Whether a corner has a tuft, and how that is turned, follows from the corner's position alone, so the
// tufts stay where they are from frame to frame.
#include "render/world/grass.h"

#include "effects/decorations.h"
#include "model/model.h"
#include "model/scripts.h"
#include "scene/client_state.h"

namespace {

constexpr double kSeed = 7;

CvarHandle r_autograss{"r_autograss"};
CvarHandle r_grassdensity{"r_grassdensity"};
CvarHandle r_grasspeed{"r_grasspeed"};

// Surfaces share corners, and a mirror shows surfaces again.
bool IsPlanted(const model_t& model, Vec3 origin) {
    return std::ranges::any_of(cl_visents.entities(), [&](const entity_t* entity) {
        return entity->model == &model && entity->origin == origin;
    });
}

// `phase` is any whole number of frames.
void Plant(model_t& model, Vec3 origin, double turns, double phase) {
    if (IsPlanted(model, origin)) return;
    entity_t* const tuft = CL_NewTempEntity();
    if (!tuft) return;
    tuft->model = &model;
    tuft->origin = origin;
    tuft->angles[kYaw] = static_cast<float>(360 * turns);
    tuft->frame =
        ToInt(std::fmod(std::abs(phase) + std::abs(r_grasspeed.value() * cl.time), std::max(model.numframes, 1)));
}

}  // namespace

void R_DrawSurfaceGrass(Surfaces surfaces, const BrushPlacement& placement) {
    model_t* const model = Part_Decorations().grass;
    if (!model || !r_autograss.on()) return;
    for (const bspsurface_t* surface : surfaces) {
        ForEachCorner(*surface, [&](Vec3 corner) {
            const double lot = std::trunc(kSeed + corner.x + corner.y + corner.z);
            if (std::sin(lot) < r_grassdensity.value()) return;
            Plant(*model, placement.ToWorld(corner + Splat(1)), std::sin(lot), lot);
        });
    }
}

void R_DrawScriptGrass(Surfaces surfaces, const ScriptGrass& grass, const BrushPlacement& placement) {
    if (!grass.model || !r_autograss.on()) return;
    for (const bspsurface_t* surface : surfaces) {
        ForEachCorner(*surface, [&](Vec3 corner) {
            const double lot = kSeed * (std::trunc(corner.x + corner.y + corner.z) + 1);
            if (std::sin(lot) < grass.density) return;
            Plant(*grass.model, placement.ToWorld(corner + Vec3{1, 1, 2}), std::sin(2 * lot), lot);
        });
    }
}
