// The commands that start, change, save and load games, and those that list and write files.
#include <deque>

#include "scene/client_state.h"
#include "scene/screen_state.h"
#include "tests/support/fine_textures.h"
#include "tests/support/host_test.h"
#include "tests/support/scripted_client.h"
#include "tests/support/test_level.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// The engine on a game of two empty maps, running the first.
class HallTest : public HostTest {
protected:
    using HostTest::HostTest;

    // Start() comes last because the engine reads the program, the model, the maps and zarnu.rc
    // from the game folder as it starts. The one line in zarnu.rc brings up the first map, so an
    // inactive server here fails the test along with what was printed.
    void SetUp() override {
        kit::program::ProgramBuilder program;
        test_level::DefineRules();
        Write("progs.dat", program.Build());
        Write(test_level::kPlayerModel, test_level::PlayerModel());
        for (const char* name : {"maps/hall.bsp", "maps/next.bsp"}) Write(name, kit::Compile(test_level::Hall()).bsp);
        Write("zarnu.rc", AsBytes("map hall\n"));
        Start();
        ASSERT_TRUE(sv.active) << Printed();
    }

    // Names are relative to the game's own folder. A test that needs a file beside that folder
    // writes through base directly.
    void Write(const std::string& name, ByteSpan data) { base.Write("hall/" + name, data); }
    std::optional<std::string> Read(const std::string& name) { return base.Read("hall/" + name); }
};

class GameCommandsTest : public HallTest {
protected:
    GameCommandsTest() : HallTest({"-dedicated", "1", "-game", "hall"}) {}

    // Takes slot 0 and runs a frame of the engine whenever the sign-on needs one. A test that
    // changes or loads a map has to join again to get a spawned player.
    ScriptedClient& Join() {
        ScriptedClient& client = clients_.emplace_back(svs.slots[0]);
        client.SignOn([] { Frames(1); });
        return client;
    }

private:
    // A deque leaves its elements in place when one is added at the end, so the reference from an
    // earlier Join() survives a later one.
    std::deque<ScriptedClient> clients_;
};

TEST_F(GameCommandsTest, ChangeLevelKeepsTheClientsAndMapDropsThem) {
    const ScriptedClient& client = Join();
    // Neither a map that cannot be found nor a bad name may touch the running game, so the client
    // is still spawned afterwards. The quotes make next;quit a single argument.
    EXPECT_EQ(Run("changelevel nowhere"), "Couldn't spawn server nowhere.bsp\n");
    EXPECT_EQ(Run("map \"next;quit\""), "Bad map name\n");
    EXPECT_TRUE(client.slot.spawned());

    // The client keeps its slot through both commands but falls back to an early sign-on stage, as
    // it has to load the level anew.
    Run("changelevel next; restart");
    EXPECT_EQ(sv.name, "next");
    EXPECT_EQ(client.slot.stage, kSignonServerInfo);
    Run("map hall");
    EXPECT_TRUE(client.closed);

    // Unlike changelevel, map gives up the running game before it finds that the new one cannot
    // start, so no server is left for changelevel.
    Run("map nowhere");
    EXPECT_EQ(Run("changelevel next"), "Only the server may changelevel\n");
}

// Its floor is cut into faces of 512 units, which at 5 texels a unit need 161 luxels across: more than a lightmap block
// holds, yet a dedicated server builds no lightmaps.
TEST_F(GameCommandsTest, ServesAMapWhoseFacesNoLightmapBlockHolds) {
    // A luxel covers 16 texels: 512 * 5 / 16 makes 160 steps, and 160 steps need 161 luxels.
    Write("maps/fine.bsp", WithFinerTextures(kit::Compile(test_level::Hall()).bsp, 5));
    Run("map fine");
    EXPECT_EQ(sv.name, "fine");
    EXPECT_TRUE(Join().slot.spawned());
}

TEST_F(GameCommandsTest, SavesAndLoads) {
    Join().player().health() = 55;
    EXPECT_THAT(Run("save one"), HasSubstr("one.sav...\nNum edicts 2\ndone.\n"));
    // Going to the other map first means that the name hall and the health of 55 can come only
    // from the savegame.
    Run("map next; load one");
    EXPECT_EQ(sv.name, "hall");
    EXPECT_EQ(Join().player().health(), 55);

    const std::string saved = *Read("one.sav");
    Write("cut.sav", AsBytes(saved.substr(0, saved.size() - 10)));
    // This is a whole savegame, so loading it can fail only because it lies above the game's
    // folder. After each failed load the player must still be in the running game.
    base.Write("outside.sav", saved);
    for (const char* line : {"load cut", "load missing", "load ../outside"}) {
        EXPECT_THAT(Run(line), HasSubstr("ERROR")) << line;
        EXPECT_TRUE(svs.slots[0].spawned());
    }
}

