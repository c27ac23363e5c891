// Sound effects, as the rest of the engine uses them. While sound is not running every call is harmless, and so is a
// null sound.
#pragma once

#include <string_view>

#include "core/math.h"

struct sfx_t;

// Entity channels. On any other, a new sound replaces the one that its entity has there.
inline constexpr int kAutoChannel = 0;  // Replaces nothing.
inline constexpr int kAnyChannel = -1;  // Replaces a sound of the entity on whichever channel.

// The entity number of sounds that belong to no entity.
inline constexpr int kNoSoundEntity = -1;

// With a small heap, sounds are kept as 8-bit samples.
void S_Init(int64_t heap_size);
void S_Shutdown();

// Null while sound is not running or "nosound" is set. A sound whose file is missing has a record all the same.
sfx_t* S_PrecacheSound(std::string_view name);

// Keeps a sound that is about to be precached from being dropped from the cache meanwhile.
void S_TouchSound(std::string_view name);

// The volume runs from 0 to 1. At attenuation 1 a sound carries 1500 units; at 0 it is heard everywhere.
void S_StartSound(int entity, int entity_channel, sfx_t* sound, Vec3 origin, float volume, float attenuation);
void S_StopSound(int entity, int entity_channel);

// A loop that stays until all sounds are stopped, in the units of the server's message: the volume runs to 255, and
// the attenuation counts sixty-fourths.
void S_StaticSound(sfx_t* sound, Vec3 origin, float volume, float attenuation);

// For the local player alone, at full volume in both ears.
void S_LocalSound(std::string_view name);

// With `clear`, what was already mixed is silenced too.
void S_StopAllSounds(bool clear);
void S_ClearBuffer();

// Once a frame: places the listener and mixes ahead.
void S_Update(Vec3 origin, Vec3 forward, Vec3 right, Vec3 up);

// Only mixes, so that long work does not leave the device dry.
void S_ExtraUpdate();

// For the window's deactivation and activation. The calls nest.
void S_BlockSound();
void S_UnblockSound();
