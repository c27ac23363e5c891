// The sounds that the engine itself plays in a game, whatever the game's rules precache.
#pragma once

#include <array>

#include "core/vec3.h"

struct sfx_t;

// All null while sound is not running.
struct BuiltinSounds {
    sfx_t* wizard_hit = nullptr;
    sfx_t* knight_hit = nullptr;
    sfx_t* tink = nullptr;
    std::array<sfx_t*, 3> ricochets{};
    sfx_t* explosion = nullptr;
    sfx_t* lightning_hit = nullptr;
    sfx_t* lightning_start = nullptr;
    sfx_t* thunder = nullptr;
    sfx_t* step = nullptr;
    sfx_t* lava_splash = nullptr;
    sfx_t* footstep = nullptr;
    sfx_t* heavy_footstep = nullptr;
    sfx_t* heartbeat = nullptr;
    std::array<sfx_t*, 4> sparks{};
};

extern BuiltinSounds cl_sfx;

void S_PrecacheBuiltinSounds();

// Plays a sound that belongs to no entity, at full volume and the normal attenuation.
void S_PlayAt(sfx_t* sound, Vec3 origin);
