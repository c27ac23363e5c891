// Interpolation of the view and the entities, and the choice of those to draw.
#include "client/relink.h"

#include <algorithm>

#include "client/hooks.h"
#include "client/variables.h"
#include "core/console.h"
#include "core/orientation.h"
#include "effects/entity_effects.h"
#include "effects/particles.h"
#include "effects/sparks.h"
#include "model/model.h"
#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/lights.h"
#include "scene/trace.h"
#include "scene/variables.h"

namespace {

// After lost packets, entities catch up within this many seconds.
constexpr double kLongestInterval = 0.1;

// The clock may run this share of an interval beyond either message before it is corrected.
constexpr double kClockTolerance = 0.01;

// A longer step between two messages is a teleport.
constexpr float kLongestStep = 100;

// The largest axis decides, not the length: a step of (90, 90, 90) still blends, one of (101, 0,
// 0) does not.
bool IsTeleport(Vec3 step) { return std::max({std::abs(step.x), std::abs(step.y), std::abs(step.z)}) > kLongestStep; }

void RestartBlending(entity_t& entity) {
    entity.translate_start_time = 0;
    entity.rotate_start_time = 0;
    entity.light_offset = {};
}

// The last drawn origin moves into trail_origin before it is overwritten, and the one before that
// into trail_oldorigin.
void Place(entity_t& entity, float fraction) {
    entity.trail_oldorigin = entity.trail_origin;
    entity.trail_origin = entity.origin;
    // A forced link is used up once: the entity snaps to the newest message and the older one is
    // ignored.
    if (entity.force_link) {
        entity.force_link = false;
        entity.origin = entity.msg_origins[0];
        entity.angles = entity.msg_angles[0];
        return;
    }
    // A step from x = 0 to x = 150 shows 150 at once instead of sliding through 75. The angles
    // jump too, and the next line restarts the blending.
    if (IsTeleport(entity.msg_origins[0] - entity.msg_origins[1])) fraction = 1;
    if (fraction >= 1) RestartBlending(entity);
    entity.origin = Lerp(entity.msg_origins[1], entity.msg_origins[0], fraction);
    entity.angles = LerpAngles(entity.msg_angles[1], entity.msg_angles[0], fraction);
}

// Runs before Place, so origin is still last frame's position and trail_origin the one before it.
// The gap test keeps a jump from drawing a beam across the map.
void DrawLaserTrail(const entity_t& entity) {
    if (entity.model->effect != ModelEffect::Laser) return;
    if (Part_ManhattanDistance(entity.origin, entity.trail_origin) < kLongestStep)
        Part_LightningSegment(entity.origin, entity.trail_origin);
}

void RunEffects(entity_t& entity, int number) {
    const model_t& model = *entity.model;
    CL_EntityEffects(entity.effects, entity.effects2, entity.effect, model.flags, entity, number);
    if (model.effect == ModelEffect::ScriptEffects) {
        Con_Printf(" and 4 is %d \n", model.script_effect);
        CL_EntityEffects(Flags<EffectBit>::FromBits(model.script_effects),
                         Flags<ExtendedEffectBit>::FromBits(model.script_effects2), NumberedEffect{model.script_effect},
                         model.flags, entity, number);
    }
    if (mod_predator.on()) R_AddWhiteFlare(entity.origin, 200, FlareType::Normal, 20);
    // The light gets a life of only 0.01, so a steady glow depends on this call being repeated.
    if (entity.glow_size != 0) CL_AddDlight(number, entity.origin, entity.glow_size, 0.01f).color = entity.glow_color;
}

void Relink(int number, float fraction) {
    entity_t& entity = cl_entities[number];
    if (!entity.model) return;
    if (entity.msgtime != cl.mtime[0]) {
        // The server leaves out what the player cannot see.
        entity.model = nullptr;
        RestartBlending(entity);
        return;
    }
    DrawLaserTrail(entity);
    Place(entity, fraction);
    RunEffects(entity, number);

    // The player's own entity is still placed and still runs its effects; it is only kept off the
    // draw list, unless the chase camera is on.
    const bool holds_the_eye = number == cl.viewentity && !chase_active.on();
    if (!holds_the_eye && entity.effect != NumberedEffect::Invisible) cl_visents.Add(entity);
}

}  // namespace

float CL_LerpFraction() {
    double interval = cl.mtime[0] - cl.mtime[1];
    // An equal pair of times would divide by zero below. The other cases also show the newest
    // message unblended.
    if (interval == 0 || cl_nolerp.on() || cls.timedemo || client_hooks.server_active()) {
        cl.time = cl.mtime[0];
        return 1;
    }
    // With messages at 10.0 and 10.5, the older time becomes 10.4 and stays so for later calls.
    if (interval > kLongestInterval) {
        interval = kLongestInterval;
        cl.mtime[1] = cl.mtime[0] - interval;
    }
    // Between 10.0 and 10.1, a clock at 10.05 gives 0.5. At 10.2 it gives 2: the clock returns to
    // 10.1 and the result is clamped to 1.
    const double fraction = (cl.time - cl.mtime[1]) / interval;
    if (fraction < -kClockTolerance) cl.time = cl.mtime[1];
    if (fraction > 1 + kClockTolerance) cl.time = cl.mtime[0];
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

void CL_RelinkVisibleEntities() {
    const float fraction = CL_LerpFraction();
    cl_visents.Clear();
    cl.velocity = Lerp(cl.mvelocity[1], cl.mvelocity[0], fraction);
    // Outside a demo the view angles are left alone here.
    if (cls.demoplayback) cl.viewangles = LerpAngles(cl.mviewangles[1], cl.mviewangles[0], fraction);
    for (int number = 1; number < cl.num_entities; ++number) Relink(number, fraction);
    CL_CollectBrushEntities();
}
