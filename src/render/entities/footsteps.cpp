// The frames in which each kind of walker treads.
#include "render/entities/footsteps.h"

#include <algorithm>

#include "effects/chance.h"
#include "model/model.h"
#include "scene/entity.h"
#include "scene/trace.h"
#include "sound/builtin_sounds.h"
#include "sound/sound.h"

namespace {

// Matches the entity's current animation frame against the tread frames of its kind of walker,
// traces a short way down for ground, and starts one sound when both agree. The frame that last
// sounded is kept on the entity, so a frame that is drawn many times treads once.
constexpr int kStepChannel = 3;
constexpr float kLegReach = 33;
constexpr auto kLightStep = &BuiltinSounds::footstep;
constexpr auto kHeavyStep = &BuiltinSounds::heavy_footstep;

// 0 is for nobody, 1 for players and 2 for everyone.
CvarHandle r_autofoot{"r_autofoot"};

struct Gait {
    sfx_t* BuiltinSounds::* sound;
    int frames[4];  // 0 where there are fewer
};

// By FootstepKind.
constexpr Gait kGaits[] = {
    {kLightStep, {1, 4, 7, 10}}, {kLightStep, {74, 78}},         {kHeavyStep, {25, 29}},         {kLightStep, {22, 25}},
    {kHeavyStep, {26, 30}},      {kLightStep, {12, 14, 19, 23}}, {kHeavyStep, {17, 23, 30, 33}},
};

}  // namespace

void R_PlayFootsteps(entity_t& entity) {
    const FootstepKind kind = entity.model->footstep;
    if (!r_autofoot.on() || (r_autofoot.value() == 1 && kind != FootstepKind::Player)) return;
    const Gait& gait = kGaits[static_cast<int>(kind)];
    // Zero pads the shorter lists in the table, so frame 0 must be turned away before the search,
    // or it would match a walker with two treads.
    if (entity.frame == 0 || entity.frame == entity.last_footstep_frame) return;
    if (std::ranges::count(gait.frames, entity.frame) == 0) return;
    if (!Chase_TraceLine(entity.origin, entity.origin - Vec3{0, 0, kLegReach}).hit()) return;

    S_StartSound(kNoSoundEntity, kStepChannel, cl_sfx.*gait.sound, entity.origin, 0.9f + Rnd(0.1f), 1);
    // Stored only after a sound, so a foot that found no ground is tried again while the frame
    // lasts.
    entity.last_footstep_frame = entity.frame;
}
