// The builtins that reach the player on this machine, in a real single-player game.
#include "kit/program/builtins.h"

#include "effects/classic/pool.h"
#include "scene/screen_state.h"
#include "sound/channels.h"
#include "tests/support/host_test.h"
#include "tests/support/invoke.h"
#include "tests/support/test_level.h"

namespace {

using namespace kit::program;

// Builds a small game program and a map, enters the map as the local player and calls builtins
// either from program functions or directly by number. Results are read from the client's own
// state: the centre text, the sound channels, the variables, the particle pool and the console.
// The program functions have to be defined before the program is built, and the files written
// before the host starts.
class LocalBuiltinsTest : public HostTest {
protected:
    void SetUp() override {
        ProgramBuilder program;
        test_level::DefineRules([] { builtin::PrecacheSound("misc/menu1.wav"); });
        Define("Greet", [] {
            builtin::CenterPrint(self, "well ", "met");
            builtin::Sound(self, 2, "misc/menu1.wav", 1, 1);
            builtin::LocalSound("misc/menu1.wav", 3, 1);
        });
        Define("Leave", [] {
            // The text is queued up to a point: the first echo runs during the call, while the
            // disconnect and what follows wait for the next frame. That keeps the player entity
            // valid for the assignment below.
            builtin::RunCommand("echo first; disconnect; echo last\n");
            self->frags = 5;
        });
        Put("progs.dat", program.Build());
        Put("maps/hall.bsp", kit::Compile(test_level::Hall()).bsp);
        Put(test_level::kPlayerModel, test_level::PlayerModel());
        Start();
        Run("map hall");
        ASSERT_TRUE(FramesUntil([] { return cls.signed_on(); }));
    }

    // Runs the function with entity 1, the player, as self, so it needs a map that is already
    // running.
    static void Call(std::string_view name) { SV_RunFunction(PR_FindFunctionByName(name), EDICT_NUM(1), EDICT_NUM(0)); }
};

TEST_F(LocalBuiltinsTest, ThePlayerSeesAndHearsAtOnce) {
    Call("Greet");
    EXPECT_EQ(scr.center.text, "well met");
    std::vector<int> playing;
    for (const channel_t& channel : S_Channels()) {
        if (channel.sound && channel.entity == 1) playing.push_back(channel.entity_channel);
    }
    // Channel 2 comes from the ordinary sound and channel 3 from the local one, both belonging to
    // the player's entity.
    EXPECT_THAT(playing, testing::UnorderedElementsAre(2, 3));

    EXPECT_EQ(Invoke(builtin::ClientStat.builtin, int{kStatHealth}), 100);
    for (const int index : {-1, 255, 256}) EXPECT_EQ(Invoke(builtin::ClientStat.builtin, index), 0);
    // Drops the earlier output, so the comparison below sees only what the builtin prints.
    Printed();
    Invoke(181);
    EXPECT_EQ(Printed(), "Actual precache is: progs/player.mdl \n");
}

TEST_F(LocalBuiltinsTest, AMenuLineOutOfRangeFallsToTheTitle) {
    constexpr int kSetMenuLine = 118;
    Invoke(kSetMenuLine, "Fly", "fly", 9);
    EXPECT_EQ(Cvar_VariableString("menu_9"), "Fly");
    EXPECT_EQ(Cvar_VariableString("xmenu_9"), "fly");
    // Slots 10 and -1 lie outside the range and 0 is the title itself. The second text carries the
    // slot number, so a value left by the previous pass cannot satisfy the check.
    for (const int slot : {10, -1, 0}) {
        Invoke(kSetMenuLine, "Title", std::to_string(slot), slot);
        EXPECT_EQ(Cvar_VariableString("menu_0"), "Title");
        EXPECT_EQ(Cvar_VariableString("xmenu_0"), std::to_string(slot));
    }
}

TEST_F(LocalBuiltinsTest, ParticleBuiltinsAreSafeWithAndWithoutAWorld) {
    const auto run_all = [] {
        for (int number = 121; number <= 172; number++) Invoke(number, Vec3{100, 0, 50});
    };
    run_all();
    EXPECT_GT(particle_pool.live().size(), 1000);
    Frames(2);

    ProgramBuilder effects;
    Put("fx.dat", effects.Build());
    Run("disconnect");
    // Disconnecting ends the game, so a separate program is loaded into the effects set before the
    // same builtins run without a world.
    ASSERT_NE(PR_LoadProgset("fx.dat", pr_fx), 0);
    run_all();
}

TEST_F(LocalBuiltinsTest, AColoredLineIsDrawnOnlyOutsideDeathmatchAndCoop) {
    const auto drawn = [] {
        // Only growth of the pool within this one call counts, so particles from earlier calls do
        // not matter.
        const size_t before = particle_pool.live().size();
        Invoke(builtin::ColoredLine.builtin, Vec3{0, 0, 50}, Vec3{200, 0, 50}, Vec3{1, 0, 0});
        return particle_pool.live().size() > before;
    };
    EXPECT_TRUE(drawn());
    for (const char* mode : {"coop", "deathmatch"}) {
        Run(std::string(mode) + " 1");
        EXPECT_FALSE(drawn()) << mode;
        // Switches the mode off again, so that deathmatch is tested without coop.
        Run(std::string(mode) + " 0");
    }
}

TEST_F(LocalBuiltinsTest, GameLogicOutlivesItsOwnDisconnect) {
    Printed();
    Call("Leave");
    EXPECT_EQ(EDICT_NUM(1).frags(), 5);
    EXPECT_EQ(Printed(), "first \n");
    Frames(1);
    EXPECT_FALSE(sv.active);
    EXPECT_THAT(Printed(), testing::HasSubstr("last"));
}

}  // namespace
