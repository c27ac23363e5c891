// The table of named sounds, and their samples in the cache.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/memory.h"

inline constexpr size_t kMaxSoundName = 254;
inline constexpr int kNoLoop = -1;

// One for each name ever asked for. Records stay where they are until the program ends.
struct sfx_t {
    std::array<char, kMaxSoundName + 1> name{};  // Zero-terminated; the file is "sound/" and this.
    cachehandle_t cache;
    // Why the last load failed has been said, on the console and on the developer's, so that asking every frame does
    // not repeat it.
    bool refusal_said = false;
    bool refusal_shown_to_developer = false;
};

// The head of a cache block. Signed mono samples at the output's rate follow it.
struct sfxcache_t {
    int length = 0;            // In samples.
    int loop_start = kNoLoop;  // Otherwise below the length.
    int rate = 0;
    int width = 0;  // Bytes a sample, 1 or 2.

    bool loops() const { return loop_start != kNoLoop; }

    // `Sample` is int8_t or int16_t, as the width says.
    template <typename Sample>
    std::span<Sample> samples() {
        return {reinterpret_cast<Sample*>(this + 1), static_cast<size_t>(length)};
    }
};

void S_InitSoundTable();

// Finds or adds. A name that is too long and a full table are host errors, since names come from the server.
sfx_t& S_FindName(std::string_view name);

// In the order of first use.
std::span<sfx_t> S_KnownSounds();

// Loads the samples unless the cache has them; null when that fails, said once until a load succeeds. The next
// allocation may move or drop them.
sfxcache_t* S_LoadSound(sfx_t* sound);
