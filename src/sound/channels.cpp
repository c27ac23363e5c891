// Which channel a sound gets, and its volumes: distance, direction, walls, ambients and merged static sounds.
#include "sound/channels.h"

#include <algorithm>

#include "core/console.h"
#include "core/host_state.h"
#include "core/random.h"
#include "model/brush.h"
#include "scene/client_state.h"
#include "scene/trace.h"
#include "sound/mixer.h"
#include "sound/output.h"
#include "sound/sfx.h"
#include "sound/sound.h"
#include "sound/variables.h"

namespace {

// Assigns sounds to a fixed array of mixing channels and works out their left and right volumes.
// Ambient channels come first, dynamic ones follow, and static ones run from kFirstStaticChannel
// up to total_channels. S_StartSound and S_StaticSound fill channels, and S_PlaceListener then
// recomputes the volumes of them all from the listener's position. It has to set every volume anew
// before merging static sounds, because merging overwrites the volumes.
constexpr float kAudibleDistance = 1500;  // At attenuation 1.
// Static sounds give attenuation in finer units: 64 here fades like 1 in S_StartSound.
constexpr float kStaticAttenuationScale = 64;
constexpr float kFaintestAmbient = 8;
constexpr double kLongestStagger = 0.1;  // Seconds.

// One index selects the channel, the ambient sound and the leaf's level in S_UpdateAmbientLevels.
static_assert(kAmbientChannels == kNumAmbientSounds);

CvarHandle sound_block("sound_block");

struct Ambient {
    sfx_t* sound = nullptr;
    float volume = 0;  // Kept with its fraction, since a short frame fades it by less than 1.
};

struct {
    std::array<channel_t, MAX_CHANNELS> channels;
    int total_channels = kFirstStaticChannel;
    std::array<Ambient, kAmbientChannels> ambients;
    Vec3 listener_origin;
    Vec3 listener_right;
} state;

std::span<channel_t> DynamicChannels() { return std::span(state.channels).subspan(kAmbientChannels, kDynamicChannels); }
std::span<channel_t> StaticChannels() { return S_Channels().subspan(kFirstStaticChannel); }

// The upper bound matters because panning can nearly double one side and merging adds volumes up.
int ToVolume(double level) { return std::clamp(ToInt(level), 0, kLoudestVolume); }

// The channel that the sound replaces, or else the one with the least left to play. Null when all are the player's.
channel_t* S_ChooseChannel(int entity, int entity_channel) {
    channel_t* soonest = nullptr;
    for (channel_t& channel : DynamicChannels()) {
        const bool same_channel = channel.entity_channel == entity_channel || entity_channel == kAnyChannel;
        // An exact match wins at once, wherever it stands. kAutoChannel skips this test, so such a
        // sound never cuts off an earlier one by matching it.
        if (entity_channel != kAutoChannel && channel.entity == entity && same_channel) return &channel;
        // Sounds of the view entity are not given up for those of other entities.
        if (channel.sound && channel.entity == cl.viewentity && entity != cl.viewentity) continue;
        // Stopped and cleared channels have an end time of 0, so they are taken before any that
        // still has something to play.
        if (!soonest || channel.end_time < soonest->end_time) soonest = &channel;
    }
    return soonest;
}

void S_SpatializeChannel(channel_t& channel) {
    if (channel.entity == cl.viewentity) {
        // The player's own sounds are heard at full base volume on both sides, wherever they
        // started.
        channel.left_volume = channel.right_volume = channel.base_volume;
        return;
    }
    Vec3 direction = channel.origin - state.listener_origin;
    // VectorNormalize returns the length and leaves a unit vector for the panning below. The loss
    // is the share of volume taken by distance: 750 units at attenuation 1 give 0.5, and 1500 give
    // silence.
    float loss = VectorNormalize(direction) * channel.distance_factor;

    // The trace is the costly part, and cannot matter to a sound that is out of earshot already.
    const bool worth_tracing = sound_block.on() && loss != 0 && loss < 1;
    // A wall counts as twice the distance: a loss of 0.2 becomes 0.4, and one of 0.5 or more
    // silences the sound.
    if (worth_tracing && Chase_TraceLine(channel.origin, state.listener_origin).hit()) loss *= 2;

    const float level = static_cast<float>(channel.base_volume) * std::max(0.0f, 1 - loss);
    // Runs from -1 at the far left to 1 at the far right. A level of 100 with a pan of 0.5 gives
    // 50 on the left and 150 on the right.
    const float pan = Dot(state.listener_right, direction);
    channel.left_volume = ToVolume(level * (1 - pan));
    channel.right_volume = ToVolume(level * (1 + pan));
}

// Copies of a sound that start together would only add up to a louder one.
void Stagger(channel_t& started, int length) {
    const auto is_twin = [&](const channel_t& other) {
        return &other != &started && other.sound == started.sound && other.position == 0;
    };
    // An empty sound would make the cap below -1.
    if (length == 0 || std::ranges::none_of(DynamicChannels(), is_twin)) return;
    // Skips up to a tenth of a second into the sound. At a speed of 44100 the offset is below 4410
    // samples, and it stays inside a shorter sound.
    started.position = std::min(Random() % ToInt(kLongestStagger * dma.speed), length - 1);
    // Starting further in means ending sooner, so both fields must move together.
    started.end_time -= started.position;
}

void FadeAmbient(Ambient& ambient, uint8_t leaf_level) {
    float target = std::min<float>(ambient_level.value * static_cast<float>(leaf_level), kLoudestVolume);
    // Written as a negation so that a NaN, which fails every comparison, also ends up as 0.
    if (!(target >= kFaintestAmbient)) target = 0;
    // A negative step would put the lower bound of the clamp above the upper one, which std::clamp
    // does not allow.
    const float step = std::max(0.0f, ambient_fade.value * static_cast<float>(host_frametime));
    // Moves towards the target by at most one step: from 50 to a target of 100 with a step of 2
    // gives 52.
    ambient.volume = std::clamp(target, ambient.volume - step, ambient.volume + step);
}

void S_UpdateAmbientLevels() {
    if (!cl.worldmodel) return;
    const bspleaf_t* const leaf = Mod_PointInLeaf(state.listener_origin, cl.worldmodel);
    for (int i = 0; i < kAmbientChannels; ++i) {
        channel_t& channel = state.channels[i];
        Ambient& ambient = state.ambients[i];
        if (!leaf || !ambient_level.on()) {
            // Silences the channel at once but keeps the faded volume, from which the fade goes on
            // later.
            channel.sound = nullptr;
            continue;
        }
        FadeAmbient(ambient, leaf->ambient_sound_level[i]);
        channel.sound = ambient.sound;
        channel.left_volume = channel.right_volume = channel.base_volume = ToVolume(ambient.volume);
    }
}

// A hall of torches is mixed as one torch, at the volume of them all.
void MergeStaticSounds() {
    const std::span<channel_t> channels = StaticChannels();
    for (channel_t& channel : channels) {
        if (!channel.audible()) continue;
        // The search always succeeds, since the channel at least finds itself. The first copy
        // collects the sum even if it is out of earshot itself.
        channel_t& first = *std::ranges::find(channels, channel.sound, &channel_t::sound);
        if (&first == &channel) continue;
        first.left_volume = ToVolume(first.left_volume + channel.left_volume);
        first.right_volume = ToVolume(first.right_volume + channel.right_volume);
        // Only the volumes are cleared. The sound stays, so the next S_PlaceListener can work out
        // this copy afresh.
        channel.left_volume = channel.right_volume = 0;
    }
}

}  // namespace