TEST_F(GameCommandsTest, SavingNeverHarmsOtherFiles) {
    const ScriptedClient& client = Join();
    // An existing file is replaced if it is a savegame itself: progs.dat is refused, while my.game
    // may be saved twice.
    EXPECT_THAT(Run("save progs.dat"), HasSubstr("not a savegame"));
    EXPECT_THAT(Run("save my.game; save my.game"), Not(HasSubstr("ERROR")));
    EXPECT_THAT(Run("save no/folder"), HasSubstr("ERROR: couldn't open.\n"));
    for (const char* line : {"save ../up", "save /tmp/root"})
        EXPECT_EQ(Run(line), "Relative pathnames are not allowed.\n");

    // Writing a file inside taken.sav makes that name a folder, which no savegame can replace.
    Write("taken.sav/file", {});
    EXPECT_THAT(Run("save taken"), HasSubstr("Cant close save file!\n"));
    client.player().health() = 0;
    EXPECT_EQ(Run("save dead"), "Can't savegame with a dead player\n");
    // The refusal comes before a file is opened, so not even an empty one is left.
    EXPECT_EQ(Read("dead.sav"), std::nullopt);
}

TEST_F(GameCommandsTest, SettingsFilesKeepEachValueOnItsLine) {
    EXPECT_THAT(Run("savemapcfg"), testing::EndsWith("hall.cfg--\n\nCouldn't save map settings.\n"));
    // The first attempt failed for want of the folder; writing any file into it creates it.
    Write("maps/cfgs/other.cfg", {});
    // The number 7 is written, not the text, so the command behind the semicolon does not reach
    // the file.
    Cvar_Set("sv_skydim", "7;quit");
    EXPECT_THAT(Run("r_autorain 3; savemapcfg"), HasSubstr("Saved map settings."));
    const std::string settings = *Read("maps/cfgs/hall.cfg");
    EXPECT_THAT(settings, HasSubstr("\nsv_skydim\t\t\t7.000000\n"));
    EXPECT_THAT(settings, HasSubstr("\nr_autorain\t\t3\n"));
    EXPECT_THAT(settings, testing::EndsWith("\nexec  hall.user.cfg\n"));

    // The quote and the line break are dropped, as either would end the value early. The semicolon
    // may stay, being inside quotes.
    Cvar_Store("xmenu_9", "a;b\"\nquit");
    Run("savemenucfg");
    EXPECT_THAT(*Read("hall.txt"), HasSubstr("\nxmenu_9\t\"a;bquit\"\nmenu_items\t\"\"\n"));
}

TEST_F(GameCommandsTest, ListingsComeInRowsOfThree) {
    // Columns are 16 wide, so a.dem is followed by 11 spaces, while the 28 characters of the long
    // name run straight into the next. Upper case in an extension does not hide a file.
    for (const char* name : {"a.dem", "b.DEM", "c.dem", "a_name_beyond_its_column.dem"}) Write(name, {});
    EXPECT_THAT(Run("demlist"),
                testing::EndsWith("\n\na.dem           a_name_beyond_its_column.demb.DEM\nc.dem           \n"));
    EXPECT_THAT(Run("maps"),
                testing::AllOf(HasSubstr("hall  "), HasSubstr("maps\nhall.bsp        next.bsp        \n")));
    EXPECT_THAT(Run("modlist"), HasSubstr("\nhall   "));
}

class SinglePlayerTest : public HallTest {
protected:
    SinglePlayerTest() : HallTest({"-game", "hall"}) {}

    // Client and server share this process but get ready at different times, so both are waited
    // for.
    static bool InGame() {
        return FramesUntil([] { return cls.signed_on() && svs.slots[0].spawned(); });
    }
    // Asked for through the slot at each use, so that no reference is kept across a change of
    // level.
    static edict_t& Player() { return svs.slots[0].edict(); }
};

TEST_F(SinglePlayerTest, ThePlayerWalksCheatsSavesAndTravels) {
    ASSERT_TRUE(InGame());
    Run("+forward");
    EXPECT_TRUE(FramesUntil([] { return Player().origin().x > 100; }));
    Run("-forward; noclip; give h 77");
    // The client learns its health from the server's messages, hence the wait.
    EXPECT_TRUE(FramesUntil([] { return noclip_anglehack && cl.stats[kStatHealth] == 77; }));

    Run("save one; changelevel next");
    ASSERT_TRUE(InGame());
    // A fresh 100 here shows that the 77 after loading comes from the file.
    EXPECT_EQ(cl.stats[kStatHealth], 100);
    Run("load one");
    ASSERT_TRUE(InGame());
    EXPECT_EQ(cl.stats[kStatHealth], 77);
    EXPECT_GT(Player().origin().x, 100);
}

TEST_F(SinglePlayerTest, AnErrorOrAMissingMapLeavesThePlayerAtTheConsole) {
    ASSERT_TRUE(InGame());
    test_level::AddEntity({}, MoveType{2});
    // The empty command line gives the server a frame in which its physics meets the entity.
    EXPECT_THAT(Run(""), HasSubstr("Host_Error: SV_Physics: bad movetype 2"));
    EXPECT_FALSE(sv.active || cls.connected());

    Run("map hall");
    ASSERT_TRUE(InGame());
    Run("map nowhere");
    // Were disabled_for_loading left set, the screen would stay undrawn and the player would see
    // no console.
    EXPECT_FALSE(sv.active || cls.connected() || scr.disabled_for_loading);

    Run("map hall");
    ASSERT_TRUE(InGame());
    // The file exists but holds no map, so this failure comes while loading and not while looking
    // for the name.
    Write("maps/next.bsp", Bytes(200, 99));
    Run("changelevel next");
    EXPECT_FALSE(sv.active || cls.connected() || scr.disabled_for_loading);
}

}  // namespace
