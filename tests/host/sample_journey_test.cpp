// The sample played as a newcomer plays it, with keys alone: from the demo loop through the menus into a new game,
// over the first map to its exit, through the intermission and on to the second map.
#include "model/model.h"
#include "render/sky.h"
#include "sample/levels/landmarks.h"
#include "tests/support/engine_process.h"
#include "tests/support/menu_test.h"

namespace {

class SampleJourney : public MenuTest {
protected:
    // Sounds that start together are staggered by a draw from the random numbers that the monsters draw from too, and
    // whether it happens depends on how far the mixer has played in real time. Without sound the walk is the same
    // every time.
    SampleJourney() : MenuTest({"-nosound", "-width", "320", "-height", "240"}) {}

    // The tests' builds of the sample have no demo loop, so the engine records a short one first, as the build does.
    // Quitting from the game would ask first; from the console it does not.
    void SetUp() override {
        Put("record.cfg",
            "r_norefresh 1; host_framerate 0.04; record tour start\n" + Waits(50) + "stop; toggleconsole; quit\n");
        EngineProcess recorder(
            base, {"-nolan", "-nosound", "-nocdaudio", "-width", "320", "-height", "200", "+exec", "record.cfg"});
        ASSERT_EQ(recorder.Wait(), 0) << recorder.errors();
        Put("demos.cfg", "startdemos tour\n");
        Start();
    }

    static std::string Waits(int count) {
        std::string waits;
        for (int i = 0; i < count; ++i) waits += "wait\n";
        return waits;
    }

    static bool IsOn(const std::string& map) {
        return Playing() && sv.name == map && cl.worldmodel && cl.worldmodel->name == "maps/" + map + ".bsp";
    }
    static bool HasLeft() { return cl.intermission != Intermission::None; }

    // How far the player goes across the floor in one frame, at most. Running covers about 8 units.
    static constexpr float kLongestStride = 16;
};

TEST_F(SampleJourney, ANewGameLeadsOverTheFirstMapAndThroughTheIntermissionToTheSecond) {
    ASSERT_TRUE(FramesUntil([] { return cls.demoplayback; })) << Printed();
    Press(kKeyEscape);
    ExpectMenu(MenuState::Main, "journey_main");

    // A step astray and back on each menu.
    Move(1);
    Move(-1);
    Press(kKeyEnter);
    ExpectMenu(MenuState::SinglePlayer);
    Move(1);
    Move(-1);
    Press(kKeyEnter);
    ASSERT_TRUE(FramesUntil([] { return IsOn("start"); })) << Printed();
    EXPECT_FALSE(cls.demoplayback);

    using namespace sample::start;
    const auto across = [](Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    EXPECT_LT(across(Player().origin(), kPlayerStart.origin), 1);

    // Nobody looks at the walk, which goes quicker unseen. Every frame's step is measured until the intermission takes
    // the player to its camera.
    Run("r_norefresh 1");
    Vec3 last = Player().origin();
    float longest_stride = 0;
    const auto walked = [&] {
        longest_stride = std::max(longest_stride, across(Player().origin(), last));
        last = Player().origin();
        return false;
    };
    Hold('w');
    Follow(kWayToExit, walked);
    Follow({kExit.to}, [&] { return HasLeft() || walked(); });
    ASSERT_TRUE(FramesUntil(HasLeft));
    Hold('w', false);
    EXPECT_LT(longest_stride, kLongestStride);
    EXPECT_LT(across(last, kExit.from.origin), across(kExit.to, kExit.from.origin) + 1)
        << "the intermission began away from the exit";
    EXPECT_GT(Player().health(), 0);

    // The scores stay a moment, so that a key held at the exit does not skip them. Then a press of jump ends them.
    Press(' ');
    EXPECT_TRUE(HasLeft());
    EXPECT_TRUE(IsOn("start"));
    ASSERT_TRUE(FramesUntil([] { return Press(' '), IsOn("ridge"); })) << Printed();

    Run("r_norefresh 0");
    EXPECT_FALSE(HasLeft());
    EXPECT_TRUE(cl.worldmodel->version30);
    EXPECT_LT(across(Player().origin(), sample::ridge::kPlayerStart.origin), 1);
    EXPECT_FALSE(R_SkyBoxName().empty());
    EXPECT_TRUE(FramesUntil([] { return cl.worldmodel->terrain != nullptr; }, 1));
    Screen("journey_ridge");
}

}  // namespace
