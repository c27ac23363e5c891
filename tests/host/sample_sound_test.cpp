// The sample game's sounds and music, through the engine's own loaders.
#include "core/files.h"
#include "sound/sfx.h"
#include "tests/support/host_test.h"
#include "tests/support/paths.h"

namespace {

using SampleSound = HostTest;

// Loads the sample game's audio through the engine: each known sound must have data and loop only
// if its name calls for it, and the start map must bring up the music.
TEST_F(SampleSound, EverySoundThatTheEngineOrTheRulesNameIsThere) {
    Start();
    Run("map start");
    Run("play misc/menu1 misc/menu2 misc/menu3 misc/talk");
    // A minimum count keeps the loop below from passing on a nearly empty list.
    ASSERT_TRUE(FramesUntil([] { return S_KnownSounds().size() > 40; }));
    for (sfx_t& sound : S_KnownSounds()) {
        const std::string name = sound.name.data();
        const sfxcache_t* const data = S_LoadSound(&sound);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(data->loops(), name == "game/hum.wav" || name.starts_with("ambience/w")) << name;
    }
}

TEST_F(SampleSound, TheRulesStartTheMusic) {
    auto module = Sys_FileOpenRead(SampleBaseDir() + "/kestrune/soundtrack/embers.mod");
    ASSERT_TRUE(module);
    // The module is copied into the test's own game directory before the engine starts.
    Put("soundtrack/embers.mod", FileStream(std::move(*module)).ReadAll().value());
    Start();
    Run("map start");
    EXPECT_TRUE(FramesUntil([&] { return Printed().find("Embers on Slate") != std::string::npos; }));
}

}  // namespace
