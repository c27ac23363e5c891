// How particles of both systems meet the world.
#pragma once

#include <optional>

#include "core/vec3.h"

struct ParticleImpact {
    Vec3 point;   // Just short of the wall.
    Vec3 normal;  // Facing the side that the particle came from.

    // A `bounce` of 1 slides along the wall, and 2 rebounds at full speed.
    Vec3 Deflect(const Vec3& velocity, float bounce) const {
        return velocity - normal * (bounce * Dot(normal, velocity));
    }
};

// The first wall of the client's world on a line. Brush entities and terrain do not count.
std::optional<ParticleImpact> Part_TraceWorld(const Vec3& from, const Vec3& to);
