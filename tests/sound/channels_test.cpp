// Which channel a sound gets, and how loud it is.
#include "kit/map.h"
#include "model/brush.h"
#include "model/model.h"
#include "tests/sound/sound_test.h"

namespace {

using testing::HasSubstr;

// Starts sounds at chosen places, entities and channels, then reads the channel table to see which
// of them got a channel and with what left and right volume. SetUp() adds three sounds, which are
// named made1.wav to made3.wav in that order: one second long, two seconds long, and a single
// looping sample. The tests tell channels apart by these records through Playing(), so a sound
// without a channel shows up as an empty list.
class Channels : public SoundTest {
protected:
    void SetUp() override {
        // The ambient test needs this sound, so it is in place before the base fixture sets up.
        Put("sound/ambience/water1.wav", kit::WavFile(Samples({1}, 16, 0)));
        SoundTest::SetUp();
        first = Add(kit::Tone(440, 1));
        second = Add(kit::Tone(440, 2));
        loop = Add(Samples({1}, 16, 0));
    }

    std::pair<int, int> VolumesAt(Vec3 origin, float attenuation = 1, int entity = 2) {
        Update();
        S_StopAllSounds(false);
        S_StartSound(entity, 1, first, origin, 1, attenuation);
        // An inaudible sound is given no channel, which counts as silence on both sides.
        if (Playing(first).empty()) return {0, 0};
        return {Playing(first)[0]->left_volume, Playing(first)[0]->right_volume};
    }

    // A hall, with a wall to the listener's north.
    void LoadHall() {
        kit::Map map;
        map.Add(kit::Room(Splat(-512), Splat(512)));
        map.Add(kit::Box({-64, 100, -64}, {64, 116, 64}));
        Put("maps/hall.bsp", kit::Compile(map).bsp);
        Mod_Init();
        cl.worldmodel = Mod_LoadWorld("maps/hall.bsp", true);
    }

