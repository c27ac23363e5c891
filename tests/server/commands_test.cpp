// What players and operators can tell a running server.
#include "core/args.h"
#include "tests/server/server_test.h"

namespace {

using namespace kit::program;
using testing::ElementsAre;
using testing::HasSubstr;

class CommandsTest : public MultiplayerTest {
protected:
    // The name is set by the client's own command, so it passes through the same checks as a
    // player's would.
    ScriptedClient& JoinAs(const std::string& name) {
        ScriptedClient& client = Join();
        Reply(client, "name " + name);
        return client;
    }

    // Takes the client's reliable bytes away and returns the printed text in them, so the next
    // call hears only what came after this one. Messages of other kinds are dropped with them.
    static std::string Heard(ScriptedClient& client) {
        return Stream(std::exchange(client.reliable, {})).Text(svc_print);
    }
};

TEST_F(CommandsTest, NamesAreCutAndColorsChooseTheTeam) {
    Start();
    // Twenty letters go in and fifteen stay.
    ScriptedClient& client = JoinAs("abcdefghijklmnopqrst");
    EXPECT_EQ(client.player().netname(), "abcdefghijklmno");
    Reply(client, "color 15");
    // A single number sets both colors, and 15 is lowered to 13, the highest allowed.
    EXPECT_EQ(client.slot.colors, 13 * 16 + 13);
    Reply(client, "color 3 4");
    // The first color goes in the high four bits: 3 * 16 + 4 = 52. The team is the second color
    // plus one, here 5.
    EXPECT_THAT(Stream(client.reliable).All(svc_updatecolors), ElementsAre(ElementsAre(0, 52)));
    EXPECT_EQ(client.player().team(), 5);

    client.player().frags() = 12;
    // The match stops before the rest of the connection time, which depends on how long the test
    // has run.
    EXPECT_THAT(Reply(client, "status"),
                HasSubstr("map:     hall\nplayers: 1 active (4 max)\n\n#1  abcdefghijklmno    12   0:"));
    EXPECT_EQ(Reply(client, "ping"), "Client ping times:\n   0 abcdefghijklmno\n");
}

TEST_F(CommandsTest, ChatReachesWhomItIsMeantFor) {
    Start();
    ScriptedClient& ann = JoinAs("Ann");
    ScriptedClient& bob = JoinAs("Bob");
    ScriptedClient& cy = JoinAs("Cy");
    // With teamplay on, this puts Cy on another team, while Ann and Bob keep the same colors.
    Reply(cy, "color 4");
    Run("teamplay 1");
    Frames();
    // Discards what the joins and the settings printed, so that the checks below see chat alone.
    Heard(bob), Heard(cy);

    // The %s must arrive as typed: a player's text may not be used as a format.
    EXPECT_EQ(Reply(ann, "say_team \"go %s left\""), "\1Ann: go %s left\n");
    // The name is matched without regard to case, but it stays in the text that Cy receives. Cy
    // hears this line and not the team's.
    EXPECT_EQ(Reply(ann, "tell cY psst"), "");
    EXPECT_EQ(Heard(bob), "\1Ann: go %s left\n");
    EXPECT_EQ(Heard(cy), "Ann: cY psst\n");

    // An opening quote with nothing behind it counts as an empty text.
    EXPECT_EQ(Reply(ann, "say \""), "\1Ann: \n");
    EXPECT_EQ(Reply(ann, "say " + std::string(900, 'x')).size(), 255u);

    Heard(cy);
    // The console belongs to no team, so its say_team reaches Cy as well. The long line is cut to
    // 255 characters and keeps its newline: 1 + 1 + 252 + 1.
    Run("hostname " + std::string(300, 'h') + "; say_team hello; hostname Home; say \"bye\"");
    Frames();
    EXPECT_EQ(Heard(cy), "\1<" + std::string(252, 'h') + "\n\1<Home> bye\n");
}

TEST_F(CommandsTest, KickingTakesANameOrANumberAndGivesTheReason) {
    Start();
    ScriptedClient& ann = JoinAs("Ann");
    ScriptedClient& bob = JoinAs("Bob");
    ScriptedClient& cy = JoinAs("Cy");
    // Player numbers count from 1, so 2 is Bob in slot 1. The kicks before it name zero, an empty
    // slot, a number too large for an int and an unknown player, and must hit nobody. The extra
    // spaces before the reason are skipped.
    Run("kick # 0; kick # 4; kick # 99999999999; kick Nobody; kick # 2  cheating again");
    EXPECT_EQ(Heard(bob), "Kicked by Console: cheating again\n");
    EXPECT_TRUE(bob.closed);
    // Dee gets the slot that Bob left, and with it his number.
    ScriptedClient& dee = JoinAs("Dee");
    Run("kick # 2");
    // A kick by number keeps the colon even without a reason; the kick by name below has none.
    EXPECT_EQ(Heard(dee), "Kicked by Console: \n");
    EXPECT_TRUE(dee.closed);

    // In a deathmatch a player may not kick others.
    pr_globals.deathmatch() = 1;
    Reply(ann, "kick cy");
    EXPECT_FALSE(cy.closed);
    pr_globals.deathmatch() = 0;
    // Kicking oneself does nothing, as the last check shows.
    Reply(ann, "kick ann");
    Reply(ann, "kick cy");
    EXPECT_EQ(Heard(cy), "Kicked by Ann\n");
    EXPECT_FALSE(ann.closed);
}

TEST_F(CommandsTest, PausingStopsTheClock) {
    Start();
    ScriptedClient& ann = JoinAs("Ann");
    const double before = sv.time;
    EXPECT_EQ(Reply(ann, "pause"), "Ann paused the game\n");
    EXPECT_THAT(Stream(ann.reliable).All(svc_setpause), ElementsAre(ElementsAre(1)));
    // The times must be exactly equal: even the frame that brings the pause may not move the
    // clock.
    EXPECT_EQ(sv.time, before);
    EXPECT_EQ(Reply(ann, "pause"), "Ann unpaused the game\n");
    Run("pausable 0");
    EXPECT_EQ(Reply(ann, "pause"), "Pause not allowed.\n");
    EXPECT_GT(sv.time, before);
}

TEST_F(CommandsTest, CheatsToggleAndDoNothingInADeathmatch) {
    // The game logic really has to kill the player here, or the second kill below would not find a
    // dead one.
    Define(entry::ClientKill, [] { self->health = 0; });
    Start();
    ScriptedClient& client = Join();
    EXPECT_EQ(Reply(client, "notarget"), "notarget ON\n");
    EXPECT_EQ(Reply(client, "notarget"), "notarget OFF\n");
    EXPECT_EQ(Reply(client, "fly"), "flymode ON\n");
    EXPECT_EQ(Reply(client, "noclip"), "noclip ON\n");
    EXPECT_EQ(Reply(client, "noclip"), "noclip OFF\n");

    // From here on the cheats answer nothing and change nothing. The kill command is no cheat and
    // still works.
    pr_globals.deathmatch() = 1;
    for (const char* line : {"god", "fly", "noclip", "give h 999"}) EXPECT_EQ(Reply(client, line), "");
    EXPECT_EQ(Run("cheatme; cheat_jump; telecheat"), "");
    // Flying was switched on before noclip, but leaving noclip leads back to walking.
    EXPECT_EQ(client.player().movetype(), MoveType::Walk);
    EXPECT_EQ(client.player().health(), 100);
    EXPECT_EQ(Reply(client, "kill"), "");
    EXPECT_EQ(Reply(client, "kill"), "Can't suicide -- allready dead!\n");
}

TEST_F(CommandsTest, GiveKnowsEachGamesItems) {
    program.Declare(Field<Float>{"ammo_lava_nails"});
    Start();
    ScriptedClient& client = Join();
    const struct {
        const char* game;
        float weapon;
        const char* line;
        std::array<float, 3> items_nails_lava;
    } kCases[] = {
        {"", 0, "give 9", {128, 0, 0}},
        {"", 0, "give 1", {0, 0, 0}},
        {"", 128, "give n 5", {0, 5, 0}},
        {"", 128, "give l 5", {0, 0, 0}},
        {"-corvanth", 0, "give 9", {8388608, 0, 0}},
        {"-corvanth", 0, "give 6a", {65536, 0, 0}},
        {"-corvanth", 0, "give 6", {16, 0, 0}},
        {"-mevor", 64, "give l 5", {0, 0, 5}},
        {"-mevor", 128, "give l 5", {0, 5, 5}},
        {"-mevor", 128, "give n 5", {0, 0, 0}},
    };
    edict_t& player = client.player();
    float& lava = *player.find(OptionalField::AmmoLavaNails);
    // The game is looked up when the command runs, so one running server can go through the cases
    // of all three. Under -mevor the weapon held decides what nails shows: lava nails at 128, but
    // not at 64.
    for (const auto& [game, weapon, line, expected] : kCases) {
        COM_InitArgv({game});
        player.items() = player.nails() = lava = 0;
        player.weapon() = weapon;
        Reply(client, line);
        EXPECT_EQ((std::array{player.items(), player.nails(), lava}), expected) << game << ' ' << line;
    }
}

TEST_F(CommandsTest, AuthorsCanTeleportTriggerAndCallFunctions) {
    // The world is entity 0 and the four player slots are 1 to 4, so the gate becomes 5 and the
    // sign 6.
    map.AddEntity("gate", {}, {{"targetname", "north"}});
    map.AddEntity("sign", {}, {{"targetname", "south"}});
    const Procedure heal = Define("Heal", [] { self->health += 10; });
    Define("gate", [&] { self->touch = heal; });
    Define("sign", [] {});
    Start();
    ScriptedClient& client = JoinAs("Ann");
    edict_t& player = client.player();

    const Vec3 landing = player.origin();
    EXPECT_EQ(Run("telecheat"), "[Ann] Drop teleport landing!\n");
    // Moves the player off the landing, so that the jump back can be seen.
    player.origin().x += 100;
    EXPECT_THAT(Run("telecheat"), HasSubstr("Teleported!"));
    EXPECT_THAT(player.origin(), IsAt(landing));

    EXPECT_EQ(Run("triggerlist"), "5:north\n6:south\n");
    // The sign has no touch function, so it is listed without a touch. The gate runs Heal with the
    // player as self, which takes the health from 100 to 110.
    EXPECT_EQ(Run("trigger north; trigger south"), "5:north Touch!\n6:south\n");

    // Only self stands for the player: other and time stay what the game logic last left them.
    std::vector<std::tuple<int, int, float>> touches;
    pr_edicts.records[5].set_touch(
        Native([&] { touches.emplace_back(pr_globals.self().number, pr_globals.other().number, pr_globals.time()); }));
    pr_globals.set_other(pr_edicts.records[6]);
    pr_globals.time() = 1234;
    Run("trigger north");
    EXPECT_THAT(touches, ElementsAre(std::tuple(player.number, 6, 1234.0f)));

    Reply(client, "zcexec Heal");
    // Still the 110 that the trigger left: zcexec does nothing until developer is set.
    EXPECT_EQ(player.health(), 110);
    Run("developer 1");
    Reply(client, "zcexec Heal");
    EXPECT_EQ(player.health(), 120);
}

}  // namespace
