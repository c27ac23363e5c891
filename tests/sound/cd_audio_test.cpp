// CD music from a disc image, with the sound effects switched off.
#include "sound/cd_audio.h"

#include <cstring>

#include "core/cmd.h"
#include "sound/variables.h"
#include "tests/support/core_test.h"
#include "tests/support/engine_process.h"
#include "tests/support/recording.h"

namespace {

using testing::HasSubstr;

// Drives the CD player through console commands against a small disc image, whose path is handed
// over in an environment variable. The constructor sets that variable and starts recording, so a
// test that wants another drive has to overwrite it before CDAudio_Init() runs. Commands go in
// through Run(), and results are read from what `cd info` prints or from the recorded frames.
class CdAudio : public CoreTest {
protected:
    CdAudio() {
        recording.RecordThisProcess();
        setenv("KESTRUNE_CD", WriteDisc(base, {0, 441, 630}).c_str(), true);
    }
    void TearDown() override { CDAudio_Shutdown(); }

    void Start() {
        ASSERT_TRUE(CDAudio_Init());
        CDAudio_Update();
    }

    std::string InfoAfter(const std::string& commands) { return Run(commands + "; cd info"); }

    Recording recording;
};

TEST_F(CdAudio, CommandsChooseAndSteerTheTrack) {
    Start();
    // The rows run in order on one player, so state carries over: track 2 is still looping after
    // track 1, the data track, is refused. `cd remap 3 2 9` makes 1 play 3 and 3 ask for 9, which
    // the disc lacks, so `cd play 3` leaves nothing playing.
    const std::pair<const char*, const char*> steps[] = {
        {"cd LOOP 2", "3 tracks\nCurrently looping track 2\nVolume is 1.000000\n"},
        {"cd play 2", "Currently looping track 2"},
        {"cd play 1", "CDAudio: track 1 is not audio\n3 tracks\nCurrently looping track 2"},
        {"cd pause", "Paused looping track 2"},
        {"cd resume", "Currently looping track 2"},
        {"cd stop; cd resume", "3 tracks\nVolume"},
        {"cd remap 3 2 9; cd remap; cd play 1", "  1 -> 3\n  3 -> 9\n3 tracks\nCurrently playing track 3"},
        {"cd play 3", "3 tracks\nVolume"},
        {"cd reset; cd loop 3", "Currently looping track 3"},
        {"cd off; cd play 2", "3 tracks\nVolume"},
        {"cd on; cd play 2; cd pause; cd eject; cd close; cd resume", "3 tracks\nVolume"},
        {"cd", "Usage: cd <on|off|"},
    };
    for (const auto& [commands, info] : steps) EXPECT_THAT(InfoAfter(commands), HasSubstr(info)) << commands;
    // Track 2 loops first, so that there is something to stop. 258 is 256 + 2 and would pass for
    // track 2 if it were cut to a byte.
    for (const std::string track : {"0", "4", "100", "258", "-1"}) {
        EXPECT_THAT(InfoAfter("cd loop 2; cd play " + track), HasSubstr("3 tracks\nVolume")) << track;
    }
}

TEST_F(CdAudio, AnyChangeOfTheVolumeFlipsTheMusic) {
    Start();
    const auto change = [&] {
        // The same 0.4 ends up as 0 when the music was on and as 1 when it was off.
        Cvar_SetValue(bgmvolume, 0.4f);
        CDAudio_Update();
        return bgmvolume.value;
    };
    Run("cd loop 2");
    EXPECT_EQ(change(), 0);
    EXPECT_THAT(InfoAfter(""), HasSubstr("Paused looping track 2"));
    EXPECT_THAT(InfoAfter("cd loop 3"), HasSubstr("Paused looping track 3"));
    EXPECT_EQ(change(), 1);
    EXPECT_THAT(InfoAfter(""), HasSubstr("Currently looping track 3"));
}

TEST_F(CdAudio, ATrackIsHeardSampleForSampleAndThenNoLongerPlays) {
    Start();
    Run("cd play 2");
    ASSERT_TRUE(Eventually([&] {
        CDAudio_Update();
        return IsSilent(recording.Last(0.1)) && Run("cd info").find("Currently") == std::string::npos;
    }));
    // The track's first frame is a silent one.
    const Frames heard = recording.Heard();
    // Skips the 44100 frames before the track and its silent first one, at four bytes a frame.
    const std::string track = base.Read("disc.bin")->substr(44101 * 4, 44099 * 4);
    ASSERT_GT(heard.size(), 44099);
    EXPECT_EQ(std::memcmp(heard.data(), track.data(), track.size()), 0);
    EXPECT_TRUE(IsSilent(FrameSpan(heard).subspan(44099)));
}

TEST_F(CdAudio, TheLastTrackLoopsWithoutASeam) {
    Start();
    Run("cd loop 3");
    // CDAudio_Update() is not called while waiting, so the wrap has to happen without it.
    ASSERT_TRUE(Eventually([&] { return recording.Heard().size() > 70000; }));
    EXPECT_NEAR(Amplitude(recording.Heard(), 630), 16000, 100);
}

TEST_F(CdAudio, AnEmptyDriveIsReported) {
    setenv("KESTRUNE_CD", "/dev/null", true);
    Start();
    EXPECT_EQ(Printed(), "CDAudio_Init: No CD in player.\nCD Audio Initialized\n");
    EXPECT_EQ(Run("developer 1; cd play 2"), "CDAudio: drive not ready\nNo CD in player.\n");
}

TEST_F(CdAudio, WithoutADriveThereIsNoCommand) {
    setenv("KESTRUNE_CD", (base / "nothing.cue").c_str(), true);
    EXPECT_FALSE(CDAudio_Init());
    EXPECT_FALSE(Cmd_Exists("cd"));
    // Both calls have to be harmless after a failed start.
    CDAudio_Play(2, true);
    CDAudio_Update();
}

}  // namespace
