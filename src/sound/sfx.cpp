// The sound table, and the loading of a sound into the cache at the output's rate.
#include "sound/sfx.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/console.h"
#include "core/error.h"
#include "core/files.h"
#include "core/host_state.h"
#include "sound/output.h"
#include "sound/variables.h"
#include "sound/wav.h"

namespace {

constexpr int kMaxKnownSounds = 4096;
constexpr int kLongestSound = 1 << 29;  // Samples. Added to the sound clock, this still fits an int.
constexpr int64_t kCacheOverhead = 1024;

struct {
    std::span<sfx_t> records;
    std::unordered_map<std::string_view, sfx_t*> by_name;  // The keys point into the records.
    size_t lasting = 0;  // The first records are the engine's own, which it keeps pointers to.
} table;

// Makes room for the next game and the menus, after a game that has filled the table.
void ForgetGameSounds() {
    for (sfx_t& sound : table.records.subspan(table.lasting)) {
        if (sound.cache.data) Cache_Free(sound.cache);
        table.by_name.erase(sound.name.data());
        sound.name = {};
    }
}

// On the 16-bit scale.
int SourceSample(const wavheader_t& wav, int64_t index) {
    if (wav.width == 1) return (wav.data[index] - 128) * 256;
    return static_cast<int16_t>(wav.data[2 * index] | wav.data[2 * index + 1] << 8);
}

// Takes the nearest earlier sample, stepping through the source in 256ths.
template <typename Sample>
void S_ResampleToOutput(const wavheader_t& wav, float stepscale, std::span<Sample> out) {
    constexpr int kDroppedBits = 16 - 8 * sizeof(Sample);
    const int64_t step = ToInt(stepscale * 256);
    const int64_t last = wav.samples() - 1;
    int64_t position = 0;
    for (Sample& sample : out) {
        sample = static_cast<Sample>(SourceSample(wav, std::min(position >> 8, last)) >> kDroppedBits);
        position += step;
    }
}

sfxcache_t* Store(sfx_t& sound, const wavheader_t& wav, bool quiet) {
    const float stepscale = static_cast<float>(wav.rate) / static_cast<float>(dma.speed);
    const auto at_output_rate = [&](int64_t count) { return ToInt(static_cast<float>(count) / stepscale); };

    sfxcache_t head{
        .length = at_output_rate(wav.samples()), .rate = dma.speed, .width = loadas8bit.on() ? 1 : wav.width};
    if (wav.loop_start && *wav.loop_start >= 0 && at_output_rate(*wav.loop_start) < head.length) {
        head.loop_start = at_output_rate(*wav.loop_start);
    }

    const int64_t size = int64_t{head.length} * head.width + int64_t{sizeof head};
    if (head.length > kLongestSound || size + kCacheOverhead > Hunk_Available()) {
        if (!quiet) Con_Printf("Sound %s is too long\n", sound.name.data());
        return nullptr;
    }
    sfxcache_t* const data = new (Cache_Alloc(sound.cache, size, sound.name.data())) sfxcache_t(head);
    if (head.width == 1) {
        S_ResampleToOutput(wav, stepscale, data->samples<int8_t>());
    } else {
        S_ResampleToOutput(wav, stepscale, data->samples<int16_t>());
    }
    return data;
}

}  // namespace

void S_InitSoundTable() { table = {.records = Hunk_AllocArray<sfx_t>(kMaxKnownSounds, "sfx_t")}; }

sfx_t& S_FindName(std::string_view name) {
    if (name.size() > kMaxSoundName) Host_Error("Sound name too long: %s", std::string(name).c_str());
    if (const auto known = table.by_name.find(name); known != table.by_name.end()) return *known->second;
    if (table.by_name.size() == table.records.size()) {
        ForgetGameSounds();
        Host_Error("S_FindName: out of sfx_t");
    }

    sfx_t& sound = table.records[table.by_name.size()];
    name.copy(sound.name.data(), name.size());
    table.by_name.emplace(std::string_view(sound.name.data(), name.size()), &sound);
    if (!host_initialized) table.lasting = table.by_name.size();
    return sound;
}

std::span<sfx_t> S_KnownSounds() { return table.records.first(table.by_name.size()); }

sfxcache_t* S_LoadSound(sfx_t* sound) {
    if (!sound) return nullptr;
    if (void* const cached = Cache_Check(sound->cache)) return static_cast<sfxcache_t*>(cached);

    // The heartbeat and the mixer ask again every frame, so a refusal is said once. The lines meant for the developer
    // count as said only once the developer has seen them.
    const bool quiet = sound->refusal_said;
    const char* const name = sound->name.data();
    const std::string path = std::string("sound/") + name;
    const std::optional<ByteSpan> file = COM_LoadFileToTempHunk(path);
    if (!file) {
        if (!quiet) Con_Printf("Couldn't load %s\n", path.c_str());
        sound->refusal_said = true;
        return nullptr;
    }
    const std::optional<wavheader_t> wav = S_ParseWavHeader(name, *file, quiet);
    if (!wav || wav->channels != 1) {
        if (!sound->refusal_shown_to_developer) {
            if (!wav) Con_DevPrintf("Couldn't load %s\n", path.c_str());
            if (wav) Con_DevPrintf("%s is a stereo sample\n", name);
        }
        sound->refusal_said = true;
        if (developer.on()) sound->refusal_shown_to_developer = true;
        return nullptr;
    }
    sfxcache_t* const data = Store(*sound, *wav, quiet);
    sound->refusal_said = sound->refusal_shown_to_developer = !data;
    return data;
}
