// Sound on the simulated output, whose clock is the test's own. It runs at 22,050 Hz.
#pragma once

#include <cstdlib>

#include "core/host_state.h"
#include "kit/wav.h"
#include "scene/client_state.h"
#include "sound/channels.h"
#include "sound/mixer.h"
#include "sound/output.h"
#include "sound/sfx.h"
#include "sound/sound.h"
#include "sound/variables.h"
#include "tests/support/core_test.h"

class SoundTest : public CoreTest {
protected:
    static constexpr int kPlayer = 1;

    explicit SoundTest(std::vector<std::string> arguments = {"-simsound"}) : CoreTest(std::move(arguments)) {
        setenv("SDL_AUDIODRIVER", "dummy", true);
        cl.viewentity = kPlayer;
    }

    void SetUp() override {
        S_Init(kTestHeapSize);
        Run("volume 1");
    }

    void TearDown() override { S_Shutdown(); }

    // The values are on the scale of the file's samples, with silence at 0.
    static kit::Sound Samples(const std::vector<int>& values, int bits = 16, std::optional<int> loop_start = {}) {
        kit::Sound sound{.bits = bits, .loop_start = loop_start};
        for (const int value : values) sound.samples.push_back(static_cast<float>(value) / (bits == 8 ? 127 : 32767));
        return sound;
    }

    sfx_t* Add(ByteSpan file) {
        const std::string name = "made" + std::to_string(++added_) + ".wav";
        Put("sound/" + name, file);
        return S_PrecacheSound(name);
    }
    sfx_t* Add(const kit::Sound& sound) { return Add(kit::WavFile(sound)); }

    // The listener is at the origin and has the x axis on the right.
    static void Update() { S_Update({}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}); }

    static std::vector<channel_t*> Playing(const sfx_t* sound) {
        std::vector<channel_t*> found;
        for (channel_t& channel : S_Channels()) {
            if (channel.sound == sound) found.push_back(&channel);
        }
        return found;
    }

private:
    int added_ = 0;
};
