// Slots from the command line, the spawning of maps, and what becomes of the clients when one fails.
#include "core/args.h"
#include "core/host_state.h"
#include "tests/server/server_test.h"

namespace {

using namespace kit::program;
using testing::ElementsAre;
using testing::HasSubstr;
using SpawnTest = ServerTest;

// Spawns maps with SpawnServer and checks what it leaves in sv, svs and pr_edicts and what the
// clients were sent. A test adds to map and program before Install or Start, which write them out.
// Messages gives the message keys of the entities in use, in the order of their slots, and so
// shows who got past the spawn filter. Clients are driven on by Frames and keep what they were
// sent in their reliable stream.
std::vector<std::string> Messages() {
    std::vector<std::string> messages;
    for (const edict_t& entity : pr_edicts.in_use()) {
        if (!entity.free && !entity.message().empty()) messages.emplace_back(entity.message());
    }
    return messages;
}

// The limit is at least 8 and the count at most 16: "-listen 4" gives 4 slots of 8, "-listen 100"
// gives 16 of 16. A count that is 0 or absent becomes 8, also when another argument follows
// "-dedicated".
TEST_F(SpawnTest, CommandLineSizesTheSlots) {
    const struct {
        std::vector<std::string> arguments;
        int clients, limit;
    } kCases[] = {{{}, 1, 8},
                  {{"-dedicated"}, 8, 8},
                  {{"-listen", "0"}, 8, 8},
                  {{"-listen", "100"}, 16, 16},
                  {{"-listen", "4"}, 4, 8},
                  {{"-dedicated", "+map", "start"}, 8, 8}};
    for (const auto& [arguments, clients, limit] : kCases) {
        COM_InitArgv(arguments);
        Host_InitMaxClients();
        EXPECT_EQ(svs.maxclients, clients);
        EXPECT_EQ(svs.maxclientslimit, limit);
        EXPECT_EQ(deathmatch.on(), clients > 1);
    }
    COM_InitArgv({"-dedicated", "-listen"});
    EXPECT_THAT(Host_InitMaxClients, Fails<FatalError>("Only one of"));
}

TEST_F(SpawnTest, SkillAndDeathmatchFilterEntitiesButNeverTheWorld) {
    // The world carries all four filter bits and must still head each list below.
    map.keys = {{"message", "world"}, {"spawnflags", 256 + 512 + 1024 + 2048}};
    for (const auto& [name, flag] :
         {std::pair{"not easy", 256.0}, {"not medium", 512.0}, {"not hard", 1024.0}, {"solo", 2048.0}}) {
        map.AddEntity("thing", {}, {{"message", name}, {"spawnflags", flag}});
    }
    map.AddEntity("unknown", {}, {{"message", "has no spawn function"}});
    Define("thing", [] {});
    Install();

    // The skill is rounded and held to 0 through 3 unless mod_turbo is set, and skill 3 heeds the
    // "not hard" bit. In deathmatch the skill bits no longer count and the 2048 bit alone removes
    // an entity. No case puts deathmatch or mod_turbo back, so the one that sets them stands last.
    const struct {
        const char* settings;
        int skill;
        std::vector<std::string> kept;
    } kCases[] = {
        {"skill -1", 0, {"world", "not medium", "not hard", "solo"}},
        {"skill 1.4", 1, {"world", "not easy", "not hard", "solo"}},
        {"skill 5", 3, {"world", "not easy", "not medium", "solo"}},
        {"skill 5; mod_turbo 1; deathmatch 1", 5, {"world", "not easy", "not medium", "not hard"}},
    };
    for (const auto& expected : kCases) {
        Run(expected.settings);
        ASSERT_TRUE(SpawnServer("hall"));
        EXPECT_EQ(skill.integer(), expected.skill);
        EXPECT_EQ(Messages(), expected.kept) << expected.settings;
    }
}

TEST_F(SpawnTest, FindsMapsInTheOtherFolders) {
    Install();
    Put("maps/hl/far.bsp", kit::Compile(map).bsp);
    ASSERT_TRUE(SpawnServer("far"));
    EXPECT_EQ(sv.modelname, "maps/hl/far.bsp");
    // The clock has already run to 1.2 when SpawnServer returns, without a call of Frames.
    EXPECT_DOUBLE_EQ(sv.time, 1.2);
}

TEST_F(SpawnTest, NamesThatCouldRunCommandsLeaveTheGameRunning) {
    Start();
    for (const std::string& name :
         {std::string("a;quit"), {"a\nquit"}, {"a\"b"}, {"../hall"}, {}, std::string(64, 'a')}) {
        EXPECT_FALSE(SpawnServer(name)) << name;
        // A bad name has to be turned down before the running level is touched, unlike the
        // failures in the next test, which end the game.
        EXPECT_TRUE(sv.active);
    }
}

TEST_F(SpawnTest, AFailedSpawnDropsItsClientsAndTheNextOneWorks) {
    // The think is due at time 1 and a spawn runs the clock past that, so the error is raised
    // inside SpawnServer.
    Define("faulty", [] { self->think = Procedure{"Missing", 5}, self->nextthink = 1; });
    Install();
    kit::Map faulty = map;
    faulty.AddEntity("faulty", {});
    Put("maps/faulty.bsp", kit::Compile(faulty).bsp);
    // A bsp file begins with its version, so this one claims a format that the loader does not
    // know.
    Bytes future = kit::Compile(map).bsp;
    future[0] = 99;
    Put("maps/future.bsp", future);
    // Hall is already written, so these entities reach just the crowded map. With the world's own
    // model they are more than kMaxModels.
    for (int i = 0; i < kMaxModels; i++) map.AddBrushEntity("wall", {kit::Box({0, 0, 0}, {8, 8, 8})});
    Put("maps/crowded.bsp", kit::Compile(map).bsp);

    for (const std::string name : {"missing", "future", "crowded", "faulty"}) {
        // Each round spawns hall anew, which also proves that the failure of the round before left
        // nothing in the way.
        ASSERT_TRUE(SpawnServer("hall"));
        ScriptedClient& client = Join();
        if (name == "faulty") {
            EXPECT_THROW(SpawnServer(name), HostError);
        } else {
            EXPECT_FALSE(SpawnServer(name));
            EXPECT_THAT(Printed(), HasSubstr("Couldn't spawn server"));
        }
        EXPECT_FALSE(sv.active);
        EXPECT_TRUE(client.closed) << name;
        EXPECT_FALSE(Stream(client.reliable).All(svc_disconnect).empty());
        EXPECT_EQ(net_activeconnections, 0);
    }
}

TEST_F(SpawnTest, FifteenHundredEntitiesSignOnAndMoreThanTheSignonHoldsEndTheGame) {
    for (int i = 0; i < 1500; i++) map.AddEntity("thing", {static_cast<float>(i % 500), 0, 32});
    Define("thing", [] { self->model = test_level::kPlayerModel, self->model_index = 2; });
    Start();
    ScriptedClient& client = Connect();
    client.SignOn([] { Frames(); });
    EXPECT_TRUE(client.slot.spawned());
    // The 1500 things, the world and the single client slot make 1502.
    EXPECT_EQ(Stream(client.reliable).All(svc_spawnbaseline).size(), 1502u);

    // These writes add 9600 bytes. They pass without complaint, and the next frame raises the
    // error.
    for (int i = 0; i < 600; i++) SZ_WriteData(sv.signon, Bytes(16));
    EXPECT_THAT([] { Frames(); }, Fails<HostError>("signon"));
}

TEST_F(SpawnTest, APlayerCarriesItsStateToTheNextLevel) {
    Define(entry::SetNewParms, [] { globals.spawn_parm(3) = 25; });
    Define(entry::SetChangeParms, [] { globals.spawn_parm(3) = self->shells; });
    Define(entry::ClientConnect, [] { self->shells = globals.spawn_parm(3); });
    Start();
    ScriptedClient& client = Join();
    EXPECT_EQ(client.player().shells(), 25);
    client.player().shells() = 7;
    pr_globals.serverflags() = 5;

    // The second change comes before the client is back in the game.
    for (int change = 0; change < 2; change++) {
        // Saving comes before the spawn, which replaces the player's entity. In the second round
        // the client has not spawned yet, so its kept parms must stand: reading the fresh entity
        // would lose the 7 shells.
        SV_SaveSpawnparms();
        ASSERT_TRUE(SpawnServer("hall"));
    }
    client.SignOn([] { Frames(); });
    const Stream stream(client.reliable);
    EXPECT_THAT(stream.Text(svc_stufftext), testing::StartsWith("reconnect\n"));
    // Two changes still make one signon, with each stage sent once and in order.
    EXPECT_THAT(stream.All(svc_signonnum), ElementsAre(ElementsAre(1), ElementsAre(2), ElementsAre(3)));
    EXPECT_EQ(client.player().shells(), 7);
    EXPECT_EQ(pr_globals.serverflags(), 5);
}

}  // namespace