    sfx_t* first = nullptr;
    sfx_t* second = nullptr;
    sfx_t* loop = nullptr;
};

TEST_F(Channels, VolumeFollowsDistanceAndDirection) {
    EXPECT_EQ(VolumesAt({}), std::pair(255, 255));
    EXPECT_EQ(VolumesAt({0, 750, 0}), std::pair(127, 127));
    // Volume falls linearly to nothing at 1500 units divided by the attenuation, and the direction
    // shifts it between the sides. Here 1 - 512/1500 is 0.659, doubled on the left: 255 * 1.317 =
    // 335, more than the 255 of a sound at the listener.
    EXPECT_EQ(VolumesAt({-512, 0, 0}), std::pair(335, 0));
    // The distance is 500, so 1 - 500 * 1.3 / 1500 = 0.567 is left. The sound lies 0.6 to the
    // right: 255 * 0.567 * 0.4 = 57 and 255 * 0.567 * 1.6 = 231.
    EXPECT_EQ(VolumesAt({300, 400, 0}, 1.3f), std::pair(57, 231));
    EXPECT_EQ(VolumesAt({0, 1500, 0}), std::pair(0, 0));
    EXPECT_EQ(VolumesAt({0, 90000, 0}, 0), std::pair(255, 255));
    EXPECT_EQ(VolumesAt({9000, 0, 0}, 1, kPlayer), std::pair(255, 255));
    EXPECT_EQ(VolumesAt(Splat(NAN)), std::pair(0, 0));
}

TEST_F(Channels, AWallDoublesTheLossWhileSoundBlockIsSet) {
    static cvar_t sound_block{"sound_block", "1"};
    Cvar_RegisterVariable(sound_block);
    LoadHall();
    EXPECT_EQ(VolumesAt({0, -375, 0}), std::pair(191, 191));
    // 375 of 1500 units lose a quarter, and the wall makes that a half: 127 instead of 191.
    EXPECT_EQ(VolumesAt({0, 375, 0}), std::pair(127, 127));
    Run("sound_block 0");
    EXPECT_EQ(VolumesAt({0, 375, 0}), std::pair(191, 191));
}

TEST_F(Channels, ASoundReplacesTheOneOnItsEntityChannel) {
    // Channel 0 does not replace even itself, while kAnyChannel replaces whatever its entity is
    // playing.
    const struct {
        int old_channel, new_entity, new_channel;
        bool replaced;
    } cases[] = {{1, 5, 1, true}, {1, 5, 2, false}, {1, 6, 1, false}, {0, 5, 0, false}, {3, 5, kAnyChannel, true}};
    for (const auto& row : cases) {
        S_StopAllSounds(false);
        S_StartSound(5, row.old_channel, first, {}, 1, 1);
        S_StartSound(row.new_entity, row.new_channel, second, {}, 1, 1);
        EXPECT_EQ(Playing(first).empty(), row.replaced) << &row - cases;
        EXPECT_EQ(Playing(second).size(), 1);
    }
}

TEST_F(Channels, ASoundEndsWhenStoppedOrReplacedByAnInaudibleOne) {
    S_StartSound(5, 1, first, {}, 1, 1);
    S_StartSound(5, 2, second, {}, 1, 1);
    S_StopSound(5, 2);
    EXPECT_EQ(Playing(first).size(), 1);
    // The negative volume makes the new sound inaudible, yet it still ends the old one on its
    // channel.
    S_StartSound(5, 1, second, {}, -1, 1);
    EXPECT_TRUE(Playing(first).empty());
    EXPECT_TRUE(Playing(second).empty());
}

TEST_F(Channels, WhenAllAreBusyTheSoonestToEndGivesWayButNeverThePlayers) {
    // Number 77 lasts one second and the others two, so it is the one to give way.
    for (int i = 0; i < kDynamicChannels; ++i) S_StartSound(5, kAutoChannel, i == 77 ? first : second, {}, 1, 1);
    S_StartSound(6, 1, loop, {}, 1, 1);
    EXPECT_TRUE(Playing(first).empty());

    S_StopAllSounds(false);
    for (int i = 0; i < kDynamicChannels; ++i) S_StartSound(kPlayer, kAutoChannel, first, {}, 1, 1);
    S_StartSound(6, 1, second, {}, 1, 1);
    EXPECT_TRUE(Playing(second).empty());
    S_LocalSound(second->name.data());
    EXPECT_EQ(Playing(second).size(), 1);
}

TEST_F(Channels, TwinsAreStaggeredWithinTheirLength) {
    for (const int length : {22050, 10}) {
        S_StopAllSounds(false);
        sfx_t* const sound = Add(Samples(std::vector(length, 1)));
        for (int i = 0; i < 50; ++i) Run(std::string("play ") + sound->name.data());
        ASSERT_EQ(Playing(sound).size(), 50);
        int latest = 0;
        for (const channel_t* channel : Playing(sound)) {
            // The skipped start has to come off the end time too, or the channel would run past
            // its data.
            EXPECT_EQ(channel->position + channel->end_time, length);
            latest = std::max(latest, channel->position);
        }
        EXPECT_GT(latest, 0);
        // 2205 frames are a tenth of a second. The ten-frame sound needs the tighter limit, as a
        // skip of its whole length would leave nothing to play.
        EXPECT_LT(latest, std::min(length, 2205));
    }
}

TEST_F(Channels, ThePlayCommandsSetVolumeAndReach) {
    Run("playvol made1 0.5 made3.wav -1; play2 made2");
    EXPECT_EQ(Playing(first).at(0)->left_volume, 127);
    EXPECT_TRUE(Playing(loop).empty());
    S_Update({5000, 0, 0}, {}, {}, {});
    EXPECT_FALSE(Playing(first).at(0)->audible());
    EXPECT_EQ(Playing(second).at(0)->left_volume, 255);
    Run("stopsound; nosound 1; play made2");
    EXPECT_TRUE(Playing(second).empty());
}

TEST_F(Channels, StaticSoundsMustLoopAndTwinsPlayAsOne) {
    S_StaticSound(first, {}, 255, 64);
    EXPECT_EQ(Printed(), "Sound made1.wav not looped\n");
    // An attenuation of 128 counts as 2 here, so 375 units halve 200 to 100, and ten twins add up
    // to 1000 on one channel.
    for (int i = 0; i < 10; ++i) S_StaticSound(loop, {0, 375, 0}, 200, 128);
    Run("snd_show 1");
    Update();
    EXPECT_EQ(Printed(), "----(1)----\n");
    EXPECT_EQ(Playing(loop).at(0)->right_volume, 1000);

    // Eleven calls went before, the refused one included, so this loop ends with the 384th.
    for (int i = 11; i < 384; ++i) S_StaticSound(loop, {}, 1, 64);
    EXPECT_EQ(Printed(), "");
    S_StaticSound(loop, {}, 1, 64);
    EXPECT_EQ(Printed(), "total_channels == MAX_CHANNELS\n");
    EXPECT_THAT(Run("stopsound; soundinfo"), HasSubstr("  132 total_channels\n"));
}

TEST_F(Channels, AmbientsFadeAtTheSameSpeedAtAnyFrameRate) {
    LoadHall();
    uint8_t& level = Mod_PointInLeaf({}, cl.worldmodel)->ambient_sound_level[0];
    const auto volume_after = [](double seconds) {
        for (int frame = 0; frame < ToInt(seconds / host_frametime + 0.5); ++frame) Update();
        return S_Channels()[0].left_volume;
    };
    // The fade is 100 a second. At 0.002 seconds a frame that is 0.2, so fractions have to be
    // carried over or the volume would not move.
    for (const double frame_time : {0.1, 0.002}) {
        host_frametime = frame_time;
        level = 255;
        EXPECT_NEAR(volume_after(0.5), 50, 1);
        // The fade stops at its target, three tenths of 255.
        EXPECT_EQ(volume_after(0.5), 76);
        level = 26;  // Too faint to count.
        EXPECT_NEAR(volume_after(0.5), 26, 1);
        EXPECT_EQ(volume_after(0.5), 0);
    }
    EXPECT_NE(S_Channels()[0].sound, nullptr);
    Run("ambient_level 0");
    Update();
    EXPECT_EQ(S_Channels()[0].sound, nullptr);
}

}  // namespace
