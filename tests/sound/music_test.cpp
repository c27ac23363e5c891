// Which module plays, and what starts after it.
#include "sound/music.h"

#include "tests/sound/sound_test.h"
#include "tests/support/recording.h"

namespace {

using testing::EndsWith;

// Issues the module commands and tells from the printed text which module was started. The
// constructor writes two good modules and a broken one into the soundtrack directory, and one
// outside it. The title given to BeepModule() is printed when that module starts, so the end of
// the text names it.
class Music : public SoundTest {
protected:
    Music() {
        Put("soundtrack/chosen.mod", BeepModule("Chosen", 440));
        Put("soundtrack/usual.mod", BeepModule("Usual", 440));
        Put("soundtrack/broken.mod", "no module");
        Put("outside.mod", BeepModule("Outside", 440));
    }

    std::string RunAndUpdate(std::string_view commands) {
        const std::string printed = Run(commands);
        // A module starts in the update rather than in the command, so the text of both is joined.
        Update();
        return printed + Printed();
    }
};

TEST_F(Music, AStoppedModuleStartsAgainWhateverCommandRanLast) {
    EXPECT_THAT(RunAndUpdate("playmod chosen.mod"), EndsWith("/kestrune/soundtrack/chosen.mod\nChosen"));
    // This leaves usual.mod as the argument of the last command, where it must not be taken for
    // the module to start.
    EXPECT_THAT(RunAndUpdate("stopsound; precache usual.mod"), EndsWith("Chosen"));
}

TEST_F(Music, WhatCannotBeLoadedGivesWayToTheUsualModule) {
    Run("smodname usual.mod");
    // In turn: no such file, not a module, a path that leaves the directory, and no name.
    for (const std::string name : {"missing.mod", "broken.mod", "../outside.mod", ""}) {
        EXPECT_THAT(RunAndUpdate("playmod " + name), EndsWith("Usual")) << name;
    }
}

TEST_F(Music, ResetGoesBackToTheUsualModuleAndStopToNone) {
    Run("smodname usual.mod; playmod chosen.mod");
    EXPECT_THAT(RunAndUpdate("resetmod"), EndsWith("Usual"));
    EXPECT_THAT(RunAndUpdate("playmod chosen.mod; stopmod"), EndsWith("/soundtrack/\n"));
    // Stopping clears the usual module too, or it would start again at the next update.
    EXPECT_EQ(smodname.string, "");
    EXPECT_EQ(RunAndUpdate("stopsound"), "");
}

// A library that is shut down is in the state of one that did not start.
TEST_F(Music, WithoutTheLibraryNoCommandAndNoUpdateReachesIt) {
    Run("smodname usual.mod; playmod chosen.mod");
    S_ShutdownMusic();
    EXPECT_EQ(RunAndUpdate(""), "");
    EXPECT_EQ(RunAndUpdate("playmod chosen.mod"), "");
    EXPECT_EQ(RunAndUpdate("stopmod; resetmod"), "");
    EXPECT_EQ(RunAndUpdate("playmod chosen.mod; resetmod; playmod usual.mod; stopmod"), "");
}

TEST_F(Music, TheVolumeStaysBetweenNothingAndFull) {
    Run("playmod chosen.mod; setmodvolume 2");
    EXPECT_EQ(smodvolume.value, 1);
    Run("setmodvolume -1");
    EXPECT_EQ(smodvolume.value, 0);
}

}  // namespace
