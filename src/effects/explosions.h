// One-shot particle recipes: explosions, weapon impacts, implosions and splashes.
#pragma once

#include <cstdint>

#include "core/vec3.h"

// Explosions. Under a liquid their sparks are bubbles.
void Part_TarExplosion(const Vec3& point);
void Part_FireballExplosion(const Vec3& point);
void Part_SparkBurst(const Vec3& point);
void Part_ExplosionSmall(const Vec3& point);
void Part_ExplosionSmall2(const Vec3& point);
void Part_ExplosionSmall3(const Vec3& point);
void Part_AlienExplosion(const Vec3& point);
// Its sparks run through `color_length` palette entries from `color_start`.
void Part_Explosion2(const Vec3& point, int color_start, int color_length);
void Part_RampBurst(const Vec3& point);

// The burst of the server's particle message. A few colours and counts stand for effects of their own.
void Part_GenericEffect(const Vec3& origin, const Vec3& direction, int color, int count);

// Impacts.
void Part_BloodSpray(const Vec3& point, int count);
void Part_GunshotSmoke(const Vec3& point);
void Part_SmokingDebris(const Vec3& point);
void Part_WallSmoke(const Vec3& point);
void Part_SparkShower(const Vec3& origin, const Vec3& direction);
void Part_SpikeSparks(const Vec3& origin, const Vec3& direction);
void Part_BeamImpactSparks(const Vec3& origin, const Vec3& direction);

// Rays and streaks that start or end at one point.
void Part_ElectricZap(const Vec3& point);
void Part_ImplosionFX(const Vec3& centre);
void Part_ImplosionFlares(const Vec3& centre);
void Part_ImplosionStreaks(const Vec3& centre);
void Part_SunRays(const Vec3& point);
void Part_SparkStreaks(const Vec3& point);
void Part_LaserSparkle(const Vec3& point);

// Splashes and spirals.
void Part_SmokeGridBlast(const Vec3& origin);
void Part_LavaSplash(const Vec3& point);
void Part_TeleportSplash(const Vec3& point);
// Walks `start` to the end of the helix and rolls `angles` on the way.
void Part_RailTrail(Vec3& start, const Vec3& end, Vec3& angles);
void Part_SpiralTrails(Vec3 start, const Vec3& end, Vec3 angles);

// Particles that a server describes field by field. The colour runs from 0 to 255 and `life` is in seconds.
void Part_CustomFX(const Vec3& origin, const Vec3& color, const Vec3& velocity, int count, int texture, int bounce,
                   int size, int life, std::uint32_t flags);
