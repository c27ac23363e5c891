// Emitters that stay at one place of the map and make particles every frame.
#pragma once

#include "core/vec3.h"

// Both travel as a byte. Any other emitter makes nothing, and any other lifetime lasts as long as the map.
enum class StaticEmitter {
    Flames = 1,
    FireAndSmoke = 2,
    Rings = 4,
    Ring = 5,
    Smoke = 7,
    Fireballs = 8,
    Zaps = 9,
    Sparks = 10,
    Lightning = 11,
};

enum class StaticLifetime {
    Lasting = 1,
    Timed = 2,
    Waning = 3,  // Weakens at every frame, the faster the nearer its die time is.
    Brief = 4,   // Loses a tenth of a unit of strength at every frame.
    OneFrame = 5,
    WaningSlowly = 6,
};

// `life` is in seconds and `value` is the strength. `vec2` and `extra` are kept, but no emitter reads them.
void CL_AddStaticFX(const Vec3& origin, const Vec3& vec2, StaticEmitter type, StaticLifetime subtype, float life,
                    float value, int extra);

// Two fires on one spot: one for good, and one that burns out.
void CL_SpawnStaticFXPair(const Vec3& point);

void CL_ClearStaticFX();
void CL_UpdateStaticFX();
