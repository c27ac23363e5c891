// The sample game on the real dedicated server, played by clients over UDP.
#include <algorithm>
#include <deque>
#include <sstream>

#include "core/text.h"
#include "kit/map.h"
#include "sample/levels/landmarks.h"
#include "tests/support/core_test.h"
#include "tests/support/engine_process.h"
#include "tests/system/protocol_client.h"

namespace {

using namespace sample::start;
using testing::HasSubstr;
using testing::Not;

constexpr int kRunning = 320;

class DedicatedPlay : public CoreTest {
protected:
    DedicatedPlay() : CoreTest({"-ip", "127.0.0.1"}) {
        UdpDriver().Init();
        home.LinkSample();
    }

    // Every test must have called Serve, as this uses the server unasked. The clients are polled
    // while it shuts down, and its whole output is searched, so an error in mid-game fails the
    // test even if play went on.
    void TearDown() override {
        server->Type("quit\n");
        EXPECT_TRUE(Await([&] { return !server->Running(); }));
        EXPECT_EQ(server->Wait(), 0) << server->errors();
        EXPECT_THAT(server->output(), Not(testing::AnyOf(HasSubstr("Host_Error"), HasSubstr("precache"))));
    }

    void Serve(const std::string& map, const std::string& slots = "8") {
        // With port 0 the system picks a free one, so test runs do not collide. The number is then
        // asked for on the console.
        server.emplace(home,
                       std::vector<std::string>{"-dedicated", slots, "-ip", "127.0.0.1", "-port", "0", "+map", map});
        ASSERT_TRUE(server->WaitFor("Initialized")) << server->errors();
        const std::string answer = server->Ask("port");
        // Skips to the first digit, and stoi stops behind the last: an answer such as "port 40123"
        // gives 40123.
        port_ = static_cast<uint16_t>(std::stoi(answer.substr(answer.find_first_of("0123456789"))));
        map_ = map;
    }

    // Serves a copy of the first map whose only deathmatch start is at the spot.
    void ServeFrom(const sample::Spot& spot) {
        constexpr size_t kEntityLumpEntry = 4;
        std::string bsp = home.Read("vx1/maps/start.bsp").value();
        // The entry is two 32-bit numbers, the offset of the entity text and its length. The text
        // ends with a zero byte, which is where the copy stops.
        ByteReader entry(AsBytes(bsp).subspan(kEntityLumpEntry));
        std::string entities = bsp.c_str() + entry.I32();
        const std::string start = "info_player_deathmatch";
        // Each search begins at the front again; it ends because the replacement does not contain
        // the name.
        for (size_t at; (at = entities.find(start)) != std::string::npos;) entities.replace(at, start.size(), "light");
        entities += COM_TempPrintf("{ \"classname\" \"%s\" \"origin\" \"%g %g %g\" }\n", start.c_str(), spot.origin.x,
                                   spot.origin.y, spot.origin.z);

        // The new text goes behind the file, so no other offset changes, and the old text stays
        // where it was, unused. A file of 1000 bytes with 200 characters of text gets the entry
        // 1000, 201, the one being for the closing zero.
        const kit::Bytes moved = kit::Writer().I32(bsp.size()).I32(entities.size() + 1).bytes();
        bsp.replace(kEntityLumpEntry, moved.size(), AsText(moved));
        // Not into vx1, which is a link to the sample that all tests share.
        home.Write("kestrune/maps/visit.bsp", bsp + entities + '\0');
        Serve("visit");
    }

    // Clients do nothing unless polled, so all waiting during play has to go through here: a
    // client left out would neither answer the server nor see what happens.
    bool Await(const std::function<bool()>& condition) {
        return Eventually([&] {
            for (ProtocolClient& client : clients_) client.Poll();
            return condition();
        });
    }

    ProtocolClient& Join(const std::string& name = "Wren") {
        ProtocolClient& client = clients_.emplace_back(port_, name);
        // Throws because gtest's ASSERT macros work only in functions that return void.
        if (!Await([&] { return client.IsPlaying(map_); })) throw std::runtime_error("no signon: " + server->output());
        return client;
    }

    // The client runs straight ahead from here on, and does not stop at the walk's end. Whoever
    // wants it to stop changes the controls.
    ProtocolClient& SetOut(const sample::Walk& walk) {
        ServeFrom(walk.from);
        ProtocolClient& client = Join();
        client.controls = {.yaw = walk.from.yaw, .forward = kRunning};
        return client;
    }