std::span<channel_t> S_Channels() { return std::span(state.channels).first(state.total_channels); }

void S_PrecacheAmbients() {
    // The order must match the leaf's ambient_sound_level.
    state.ambients = {{{S_PrecacheSound("ambience/water1.wav")}, {S_PrecacheSound("ambience/wind2.wav")}}};
}

void S_ClearChannels() {
    state.channels = {};
    state.total_channels = kFirstStaticChannel;
    // The sounds stay loaded; only the volumes restart, so ambients fade in again.
    for (Ambient& ambient : state.ambients) ambient.volume = 0;
}

void S_PlaceListener(Vec3 origin, Vec3 right) {
    state.listener_origin = origin;
    state.listener_right = right;
    S_UpdateAmbientLevels();
    // Ambient channels are left out, as their volumes come from the leaf and not from a position.
    for (channel_t& channel : S_Channels().subspan(kAmbientChannels)) {
        if (channel.sound) S_SpatializeChannel(channel);
    }
    MergeStaticSounds();
}

Vec3 S_ListenerOrigin() { return state.listener_origin; }

void S_StartSound(int entity, int entity_channel, sfx_t* sound, Vec3 origin, float volume, float attenuation) {
    if (!SNDDMA_IsRunning() || !sound || nosound.on()) return;
    channel_t* const channel = S_ChooseChannel(entity, entity_channel);
    if (!channel) return;

    // Whatever the channel played ends here, even if the new sound turns out to be inaudible.
    *channel = {.entity = entity,
                .entity_channel = entity_channel,
                .origin = origin,
                .distance_factor = attenuation / kAudibleDistance,
                .base_volume = ToVolume(volume * kFullVolume)};
    S_SpatializeChannel(*channel);
    // The channel is left without a sound, so a sound that is inaudible at its start is not heard
    // later even if the listener comes closer.
    if (channel->left_volume == 0 && channel->right_volume == 0) return;

    const sfxcache_t* const data = S_LoadSound(sound);
    if (!data) return;
    channel->sound = sound;
    channel->end_time = S_PaintedTime() + data->length;
    Stagger(*channel, data->length);
}

void S_StopSound(int entity, int entity_channel) {
    for (channel_t& channel : DynamicChannels()) {
        // The channel number must match exactly; kAnyChannel is no wildcard here.
        if (channel.entity != entity || channel.entity_channel != entity_channel) continue;
        channel.sound = nullptr;
        channel.end_time = 0;
        return;
    }
}

void S_StaticSound(sfx_t* sound, Vec3 origin, float volume, float attenuation) {
    if (!SNDDMA_IsRunning() || !sound) return;
    if (state.total_channels == MAX_CHANNELS) return Con_Printf("total_channels == MAX_CHANNELS\n");
    channel_t& channel = state.channels[state.total_channels++];

    const sfxcache_t* const data = S_LoadSound(sound);
    if (!data) return;
    // A static sound plays on for as long as the map does, so one without a loop is refused.
    if (!data->loops()) return Con_Printf("Sound %s not looped\n", sound->name.data());
    // The volume is already on the channel's scale, whereas S_StartSound multiplies its own by
    // kFullVolume. An attenuation of 3 carries 1500 * 64 / 3 = 32000 units.
    channel = {.sound = sound,
               .end_time = S_PaintedTime() + data->length,
               .origin = origin,
               .distance_factor = attenuation / kStaticAttenuationScale / kAudibleDistance,
               .base_volume = ToVolume(volume)};
    S_SpatializeChannel(channel);
}
