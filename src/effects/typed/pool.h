// The record and the pool of typed particles.
#pragma once

#include <cstdint>
#include <optional>

#include "core/vec3.h"
#include "effects/collision.h"
#include "effects/pool.h"

// Each has its own physics and its own look.
enum class TypedBody : std::uint8_t { Spark, Smoke, Debris, Blob, Drop, Beam };

struct typedparticle_t {
    TypedBody body = TypedBody::Spark;
    bool falls = true;     // Only sparks and beam segments can be weightless.
    bool stopped = false;  // A blob that has come to rest.
    Vec3 color;
    float alpha = 1;
    float size = 0;  // The radius of a disc, or the width of a beam segment.
    Vec3 org;
    Vec3 endorg;  // The far end of a beam segment.
    Vec3 vel;
    float birth = 0;  // Client times.
    float die = 0;
};

using typedparticlepool_t = ParticlePool<typedparticle_t>;

extern typedparticlepool_t typed_pool;

// What a particle hit on its way. While "gl_particledumb" is set the world is not asked: the particle then touches a
// wall without a direction wherever it is, but at the world's origin.
std::optional<ParticleImpact> TPart_Trace(const Vec3& from, const Vec3& to);

void TPart_Update();
void TPart_Draw();
