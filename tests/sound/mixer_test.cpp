// The mixer against samples worked out by hand, and the clock that drives it.
#include "tests/sound/sound_test.h"

namespace {

using testing::Each;
using testing::ElementsAre;

// Plays short sounds at set volumes, mixes a few frames and compares the ring buffer with values
// worked out by hand. Start() sets the volumes itself after starting the sound, so distance plays
// no part until the next Update(). Mix() paints on from the current painted time, so successive
// calls in a test continue the same sounds. The clock tests set `realtime` and watch how far the
// painted time gets.
class Mixer : public SoundTest {
protected:
    channel_t& Start(const kit::Sound& sound, int left, int right) {
        sfx_t* const record = Add(sound);
        // kAutoChannel lets a second sound play beside the first instead of replacing it.
        S_StartSound(kPlayer, kAutoChannel, record, {}, 1, 1);
        channel_t& channel = *Playing(record).at(0);
        channel.left_volume = left;
        channel.right_volume = right;
        return channel;
    }

    // Left and right in turn.
    static std::vector<int> Mix(int frames) {
        // Painting moves the painted time on, so the start has to be kept first.
        const int start = S_PaintedTime();
        S_PaintMix(start + frames);
        std::vector<int> values;
        for (int time = start; time < start + frames; ++time) {
            values.push_back(dma.buffer[time % kRingFrames].left);
            values.push_back(dma.buffer[time % kRingFrames].right);
        }
        return values;
    }
};

TEST_F(Mixer, SixteenBitSamplesScaleByTheWholeVolumeAndRoundDown) {
    const channel_t& channel = Start(Samples({1000, -1000}), 100, 300);
    // 256 is full volume: 1000 * 100 / 256 is 390.6 and gives 390, while -390.6 gives -391.
    EXPECT_THAT(Mix(3), ElementsAre(390, 1171, -391, -1172, 0, 0));
    EXPECT_EQ(channel.sound, nullptr);
}

TEST_F(Mixer, EightBitSamplesHaveCoarseVolumesThatStopAtFull) {
    Start(Samples({100, -3}, 8), 23, 300);
    // Volumes drop to a multiple of 8, so 23 counts as 16, and they stop at 248.
    EXPECT_THAT(Mix(2), ElementsAre(100 * 16, 100 * 248, -3 * 16, -3 * 248));
}

TEST_F(Mixer, ChannelsAddUpBeforeTheVolumeAndTheSumIsClamped) {
    Start(Samples({30000, -30000, 30000, 9, 9}), 256, 0);
    Start(Samples({20000, -20000, 20000, 9, 9}), 256, 128);
    EXPECT_THAT(Mix(2), ElementsAre(32767, 10000, -32768, -10000));
    Run("volume 0.5");
    // The sum of 50000 is halved before it is clamped. Clamping first would give 16383.
    EXPECT_THAT(Mix(1), ElementsAre(25000, 5000));
    Run("volume -1");
    // The samples left are 9, not 0, so the silence comes from the volume.
    EXPECT_THAT(Mix(2), Each(0));
}

TEST_F(Mixer, EveryChannelAtAnAbsurdVolumeOnlyClips) {
    Run("volume 1000000000");
    sfx_t* const sound = Add(Samples({32767}, 16, 0));
    for (int entity = 2; entity < 130; ++entity) S_StartSound(entity, 1, sound, {}, 1e30f, -1e30f);
    while (S_Channels().size() < MAX_CHANNELS) S_StaticSound(sound, {}, 1e30f, 0);
    EXPECT_THAT(Mix(8), Each(32767));
    // The update works the volumes out anew, and these have to clip just as well.
    Update();
    EXPECT_THAT(Mix(8), Each(32767));
}

TEST_F(Mixer, ALoopRunsOnAcrossSlicesAndRoundTheRing) {
    // 5000 frames from here cross the end of the ring.
    S_SetPaintedTime(kRingFrames - 3000);
    Start(Samples({9, 1, 2, 3}, 16, 1), 256, 0);
    const std::vector<int> mixed = Mix(5000);
    EXPECT_EQ(mixed[0], 9);
    for (int frame = 1; frame < 5000; ++frame) ASSERT_EQ(mixed[2 * frame], 1 + (frame - 1) % 3) << frame;
}

TEST_F(Mixer, DroppedDataIsLoadedAgainAndMayBeShorter) {
    const channel_t& channel = Start(Samples({1, 2, 3, 4, 5, 6}), 256, 0);
    Mix(2);
    Cache_Flush();
    Put("sound/made1.wav", kit::WavFile(Samples({10, 20, 30})));
    // Two frames are played already, so the shorter file goes on with its third sample and then
    // ends.
    EXPECT_THAT(Mix(3), ElementsAre(30, 0, 0, 0, 0, 0));
    EXPECT_EQ(channel.sound, nullptr);
}

TEST_F(Mixer, TheMixKeepsItsLeadButNeverMoreThanTheRing) {
    Update();
    EXPECT_EQ(S_PaintedTime(), 2205);
    realtime = 0.5;
    Run("snd_noextraupdate 1");
    S_ExtraUpdate();
    EXPECT_EQ(S_PaintedTime(), 2205);
    Run("snd_noextraupdate 0");
    S_ExtraUpdate();
    EXPECT_EQ(S_PaintedTime(), 11025 + 2205);

    realtime = 1;  // Past the ring's end.
    Run("_snd_mixahead 1000000000");
    Update();
    // The huge lead is cut to one ring, as more would overwrite frames that have not been played.
    EXPECT_EQ(S_PaintedTime(), 22050 + kRingFrames);
}

TEST_F(Mixer, TheClockStartsOverLongBeforeItCouldOverflow) {
    sfx_t* const sound = Add(Samples({1}, 16, 0));
    S_StaticSound(sound, {}, 255, 64);
    S_SetPaintedTime((1 << 30) + 1);
    for (const double time : {0.5, 1.0}) {
        EXPECT_EQ(Playing(sound).size(), 1);
        realtime = time;
        Update();
    }
    // The sounds are stopped with the restart, because their end times were counted on the old
    // clock.
    EXPECT_EQ(S_PaintedTime(), kRingFrames);
    EXPECT_TRUE(Playing(sound).empty());
}

}  // namespace
