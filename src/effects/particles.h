// The classic particle system as the renderer drives it: textured particles from one fixed pool.
//
// The recipes that fill the pool are in trails.h, explosions.h, weather.h and sparks.h. Every one of them does nothing
// while there is no pool or no client world, and stops quietly when the pool runs out.
#pragma once

#include <string_view>

#include "core/vec3.h"

// Particles are drawn in two passes, one on either side of the translucent water surface.
enum class ParticlePass { OpenAir, Submerged };

// Allocates the pool, sized by "-particles", and loads the particle textures and the decorations.
void Part_Init();

// Frees every particle, for a new map.
void Part_ClearAll();

// Moves, ages, collides and frees the particles. Once a frame, and not for mirror views.
void Part_Update();

void Part_Draw(ParticlePass pass);

// Shows each point of "maps/<map_name>.pts" as a still particle. A map compiler writes that file to trace a leak.
void Part_LoadPointFile(std::string_view map_name);

float Part_ManhattanDistance(const Vec3& a, const Vec3& b);

// Draws one untextured line. The colour's components run from 0 to 1.
void CL_DrawColoredLine(const Vec3& from, const Vec3& to, float red, float green, float blue);
