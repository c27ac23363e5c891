// Ambient particle recipes: weather, fog over surfaces, volumes of smoke and the bursts of static effects.
#pragma once

#include "core/vec3.h"

struct particle_t;

// Fog near a sampled point of a surface. Colours and alphas run from 0 to 255.
void Part_SurfaceFog(const Vec3& point);
void Part_SurfaceMist(const Vec3& point);
void Part_SurfaceColouredFog(const Vec3& point, float red, float green, float blue, float alpha);
void Part_LavaHaze(const Vec3& point);
void Part_SkyLightShaft(const Vec3& point);
void Part_LightShaft(const Vec3& point, int spread);

// Fog and dust in the open.
void Part_DriftingSparkles(const Vec3& point);
void Part_FogMakerLite(const Vec3& origin);
void Part_FogMaker(const Vec3& origin);
void Part_RedSmokeCloud(const Vec3& point);
void Part_StaticFog(const Vec3& point);
void Part_DustPuff(const Vec3& point);

// Particles that start under the lid of a box.
void Part_BoxSnow(const Vec3& mins, const Vec3& maxs, int count);
void Part_BoxRain(const Vec3& mins, const Vec3& maxs, int count);
void Part_BoxDarkMotes(const Vec3& mins, const Vec3& maxs, int count);
void Part_BoxOrangeSmoke(const Vec3& mins, const Vec3& maxs, int count);
void Part_BoxWhiteSmoke(const Vec3& mins, const Vec3& maxs, int count);
void Part_BoxBlackSmoke(const Vec3& mins, const Vec3& maxs, int count);

// What falls from the sky.
void Part_SnowFlake(const Vec3& point);
void Part_RainDrop(const Vec3& point);
void Part_Meteor(const Vec3& point);
// Returns the meteor, or null when none could be made.
particle_t* Part_MeteorExact(const Vec3& point);

// Bursts, whose size and spread follow `scale`.
void Part_FlameBurst(const Vec3& point, float scale);
void Part_LavaFire(const Vec3& point, float scale);
void Part_SmokeBurst(const Vec3& point, float scale);
void Part_FireSmokeBurst(const Vec3& point, float scale);
void Part_RingBurst(const Vec3& point, float scale);
void Part_Ring(const Vec3& point, float size);

// Stretched specks of one colour (0 to 255) and one velocity.
void Part_ParticleBlast(const Vec3& origin, const Vec3& velocity, int count, const Vec3& color, int spread);
void Part_ParticleBlastTimed(const Vec3& origin, const Vec3& velocity, int count, const Vec3& color, int spread,
                             int life);
