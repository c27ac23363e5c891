// How much faster than it plays the mixer gets through a full house of sounds, at the simulated output's 22,050 Hz.
#include <benchmark/benchmark.h>

#include "bench/core.h"
#include "bench/figures.h"
#include "core/args.h"
#include "kit/wav.h"
#include "sound/channels.h"
#include "sound/mixer.h"
#include "sound/output.h"
#include "sound/sound.h"

namespace {

constexpr int kFramesPerSecond = 80;

void StartSound() {
    StartCore();
    if (SNDDMA_IsRunning()) return;
    COM_InitArgv({"-simsound"});
    S_Init(64 << 20);
    COM_InitArgv({});
}

// Each channel has a sound of its own, so that they do not share the processor's cache.
void FillChannels(int bits) {
    S_StopAllSounds(true);
    for (int channel = 0; channel < kDynamicChannels; ++channel) {
        const auto number = static_cast<float>(channel);
        kit::Sound tone = kit::Tone(200 + number, 1 + number / 100);
        tone.bits = bits;
        tone.loop_start = 0;
        const std::string name = "bench/" + std::to_string(bits) + "_" + std::to_string(channel) + ".wav";
        StartCore().Write("kestrune/sound/" + name, kit::WavFile(tone));
        S_StartSound(channel + 1, 1, S_PrecacheSound(name), {number, 100, 0}, 1, 1);
    }
}

// An iteration is a second of the game: every frame places the listener and mixes its share.
void Mixer(benchmark::State& state) {
    StartSound();
    S_SetPaintedTime(0);
    FillChannels(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const int start = S_PaintedTime();
        for (int frame = 1; frame <= kFramesPerSecond; ++frame) {
            S_PlaceListener({}, {1, 0, 0});
            S_PaintMix(start + dma.speed * frame / kFramesPerSecond);
        }
    }
    if (std::ranges::count_if(S_Channels(), &channel_t::audible) != kDynamicChannels) {
        state.SkipWithError("not every channel was playing");
    }
    state.counters["times"] = {1, benchmark::Counter::kIsIterationInvariantRate};
}

BENCHMARK(Mixer)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

const Figure kEightBitRow({.title = "Sound: 128 8-bit channels, over real time",
                           .benchmark = "Mixer/8",
                           .counter = "times",
                           .goal = AtLeast(200)});
const Figure kSixteenBitRow({.title = "Sound: 128 16-bit channels, over real time",
                             .benchmark = "Mixer/16",
                             .counter = "times",
                             .goal = AtLeast(200)});

}  // namespace