    // The tolerance is the stride of the server's longest frame.
    testing::AssertionResult Reaches(const ProtocolClient& client, Vec3 place) {
        // At a speed of 320, 32 units are a tenth of a second's run.
        if (Await([&] { return client.HasPassed(place, 32); })) return testing::AssertionSuccess();
        const Vec3 at = client.origin();
        return testing::AssertionFailure() << "stopped at " << at.x << " " << at.y << " " << at.z;
    }

    TempDir home;
    std::optional<EngineProcess> server;

private:
    // A deque, since Join hands out references, which a vector would invalidate when the next
    // client joins.
    std::deque<ProtocolClient> clients_;
    uint16_t port_ = 0;
    std::string map_;
};

TEST_F(DedicatedPlay, APlayerWalksTheNaveClimbsTheStairsAndPassesTheDoor) {
    const ProtocolClient& client = SetOut(kNave);
    // The controls are never touched in between, so the three walks have to follow one another in
    // a single direction.
    for (const sample::Walk& walk : {kNave, kStairs, kDoor}) ASSERT_TRUE(Reaches(client, walk.to));
}

TEST_F(DedicatedPlay, APlayerClimbsTheSlope) { EXPECT_TRUE(Reaches(SetOut(kSlope), kSlope.to)); }

// The place to reach is the teleporter's target, not the end of the walk that leads into it.
TEST_F(DedicatedPlay, APlayerIsTeleported) { EXPECT_TRUE(Reaches(SetOut(kTeleporter), kTeleportTarget.origin)); }

TEST_F(DedicatedPlay, APlayerSinksInThePoolAndSwimsUp) {
    ProtocolClient& client = SetOut(kPool);
    ASSERT_TRUE(Await([&] { return client.level.swimming; }));
    // With no controls at all the player has to sink by himself. Holding jump then has to lift him
    // from 60 below the surface to within 10 of it.
    client.controls = {};
    ASSERT_TRUE(Await([&] { return client.origin().z < kPoolSurface - 60; }));
    client.controls.buttons = kButtonJump;
    EXPECT_TRUE(Await([&] { return client.origin().z > kPoolSurface - 10; }));
}

TEST_F(DedicatedPlay, APlayerRidesTheLiftUpAndDown) {
    ProtocolClient& client = SetOut(kLift);
    const auto is_at_height = [&](float z) { return std::abs(client.origin().z - z) < 1; };
    ASSERT_TRUE(Await([&] { return client.origin().y > kLift.to.y - 16; }));
    client.controls.forward = 0;
    // The top comes first, because the height at the bottom is also the one he starts from, and
    // checking it earlier would prove nothing. Nothing is pressed on the way down.
    ASSERT_TRUE(Await([&] { return is_at_height(kLift.to.z + kLiftTravel.z); })) << client.origin().z;
    EXPECT_TRUE(Await([&] { return is_at_height(kLift.to.z); }));
}

TEST_F(DedicatedPlay, TwoPlayersChatFightAndLeave) {
    ServeFrom(kPlayerStart);
    ProtocolClient& wren = Join("Wren");
    ProtocolClient& kite = Join("Kite");
    kite.Command("say good evening");
    EXPECT_TRUE(Await([&] { return wren.Heard("Kite: good evening"); }));

    // Both arrived on one spot. Kite walks off, and Wren fires after him.
    kite.controls = {.yaw = kPlayerStart.yaw, .forward = kRunning};
    ASSERT_TRUE(Await([&] { return kite.origin().y > wren.origin().y + 100; }));
    kite.controls.forward = 0;
    // The aim is worked out anew at each poll, from where Wren last saw Kite. For a way of (0,
    // 200, 0) the yaw is 90 and the pitch about 4.6; a higher target makes the pitch smaller, so
    // positive looks down. 57.3 is degrees per radian.
    ASSERT_TRUE(Await([&] {
        const Vec3 way = wren.level.in_view[kite.level.own_entity].origin - wren.origin();
        wren.controls = {.pitch = std::atan2(16 - way.z, std::hypot(way.x, way.y)) * 57.3f,
                         .yaw = std::atan2(way.y, way.x) * 57.3f,
                         .buttons = kButtonAttack};
        return kite.level.health <= 0;
    }));
    // Lets go of the trigger before Kite comes back, or he might be shot again before his health
    // is seen at 100.
    wren.controls = {};
    // Wren joined first, so the frag is counted in slot 0.
    EXPECT_TRUE(Await([&] { return kite.level.frags[0] == 1 && kite.Heard("Kite was snuffed out by Wren"); }));
    kite.controls.buttons = kButtonJump;
    EXPECT_TRUE(Await([&] { return kite.level.health == 100 && wren.level.in_view.contains(kite.level.own_entity); }));

    kite.Leave();
    EXPECT_TRUE(
        Await([&] { return wren.Heard("Kite has gone") && !wren.level.in_view.contains(kite.level.own_entity); }));
    EXPECT_THAT(server->Ask("status"), testing::AllOf(HasSubstr("Wren"), Not(HasSubstr("Kite"))));
}

TEST_F(DedicatedPlay, TheExitTakesEveryoneThroughAnIntermissionToTheNextMap) {
    ProtocolClient& wren = SetOut(kExit);
    // Kite never moves, so what he sees shows that one player's exit takes everybody along.
    const ProtocolClient& kite = Join("Kite");
    ASSERT_TRUE(Await([&] { return wren.level.intermission && kite.level.intermission; }));
    // Wren's button alone ends the intermission for both.
    wren.controls = {.buttons = kButtonJump};
    ASSERT_TRUE(Await([&] { return wren.IsPlaying("ridge") && kite.IsPlaying("ridge"); }));
    EXPECT_FALSE(kite.level.intermission);
    EXPECT_EQ(kite.level.health, 100);
}

TEST_F(DedicatedPlay, AMapOf1500EntitiesSignsOn) {
    constexpr int kThings = 1500;
    // Rows of 50, 32 units apart. The last, number 1499, is in column 49 of row 29, at (768, 928,
    // 24), still inside the hall. The start at y -512 lies clear of the grid.
    const auto place = [](int i) {
        return Vec3{-800 + 32.0f * static_cast<float>(i % 50), 32.0f * static_cast<float>(i / 50), 24};
    };
    kit::Map map;
    map.Add(kit::Room({-1024, -1024, 0}, {1024, 1024, 256}));
    map.AddEntity("info_player_deathmatch", {0, -512, 24});
    for (int i = 0; i < kThings; ++i) map.AddEntity("pickup_ammo", place(i));
    home.Write("kestrune/maps/store.bsp", kit::Compile(map).bsp);
    Serve("store");

    const ProtocolClient& client = Join();
    // More than the pickups alone, as other entities have baselines too. The highest entity number
    // must belong to the last pickup, so none was dropped or moved.
    EXPECT_GT(client.level.baselines.size(), size_t{kThings});
    EXPECT_EQ(client.level.baselines.rbegin()->second.origin, place(kThings - 1));
    EXPECT_GT(client.level.in_view.size(), 300u) << "as many as fit a datagram";
}

// Loading links every entity, which gives a box even to markers that had none, and runs "RestoreGame".
std::string LastingState(const std::string& savegame) {
    // The quotes are part of the keys, so that "time" does not also drop longer names that begin
    // alike.
    constexpr std::string_view kRenewed[] = {"\"absmin\"", "\"absmax\"",   "\"self\"", "\"other\"",
                                             "\"time\"",   "\"fog_zone\"", "\"chain\""};
    std::istringstream lines(savegame);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (std::ranges::none_of(kRenewed, [&](auto key) { return line.starts_with(key); })) kept += line + '\n';
    }
    return kept;
}

