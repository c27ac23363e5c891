// Starting and ending the real executable with and without a display.
#include <gmock/gmock.h>

#include <csignal>

#include "tests/support/engine_process.h"

namespace {

using testing::HasSubstr;

// Launches the client on the sample game and checks its exit status and what it prints. Once the
// video mode is set, SIGTERM must end it with 0, while a missing display or a bad palette must end
// it with 1 and an error.
class VideoStartup : public testing::Test {
protected:
    VideoStartup() { base.LinkSample(); }

    TempDir base;
};

TEST_F(VideoStartup, AnOffscreenClientStartsAndEndsCleanly) {
    EngineProcess engine(base, {"-condebug", "-nolan", "-width", "320"});
    // The signal waits for this line, so that it arrives when video is already up.
    ASSERT_TRUE(engine.WaitFor("Video mode 320x240 initialized.")) << engine.errors();
    engine.Signal(SIGTERM);
    EXPECT_EQ(engine.Wait(), 0) << engine.errors();
}

TEST_F(VideoStartup, WithoutADisplayTheClientSaysSoAndEnds) {
    EngineProcess engine(base, {"-nolan"},
                         {.environment = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}});
    EXPECT_EQ(engine.Wait(), 1);
    EXPECT_THAT(engine.errors(), HasSubstr("Zarnu Error: Couldn't set video mode"));
}

TEST_F(VideoStartup, APaletteThatIsTooShortIsFatal) {
    // A palette of 256 colours with three bytes each takes 768 bytes, so this one is a single byte
    // short.
    base.Write("mod/gfx/palette.lmp", Bytes(767));
    EngineProcess engine(base, {"-nolan", "-game", "mod"});
    EXPECT_EQ(engine.Wait(), 1);
    EXPECT_THAT(engine.errors(), HasSubstr("Couldn't load gfx/palette.lmp"));
}

}  // namespace
