// Starting without a device, losing it, and blocking the queue.
#include <SDL.h>

#include "core/args.h"
#include "core/cmd.h"
#include "tests/sound/sound_test.h"

namespace {

using testing::HasSubstr;

// Starts the sound system with different arguments, takes its devices away, and checks what is
// printed and whether the rest of the interface stays quiet. SetUp() is empty because each test
// has to choose arguments and environment before Start() calls S_Init(). ExpectHarmlessSilence()
// is the common end of the tests in which no output is left.
class Output : public SoundTest {
protected:
    void SetUp() override {}

    std::string Start(std::vector<std::string> arguments, int64_t heap_size = kTestHeapSize) {
        COM_InitArgv(std::move(arguments));
        S_Init(heap_size);
        return Printed();
    }

    static void Unplug() {
        // The test has no handle on the engine's device, so it closes the low ids that SDL gives
        // out first. Ids that are not open are ignored.
        for (SDL_AudioDeviceID id = 1; id < 4; ++id) SDL_CloseAudioDevice(id);
    }
    // No driver has this name, so opening a device fails from now on. One already open has to be
    // closed by Unplug().
    static void RemoveAllDevices() { setenv("SDL_AUDIODRIVER", "none", true); }

    static void ExpectHarmlessSilence() {
        EXPECT_FALSE(SNDDMA_IsRunning());
        EXPECT_EQ(S_PrecacheSound("a.wav"), nullptr);
        S_TouchSound("a.wav");
        S_LocalSound("a.wav");
        S_StaticSound(nullptr, {}, 255, 64);
        S_StopSound(1, 1);
        S_StopAllSounds(true);
        Update();
    }
};

TEST_F(Output, NoSoundLeavesOutTheCommandsAndVariables) {
    Start({"-nosound"});
    EXPECT_FALSE(Cmd_Exists("play"));
    EXPECT_EQ(Cvar_FindVar("volume"), nullptr);
    ExpectHarmlessSilence();
}

TEST_F(Output, WithoutADeviceBothOutputsAreTriedAndTheGameIsSilent) {
    RemoveAllDevices();
    EXPECT_THAT(Start({}), HasSubstr("DirectSound failed to init\nwaveOutOpen failed\nWave sound failed to init\n"));
    // The commands exist here, unlike with -nosound, but only soundinfo has anything to say.
    EXPECT_EQ(Run("play a; playmod b; setmodvolume 1; stopmod; soundinfo"), "sound system not started\n");
    ExpectHarmlessSilence();
}

TEST_F(Output, ARateThatNoDeviceHasIsRefused) {
    EXPECT_THAT(Start({"-wavonly", "-sndspeed", "0"}), HasSubstr("waveOutOpen failed"));
    ExpectHarmlessSilence();
}

TEST_F(Output, TheRingMovesToAnotherDeviceOrFallsSilent) {
    EXPECT_THAT(Start({"-sndspeed", "22050"}), HasSubstr("DirectSound initialized\nSound sampling rate: 11025\n"));
    Unplug();
    Update();
    EXPECT_THAT(Printed(), HasSubstr("Lock Sound Buffer Failed"));
    // A device can still be opened, so the ring carries on there.
    EXPECT_TRUE(SNDDMA_IsRunning() && platform::AudioDeviceWorks());

    RemoveAllDevices();
    Unplug();
    Update();
    EXPECT_THAT(Printed(), testing::EndsWith("DirectSound failed to init\n"));
    ExpectHarmlessSilence();
}

TEST_F(Output, TheQueueWaitsForAsManyActivationsAsDeactivationsAndEndsWithItsDevice) {
    // -sndspeed has no value after it, which leaves the rate at 11025.
    EXPECT_THAT(Start({"-wavonly", "-sndspeed"}), HasSubstr("Sound sampling rate: 11025\n"));
    S_BlockSound();
    S_BlockSound();
    S_UnblockSound();
    Update();
    // One of the two blocks is still in force, so nothing is mixed.
    EXPECT_EQ(S_PaintedTime(), 0);
    S_UnblockSound();
    Update();
    EXPECT_EQ(S_PaintedTime(), 1102);
    // Of the 1102 frames mixed, the last 78 do not fill a block and wait.
    EXPECT_EQ(SNDDMA_GetPosition(), 1024) << "only blocks that are mixed go out";

    Unplug();
    Update();
    EXPECT_EQ(Printed(), "Failed to write block to device\n");
    // Unlike the ring, the queue does not move to another device.
    ExpectHarmlessSilence();
}

TEST_F(Output, ASmallHeapKeepsSoundsAsEightBit) {
    // One byte less than 8 MiB.
    EXPECT_THAT(Start({"-simsound"}, 8388607), HasSubstr("loading all sounds as 8bit\n"));
    EXPECT_EQ(S_LoadSound(Add(Samples({1})))->width, 1);
}

}  // namespace