TEST_F(DedicatedPlay, ASavedGameLoadsToTheSameState) {
    home.Write("kestrune/autoexec.cfg", "");  // Saves go into this folder, which the engine does not make.
    Serve("start", "1");
    ProtocolClient& client = Join();
    // Running and firing make the state differ from that of a freshly started map, so a load that
    // merely restarted it would show.
    client.controls = {.yaw = kPlayerStart.yaw, .forward = kRunning, .buttons = kButtonAttack};
    ASSERT_TRUE(Reaches(client, kDoor.from.origin));

    server->Type("save before\n");
    ASSERT_TRUE(Await([&] { return home.Read("kestrune/before.sav").has_value(); })) << server->output();
    // Both commands are on one line, so that the second save follows the load as closely as
    // possible and little play comes between.
    server->Type("load before; save after\n");
    ASSERT_TRUE(Await([&] { return home.Read("kestrune/after.sav").has_value(); })) << server->output();
    // Makes sure that the save really holds the level's monsters; two empty files would also be
    // equal.
    EXPECT_THAT(*home.Read("kestrune/before.sav"), HasSubstr("monster_warden"));
    EXPECT_EQ(LastingState(*home.Read("kestrune/after.sav")), LastingState(*home.Read("kestrune/before.sav")));
}

}  // namespace
