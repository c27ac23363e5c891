// The typed particle system: untextured discs and streaks, each type with physics of its own.
//
// Colours run from 0 to 1 and lives are in seconds. Nothing is made while there is no pool or no client world.
#pragma once

#include "core/vec3.h"

enum class ParticleType {
    Spark = 0,
    LineSpark = 1,  // In a line trail it flies along the line and does not fall.
    Smoke = 2,
    Debris = 3,
    Blob = 4,
    Drop = 5,
};

enum class TrailEffect {
    Rocket = 0,
    Smoke = 1,
    Blood = 2,
    GreenTracer = 3,
    BloodBlobs = 4,
    YellowTracer = 5,
    PinkTracer = 6,
    BlueBeam = 7,
    PaleRedBeam = 8,
    ThinRedBeam = 9,
    WhiteBeam = 10,
    Sparks = 11,
};

// Allocates the pool, sized by "-particles", and registers the system's console variables.
void TPart_Init();

// Frees every particle, for a new map.
void TPart_Clear();

// Draws the particles, after moving them unless that was done for this client time already. Mirror views call it too.
void TPart_Frame();

// Both return the number made, which is 0 while the console or a menu has the keyboard.
int TPart_Spawn(const Vec3& point, int count, float spread, float life, ParticleType type, const Vec3& color);
int TPart_SpawnByType(const Vec3& point, int count, float spread, float life, ParticleType type);

// Strews particles beyond `first`, on the line that comes from `second` and for the same length.
void TPart_LineTrail(const Vec3& first, const Vec3& second, ParticleType type, float life, float size,
                     const Vec3& color);

// Makes nothing when the points coincide or are more than 120 units apart.
void TPart_BeamSegment(const Vec3& start, const Vec3& end, float life, float width, const Vec3& color);

void TPart_TrailEffect(const Vec3& start, const Vec3& end, TrailEffect effect);

void TPart_Explosion(const Vec3& point);
void TPart_BigExplosion(const Vec3& point);
void TPart_BlueSparkBurst(const Vec3& point);
void TPart_BlueSparks(const Vec3& point);
void TPart_PaleBlueSparks(const Vec3& point);
void TPart_WhiteSparkFlash(const Vec3& point);
void TPart_WhiteBlobs(const Vec3& point);
void TPart_SmokePuff(const Vec3& point);
void TPart_WhiteDrops(const Vec3& point);
