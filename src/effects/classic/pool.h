// The pool of classic particles, and what they need to know of the world.
#pragma once

#include "effects/particle.h"
#include "effects/pool.h"
#include "scene/client_state.h"

using particlepool_t = ParticlePool<particle_t>;

extern particlepool_t particle_pool;

// False on a dedicated server and while a map loads.
inline bool Part_Ready() { return particle_pool.capacity() != 0 && cl.worldmodel != nullptr; }

inline bool Part_HasRoom() { return !particle_pool.full() && cl.worldmodel != nullptr; }

// Puts a particle into the world. Null when there is no room.
inline particle_t* Part_Emit(const particle_t& particle) {
    return Part_HasRoom() ? particle_pool.Add(particle) : nullptr;
}

// Of the client's world; solid while there is none.
Contents Part_ContentsAt(const Vec3& point);

// The client time `seconds` from now, as particles store it.
inline float After(float seconds) { return static_cast<float>(cl.time + seconds); }
inline float Now() { return After(0); }
