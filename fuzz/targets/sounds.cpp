// WAV files: loaded, brought to the output's rate, and mixed as a passing sound and as a lasting one.
#include "fuzz/engine.h"
#include "fuzz/sandbox.h"
#include "fuzz/target.h"
#include "kit/wav.h"
#include "sound/mixer.h"
#include "sound/sfx.h"
#include "sound/sound.h"
#include "sound/variables.h"

namespace {

constexpr char kName[] = "fuzzed.wav";
constexpr int kMixedFrames = 512;

// A file may claim a rate so low that its few samples would fill the heap. A small one keeps that quick.
void Start() {
    constexpr int64_t kRoom = 256 * 1024;
    StartCore({"-simsound"});
    S_Init(kFuzzHeapSize);
    Hunk_AllocName(Hunk_Available() - kRoom, "filler");
}

bool LoadAndMix() {
    sfx_t* const sound = S_PrecacheSound(kName);
    if (!S_LoadSound(sound)) return false;
    S_StartSound(kNoSoundEntity, kAutoChannel, sound, {}, 1, 1);
    S_StaticSound(sound, {100, 0, 0}, 255, 64);
    S_Update({}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    S_PaintMix(S_PaintedTime() + kMixedFrames);
    return true;
}

bool Run(ByteSpan input) {
    PutFile(std::string("sound/") + kName, input);
    S_StopAllSounds(false);
    S_SetPaintedTime(0);
    Cache_Flush();
    Cvar_SetValue(loadas8bit, input.size() % 3 == 0);
    bool taken = false;
    Survives([&] { taken = LoadAndMix(); }, kName);
    return taken;
}

FuzzSeeds Seeds() {
    const std::vector<float> samples = kit::Tone(2000, 0.002f).samples;
    return {{"plain", kit::WavFile({.samples = samples})},
            {"narrow_loop", kit::WavFile({.samples = samples, .rate = 11025, .bits = 8, .loop_start = 3})},
            {"marked_loop", kit::WavFile({.samples = samples, .rate = 44100, .loop_start = 5, .loop_length = 20})}};
}

const AddFuzzTarget kTarget({.name = "sounds", .max_length = 1024, .start = Start, .seeds = Seeds, .run = Run});

}  // namespace
