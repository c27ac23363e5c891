// The multiplayer menus: the player's set-up, hosting a game, and finding and joining one.
#include "net/net.h"
#include "net/search.h"
#include "tests/support/engine_process.h"
#include "tests/support/menu_test.h"
#include "ui/menus/drawing.h"
#include "ui/menus/levels.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Drives the multiplayer menus with keys and checks the settings, games and connections that come
// of it. Apart from the test of the set-up page, the NetworkMenus tests go through OpenLanSettings
// to the page with address and port, and work on from there. Servers and guests in other processes
// keep their own pace, so Await runs frames here until their effect shows. The last test draws no
// menu and only reads the list of episodes.
class NetworkMenus : public MenuTest {
protected:
    NetworkMenus() : MenuTest({"-ip", "127.0.0.1", "-port", "0"}) { Start(); }

    // Searches and other processes run on the real clock.
    static bool Await(const std::function<bool()>& condition) {
        // The comma runs a frame before each look at the condition, so this engine keeps reading
        // its network while it waits.
        return Eventually([&] { return Frames(1), condition(); });
    }
    static bool AwaitMenu(MenuState state) {
        return Await([=] { return Menu_Current() == state; });
    }

    // The values are steps down the multiplayer menu, which is why Choose can take an Item as it
    // is.
    enum Item { kJoin, kHost };
    void OpenLanSettings(Item item) {
        Press({kKeyEscape, kKeyDownArrow, kKeyEnter});
        ExpectMenu(MenuState::Multiplayer, "multiplayer");
        Choose(item);
        ExpectMenu(MenuState::NetworkType, "network_type");
        Press(kKeyEnter);
        ExpectMenu(MenuState::LanSettings, item == kJoin ? "lan_join" : "lan_host");
    }

    // Takes the number from the first digit to the next character that is none: "port is 26001"
    // gives 26001. Without a digit substr throws.
    static std::string PortIn(const std::string& answer) {
        return std::to_string(std::stoi(answer.substr(answer.find_first_of("0123456789"))));
    }
};

TEST_F(NetworkMenus, SetupChangesTheNameAndColoursAndRunsNothingElse) {
    // 255 packs two colours of 15, which count as 13, the last. Right and Enter take the first
    // through 0 to 1, Left takes the second to 12.
    Run("hostname a_name_far_too_long_for_the_field; _cl_color 255; menu_setup");
    Move(-3);
    Repeat(kKeyBackspace, 20);
    Type("a\";echo HACKED and more");
    Press({kKeyDownArrow, kKeyRightArrow, kKeyEnter, kKeyDownArrow, kKeyLeftArrow});
    ExpectMenu(MenuState::Setup, "setup");
    Choose(1);
    EXPECT_THAT(Printed(), Not(HasSubstr("HACKED")));
    // The field holds 15 characters, which ends the text at the blank after HACKED. The double
    // quote became a single one, so it cannot end a quoted argument.
    EXPECT_EQ(cl_name.string, "a';echo HACKED ");
    EXPECT_EQ(cl_color.integer(), 1 * 16 + 12);
    EXPECT_EQ(hostname.string, "a_name_far_too_long_for_the_field");
    ExpectMenu(MenuState::Multiplayer);
}

TEST_F(NetworkMenus, AGameIsHostedAndJoinedFromAnotherProcess) {
    OpenLanSettings(kHost);
    Press(kKeyEnter);
    Move(1);
    Press(kKeyRightArrow);
    ExpectMenu(MenuState::GameOptions, "game_options");
    Repeat(kKeyLeftArrow, 20);
    Press(kKeyRightArrow);
    Choose(1);  // Cooperative
    Move(1);
    // Teamplay has three values, so four steps from 0 go 1, 2, 0, 1. Then one step left wraps the
    // frag limit from 0 to 100.
    Repeat(kKeyRightArrow, 4);
    Move(2);
    Press(kKeyLeftArrow);
    Choose(1);
    // The moves down add up to 1 + 1 + 1 + 2 + 1 = 6, so six up is the line that starts the game.
    Choose(-6);
    ASSERT_TRUE(FramesUntil(Playing)) << Printed();
    EXPECT_EQ(sv.name, "start");
    EXPECT_EQ(svs.maxclients, 3);
    EXPECT_THAT((std::array{coop.value, deathmatch.value, teamplay.value, fraglimit.value, timelimit.value}),
                testing::ElementsAre(1, 0, 1, 100, 5));

    EngineProcess guest(base,
                        {"-ip", "127.0.0.1", "-port", PortIn(Run("port")), "+name", "Wren", "+connect", "127.0.0.1"});
    EXPECT_TRUE(Await([] { return svs.slots[1].active && std::string_view(svs.slots[1].name) == "Wren"; }))
        << Printed();
}

TEST_F(NetworkMenus, AServerIsJoinedByItsPortAndAddress) {
    EngineProcess server(base, {"-dedicated", "2", "-ip", "127.0.0.1", "-port", "0", "+map", "start"});
    ASSERT_TRUE(server.WaitFor("Initialized")) << server.errors();
    OpenLanSettings(kJoin);
    Type("127.0.0.1");
    // The cursor starts on the address. The port is one step down, and Choose(-1) goes back to the
    // address to join.
    Move(1);
    Type(PortIn(server.Ask("port")));
    Choose(-1);
    EXPECT_TRUE(Await(Playing)) << Printed();
}

TEST_F(NetworkMenus, APortThatIsTooHighIsNotTaken) {
    OpenLanSettings(kHost);
    Move(1);
    // The letter is dropped. 65536 is one above the highest port, so its last digit is refused and
    // 6553 stays.
    Type("6x5536\n");
    Choose(1);
    EXPECT_EQ(NET_HostPort(), 6553);
}

