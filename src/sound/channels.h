// The playing sounds, and how loud each is in the listener's ears.
#pragma once

#include <array>
#include <span>

#include "core/math.h"

struct sfx_t;

inline constexpr int kAmbientChannels = 4;
inline constexpr int kDynamicChannels = 128;
inline constexpr int kFirstStaticChannel = kAmbientChannels + kDynamicChannels;
inline constexpr int MAX_CHANNELS = kFirstStaticChannel + 384;

inline constexpr int kFullVolume = 255;

// Panning, merging and "playvol" go beyond full volume. Up to this, all the channels together cannot overflow the mix.
inline constexpr int kLoudestVolume = 1 << 14;

struct channel_t {
    sfx_t* sound = nullptr;  // Null when the channel is free.
    int left_volume = 0;     // Both from 0 to kLoudestVolume.
    int right_volume = 0;
    int end_time = 0;  // On the sound clock.
    int position = 0;  // The next sample to mix.
    int entity = 0;
    int entity_channel = 0;
    Vec3 origin;
    float distance_factor = 0;  // The part of its volume that the sound loses with each unit.
    int base_volume = 0;

    bool audible() const { return sound && (left_volume != 0 || right_volume != 0); }
};

// The ambient channels, the dynamic ones, and the static ones that are in use.
std::span<channel_t> S_Channels();

void S_PrecacheAmbients();
void S_ClearChannels();

// Brings every channel's volumes up to date for a listener at this place.
void S_PlaceListener(Vec3 origin, Vec3 right);
Vec3 S_ListenerOrigin();
