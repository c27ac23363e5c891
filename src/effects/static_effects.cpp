// The table of static effects, their emitters and their lifetimes.
#include "effects/static_effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/console.h"
#include "effects/chance.h"
#include "effects/explosions.h"
#include "effects/sparks.h"
#include "effects/typed_particles.h"
#include "effects/variables.h"
#include "effects/weather.h"
#include "scene/client_state.h"

namespace {

// One slot of the fixed table. An inactive slot is free for reuse, value is the strength that the
// emitters and the waning lifetimes work on, and dietime is measured on the client clock.
struct staticfx_t {
    bool active = false;
    StaticEmitter type{};
    StaticLifetime subtype{};
    float value = 0;
    float dietime = 0;
    Vec3 origin;
    Vec3 vec2;
    int extra = 0;
};

std::array<staticfx_t, 340> static_effects;

// The three rolls are independent, so one update can make several kinds or none. They are made on
// each update, so a higher frame rate gives more zaps.
void EmitZaps(const Vec3& origin) {
    if (Chance(18)) Part_ElectricZap(origin);
    if (Chance(1)) Part_SparkStreaks(origin);
    if (Chance(0.2f)) TPart_PaleBlueSparks(origin);
}

void EmitLightning(const Vec3& origin, float strength) {
    for (int i = 0; i < 3; ++i) {
        // At strength 1 the reach varies from 10 to 100. It narrows as the strength falls, and at
        // 0.1, the least that Weaken lets live, it is fixed at 10.
        const Vec3 tip = origin + Jitter(std::lerp(10.0f, 100 * strength, RandomFraction()));
        Part_LightningSegment(tip, origin);
        if (Chance(2)) CL_JaggedParticleLine(tip, origin);
    }
}

void Emit(const staticfx_t& effect) {
    switch (effect.type) {
        case StaticEmitter::Flames: Part_FlameBurst(effect.origin, effect.value); break;
        case StaticEmitter::FireAndSmoke: Part_FireSmokeBurst(effect.origin, effect.value); break;
        case StaticEmitter::Rings: Part_RingBurst(effect.origin, effect.value); break;
        case StaticEmitter::Ring: Part_Ring(effect.origin, effect.value); break;
        case StaticEmitter::Smoke: Part_SmokeBurst(effect.origin, effect.value); break;
        case StaticEmitter::Fireballs:
            if (Coin()) Part_FireballExplosion(effect.origin);
            break;
        case StaticEmitter::Zaps: EmitZaps(effect.origin); break;
        case StaticEmitter::Sparks:
            if (Chance(2)) Part_SparkShower(effect.origin, {});
            break;
        case StaticEmitter::Lightning: EmitLightning(effect.origin, effect.value); break;
    }
}

// Returns whether enough strength is left to go on.
bool Weaken(staticfx_t& effect, float loss) {
    effect.value -= loss;
    return effect.value >= 0.1f;
}

// The loss applies to each update, not each second. Strength 1 with 2 seconds left loses about
// half each time and drops below 0.1 on the fourth update. The absolute value keeps the loss from
// turning into a gain after dietime, and 0.001 avoids a division by zero.
float WaningLoss(const staticfx_t& effect) {
    return effect.value / (std::abs(static_cast<float>(cl.time) - effect.dietime) + 0.001f);
}

// Returns whether the effect lives on.
bool Age(staticfx_t& effect) {
    switch (effect.subtype) {
        case StaticLifetime::Timed: return cl.time <= effect.dietime;
        case StaticLifetime::Waning: return Weaken(effect, WaningLoss(effect));
        case StaticLifetime::WaningSlowly: return Weaken(effect, WaningLoss(effect) * 0.1f);
        case StaticLifetime::Brief: return Weaken(effect, 0.1f);
        case StaticLifetime::OneFrame: return false;
        // Lasting effects end up here and stay until CL_ClearStaticFX.
        default: return true;
    }
}

}  // namespace

void CL_AddStaticFX(const Vec3& origin, const Vec3& vec2, StaticEmitter type, StaticLifetime subtype, float life,
                    float value, int extra) {
    // Finds the first slot whose active flag is false. When all 340 are taken, the new effect is
    // dropped and running ones are left alone.
    const auto slot = std::ranges::find(static_effects, false, &staticfx_t::active);
    if (slot == static_effects.end()) {
        Con_Printf("OVERFLOW: PRJ flood\n");
        return;
    }
    *slot = {.active = true,
             .type = type,
             .subtype = subtype,
             .value = value,
             .dietime = static_cast<float>(cl.time + life),
             .origin = origin,
             .vec2 = vec2,
             .extra = extra};
}

void CL_SpawnStaticFXPair(const Vec3& point) {
    // Both burn at the same point, so the flames are doubled for 43 seconds and then go on singly.
    // The lasting one ignores the life it is given.
    for (const StaticLifetime lifetime : {StaticLifetime::Lasting, StaticLifetime::Timed}) {
        CL_AddStaticFX(point, {}, StaticEmitter::Flames, lifetime, 43, 1, 2);
    }
}

void CL_ClearStaticFX() { static_effects.fill({}); }

void CL_UpdateStaticFX() {
    // Strength does not wane while updates are skipped, but timed effects still compare against
    // the client clock and may be over when updates resume.
    if (!r_staticfx.on() || cl.paused) return;
    for (staticfx_t& effect : static_effects) {
        if (!effect.active) continue;
        // Emitting comes before ageing, so a OneFrame effect is seen once, and a timed one that
        // has just run out still emits a last time. Clearing the flag frees the slot at once.
        Emit(effect);
        effect.active = Age(effect);
    }
}