TEST_F(NetworkMenus, AQuoteInTheAddressRunsNoCommand) {
    OpenLanSettings(kJoin);
    // Inside a quoted argument this text would close the quotes after "1:" and run developer 7 as
    // a command of its own.
    Type("1:\";developer 7;\"\n");
    Frames(2);
    EXPECT_EQ(developer.value, 0);
}

TEST_F(NetworkMenus, ASearchThatFindsNothingLeadsBack) {
    OpenLanSettings(kJoin);
    Choose(-1);
    ASSERT_TRUE(Await([] { return !NET_SearchInProgress(); }));
    // Lets the menu notice that the search is over. Its message then stays about three seconds:
    // still there after 2.8, gone after 3.1.
    Frames(1);
    Host_Frame(2.8f);
    ExpectMenu(MenuState::ServerSearch, "search");
    Host_Frame(0.3f);
    ExpectMenu(MenuState::LanSettings);
}

TEST_F(NetworkMenus, ARefusalLeadsBackToTheListOfServers) {
    EngineProcess server(base, {"-dedicated", "2", "-ip", "127.0.0.1", "-port", "0", "+map", "start"});
    ASSERT_TRUE(server.WaitFor("Initialized")) << server.errors();
    const std::string address = "127.0.0.1:" + PortIn(server.Ask("port"));
    EngineProcess first(base, {"-ip", "127.0.0.1", "+connect", "\"" + address + "\""});
    EngineProcess second(base, {"-ip", "127.0.0.1", "+connect", "\"" + address + "\""});
    ASSERT_TRUE(Eventually([&] { return server.Ask("status").find("2 active") != std::string::npos; }));

    OpenLanSettings(kJoin);
    Move(-1);
    Menu_HandleKey(kKeyEnter);
    NET_AddHost({.name = "Zenith", .map = "ridge", .connect_name = "0.0", .users = 1, .max_users = 8});
    NET_AddHost(
        {.name = "Aerie", .map = "start", .connect_name = address, .users = 2, .max_users = 2, .address = {.port = 1}});
    ASSERT_TRUE(AwaitMenu(MenuState::ServerList));
    ExpectMenu(MenuState::ServerList, "server_list");
    // Aerie was added last but stands first, because the list is sorted by name. Only its address
    // leads to the full server.
    Press(kKeyEnter);
    EXPECT_THAT(Printed(), HasSubstr("Server is full"));
    ExpectMenu(MenuState::ServerList, "refused");
}

// A server's line keeps its line end, which is drawn as a glyph after the last column.
TEST_F(NetworkMenus, EachServersLineEndIsDrawn) {
    const auto listed_alone = [&](hostcache_t host) {
        NET_AddHost(std::move(host));
        EXPECT_TRUE(AwaitMenu(MenuState::ServerList));
        return Screen();
    };
    const auto cell = [](const Image& screen, int column) {
        std::vector<Color> pixels;
        const int left = (vid.width - kMenuPageWidth) / 2 + 16 + column * kGlyphSize;
        for (int y = MenuLine(0); y < MenuLine(1); ++y) {
            for (int x = left; x < left + kGlyphSize; ++x) pixels.push_back(screen.at(x, y));
        }
        return pixels;
    };
    constexpr int kEndWithoutPlayers = 31;  // Name and map, 15 characters each, and a blank between.
    constexpr int kEndWithPlayers = 37;     // Then " %2u/%2u".

    OpenLanSettings(kJoin);
    Choose(-1);
    const Image with_players = listed_alone({.name = "Aerie", .map = "start", .users = 1, .max_users = 8});
    Press(kKeySpace);
    const Image without_players = listed_alone({.name = "Aerie", .map = "start"});
    // At column 31 one line has its end and the other the blank before the player count. At column
    // 37 the longer line ends and the shorter has nothing. If line ends were not drawn, the cells
    // would be equal.
    EXPECT_NE(cell(without_players, kEndWithoutPlayers), cell(with_players, kEndWithoutPlayers));
    EXPECT_NE(cell(with_players, kEndWithPlayers), cell(without_players, kEndWithPlayers));
}

TEST_F(NetworkMenus, ALevelThatIsDamagedLeavesTheScreenAlive) {
    Put("maps/vale1.bsp", "no map");
    Run("map start");
    ASSERT_TRUE(FramesUntil(Playing));
    OpenLanSettings(kHost);
    Press(kKeyEnter);
    // Two steps up is the episode, where Enter goes on to the next one. Two down again starts its
    // level, the damaged one.
    Choose(-2);
    Choose(2);
    EXPECT_THAT(Printed(), HasSubstr("vale1"));
    EXPECT_FALSE(scr.disabled_for_loading);
}

using MenuEpisodes = CoreTest;

TEST_F(MenuEpisodes, OnlyLevelsWhoseMapsAreInstalledAreOffered) {
    const auto offered = [] {
        std::string text;
        for (const MenuEpisode& episode : Menu_Episodes()) {
            text += "[" + std::string(episode.name) + "]";
            for (const MenuLevel& level : episode.levels) text += level.map + " ";
        }
        return text;
    };
    EXPECT_EQ(offered(), "[Highwatch]start ") << "the menu needs something to show";
    // Empty files will do, as only their presence counts. coast2 shows up in its episode and among
    // the extra maps, mine only among the latter.
    Put("maps/mine.bsp", "");
    Put("maps/coast2.bsp", "");
    EXPECT_EQ(offered(), "[The Coast]coast2 [Extra Maps]coast2 mine ");
    base.Write("vx1/maps/abbey.bsp", "");
    EXPECT_EQ(offered(), "[The Coast]coast2 [Extra Maps]abbey coast2 mine ") << "by name, whichever game holds them";
}

}  // namespace
