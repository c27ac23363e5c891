// The smallest particle recipes: single sparks, drops and bubbles, the children that other particles shed, and lines.
#pragma once

#include "core/vec3.h"

// Children of other particles.
void Part_FireChild(const Vec3& point, int alpha);
void Part_SmokeChild(const Vec3& point);
void Part_EmberChild(const Vec3& point, int alpha);
void Part_AlienBloodDrop(const Vec3& point);
void Part_BoltFxDrop(const Vec3& point);

void Part_FireSpark(const Vec3& point, int speed, int size);
void Part_AlienBlood(const Vec3& point);
void Part_BoltFx(const Vec3& point);
void Part_SparkleBurst(const Vec3& point);
void Part_CircleFlash(const Vec3& point);

// These two make nothing unless the point is in water.
void Part_Bubble(const Vec3& point);
void Part_UnderwaterBlood(const Vec3& point);

void Part_LightningSegment(const Vec3& start, const Vec3& end);
void Part_SpikeBeam(const Vec3& start, const Vec3& end);
void Part_RedLine(const Vec3& start, const Vec3& end);
// The colour runs from 0 to 255.
void Part_ColoredLine(const Vec3& start, const Vec3& end, const Vec3& color);

// An electric line: lightning segments of random lengths, end to end.
void CL_JaggedParticleLine(const Vec3& start, const Vec3& end);

// A shower of typed sparks, with a crackle.
void CL_SparkEffect(const Vec3& point);
