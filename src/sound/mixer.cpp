// Sums the channels slice by slice, in integers, and writes each slice to the ring at the effects volume.
#include "sound/mixer.h"

#include <algorithm>

#include "sound/channels.h"
#include "sound/output.h"
#include "sound/sfx.h"
#include "sound/variables.h"

namespace {

constexpr int kSliceFrames = 2048;

struct {
    int painted_time = 0;

    // The slice that starts at the painted time, on the 16-bit scale. An array for each ear lets the loops vectorise.
    std::array<int, kSliceFrames> left{};
    std::array<int, kSliceFrames> right{};
} mixer;

// The gains are 16-bit numbers because processors multiply twice as many of those at once.
template <int kShift, typename Sample>
void Paint(std::span<Sample> samples, int16_t left_gain, int16_t right_gain, int offset) {
    int* const left = &mixer.left[offset];
    int* const right = &mixer.right[offset];
    for (size_t i = 0; i < samples.size(); ++i) {
        const int16_t sample = int16_t{samples[i]};
        left[i] += sample * left_gain >> kShift;
        right[i] += sample * right_gain >> kShift;
    }
}

// 8-bit sounds have 32 steps of volume, and none above full.
void S_PaintFrom8(const channel_t& channel, std::span<int8_t> samples, int offset) {
    const auto gain = [](int volume) { return static_cast<int16_t>(std::min(volume, kFullVolume) & ~7); };
    Paint<0>(samples, gain(channel.left_volume), gain(channel.right_volume), offset);
}

void S_PaintFrom16(const channel_t& channel, std::span<int16_t> samples, int offset) {
    Paint<8>(samples, static_cast<int16_t>(channel.left_volume), static_cast<int16_t>(channel.right_volume), offset);
}

void PaintRun(channel_t& channel, sfxcache_t& data, int offset, int count) {
    if (data.width == 1) {
        S_PaintFrom8(channel, data.samples<int8_t>().subspan(channel.position, count), offset);
    } else {
        S_PaintFrom16(channel, data.samples<int16_t>().subspan(channel.position, count), offset);
    }
    channel.position += count;
}

void PaintChannel(channel_t& channel, sfxcache_t& data, int slice_end) {
    // The data may have been dropped and loaded again from a shorter file.
    channel.end_time = std::min(channel.end_time, mixer.painted_time + data.length - channel.position);

    for (int time = mixer.painted_time; time < slice_end;) {
        if (const int count = std::min(channel.end_time, slice_end) - time; count > 0) {
            PaintRun(channel, data, time - mixer.painted_time, count);
            time += count;
        }
        if (time < channel.end_time) return;
        if (!data.loops()) {
            channel.sound = nullptr;
            return;
        }
        channel.position = data.loop_start;
        channel.end_time = time + data.length - data.loop_start;
    }
}

void S_TransferStereo16(int slice_end) {
    const int64_t scale = std::max(0, ToInt(snd_volume.value * 256));
    const auto scaled = [scale](int sum) {
        return static_cast<int16_t>(std::clamp<int64_t>(sum * scale >> 8, INT16_MIN, INT16_MAX));
    };
    const platform::AudioLock lock;
    for (int time = mixer.painted_time, i = 0; time < slice_end; ++time, ++i) {
        dma.buffer[time & (kRingFrames - 1)] = {scaled(mixer.left[i]), scaled(mixer.right[i])};
    }
}

}  // namespace

int S_PaintedTime() { return mixer.painted_time; }
void S_SetPaintedTime(int time) { mixer.painted_time = time; }

void S_PaintMix(int end_time) {
    while (mixer.painted_time < end_time) {
        const int frames = std::min(end_time - mixer.painted_time, kSliceFrames);
        const int slice_end = mixer.painted_time + frames;
        std::fill_n(mixer.left.begin(), frames, 0);
        std::fill_n(mixer.right.begin(), frames, 0);

        for (channel_t& channel : S_Channels()) {
            if (!channel.audible()) continue;
            if (sfxcache_t* const data = S_LoadSound(channel.sound)) PaintChannel(channel, *data, slice_end);
        }
        S_TransferStereo16(slice_end);
        mixer.painted_time = slice_end;
    }
}
