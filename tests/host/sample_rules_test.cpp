// The sample's rules, in a bare hall and on the test's own clock.
#include <deque>

#include "core/cvar.h"
#include "kit/map.h"
#include "scene/client_state.h"
#include "server/world.h"
#include "tests/support/host_test.h"
#include "tests/support/scripted_client.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Plays the sample game's rules on a dedicated server, in a hall that a test furnishes before
// Begin() compiles it, writes it out and loads it. Scripted clients then join through the server's
// slots and hold a move while the test steps frames until a condition comes true or the wait runs
// out. Tests read and write the players' edicts directly, which needs a client that has signed on.
// When a level ends, SignsOnAgain() takes the same client into the next one.
constexpr MoveCommand kForward{.forward = 320};

class SampleRules : public HostTest {
protected:
    explicit SampleRules(const char* slots = "1") : HostTest({"-dedicated", slots}) {
        hall.Add(kit::Room({-1024, -1024, 0}, {1024, 1024, 256}));
        // This stays the first entity in the hall, so a test can move the start through
        // hall.entities.front().
        hall.AddEntity("info_player_start", {0, 0, 24});
    }

    void TearDown() override {
        // Every test in the fixture also fails on a host error or any mention of a precache, even
        // if its own checks passed.
        EXPECT_THAT(Printed(), Not(testing::AnyOf(HasSubstr("Host_Error"), HasSubstr("precache"))));
        HostTest::TearDown();
    }

    // The settings run in the same line ahead of the map command, so that deathmatch, coop and the
    // limits are in force when the level loads. Without settings the line merely begins with an
    // empty command.
    ScriptedClient& Begin(const std::string& settings = "") {
        base.Write("kestrune/maps/hall.bsp", kit::Compile(hall).bsp);
        Start();
        Run(settings + "; map hall");
        return Join();
    }

    ScriptedClient& Join() {
        // The number of clients so far is the index of the next slot: the first to join gets slot
        // 0, the second slot 1. The fixture must have been given enough slots.
        ScriptedClient& client = clients_.emplace_back(svs.slots[clients_.size()]);
        SignOn(client);
        return client;
    }

    static void SignOn(ScriptedClient& client) {
        // The client gets a way to step the server by one frame, so that both sides can take turns
        // until it has signed on.
        client.SignOn([] { Frames(1); });
    }

    // Waits for the slot to lose its spawned state, which marks the change of level, and returns
    // false if that does not happen in time. The empty move then lets go of the buttons, so that
    // the attack that ended one level is not still held in the next.
    static bool SignsOnAgain(ScriptedClient& client) {
        if (!FramesUntil([&] { return !client.slot.spawned(); })) return false;
        client.Move({});
        SignOn(client);
        return true;
    }

    // Searches everything gathered since the reliable bytes were last cleared, so clear them
    // before checking that a message does not come again.
    static bool Got(const ScriptedClient& client, std::string_view text) {
        return AsText(client.reliable).find(text) != std::string_view::npos;
    }

    kit::Map hall;

private:
    // A deque keeps references to its elements valid when it grows at the end, so the client from
    // Begin() survives a later Join().
    std::deque<ScriptedClient> clients_;
};

TEST_F(SampleRules, AJumpClearsAHighLedgeOncePerPress) {
    hall.Add(kit::Box({64, -64, 0}, {1024, 64, 40}));
    ScriptedClient& client = Begin();
    client.Move(kForward);
    Frames(30);
    ASSERT_LT(client.player().origin().x, 64);
    client.Move(kForward, {}, kButtonJump);
    Frames(50);
    EXPECT_GT(client.player().origin().x, 64);
    // On the ledge the origin rests near 40 + 24 = 64. Rising above 65 with the button still down
    // would be a second jump from one press.
    EXPECT_FALSE(FramesUntil([&] { return client.player().origin().z > 65; }, 1));
}

TEST_F(SampleRules, ASwimmerRunsOutOfBreathAndClimbsAshore) {
    hall.Add(kit::Room({-128, -128, -200}, {128, 128, 0}));
    // The water ends 16 units below the hall's floor, so the swimmer has to get over a rim to come
    // ashore.
    hall.Add(kit::Box({-128, -128, -200}, {128, 128, -16}, "*water", kit::Contents::Water));
    ScriptedClient& client = Begin();
    const auto is_hurt = [&] { return client.player().health() < 100; };
    // The two waits follow each other, so the first harm must come after 12 but before 12 + 6 =
    // 18.
    EXPECT_FALSE(FramesUntil(is_hurt, 12));
    EXPECT_TRUE(FramesUntil(is_hurt, 6));
    client.Move(kForward, {}, kButtonJump);
    // The pool ends at x = 128, so past 200 the player is on the hall's floor.
    EXPECT_TRUE(FramesUntil([&] { return client.player().origin().x > 200; }));
}

TEST_F(SampleRules, PickupsFillUpToTheirLimitsAndGoAlongToTheNextMap) {
    float x = 0;
    for (const char* name : {"pickup_health", "pickup_ammo", "pickup_armor", "pickup_armor", "pickup_armor"}) {
        // The step is added before use, which puts the five pickups at x = 100 to 500, all on the
        // way to the exit at 700.
        hall.AddEntity(name, {x += 100, 0, 24});
    }
    hall.AddBrushEntity("zone_exit", {kit::Box({700, -64, 0}, {764, 64, 128})}, {{"map", "hall"}});
    ScriptedClient& client = Begin();
    client.player().health() = 40;
    client.Move(kForward, {}, kButtonJump);
    client.Move(kForward);
    // A player who can no longer move shows that the exit was reached and the intermission has
    // begun.
    ASSERT_TRUE(FramesUntil([&] { return client.player().movetype() == MoveType::None; }));
    EXPECT_FALSE(FramesUntil([&] { return !client.slot.spawned(); }, 20)) << "the intermission waits for a key";

    client.Move({}, {}, kButtonAttack);
    ASSERT_TRUE(SignsOnAgain(client));
    // The 40 set above plus 25 from the pickup. A player who starts afresh has 100, so 65 also
    // proves that the state went along.
    EXPECT_EQ(client.player().health(), 65);
    EXPECT_EQ(client.player().shells(), 30);
    EXPECT_EQ(client.player().armor(), 100);
}

TEST_F(SampleRules, AWardenHuntsThePlayerDownAndTheLevelStartsOver) {
    hall.AddEntity("monster_warden", {500, 200, 24});
    ScriptedClient& client = Begin();
    client.player().armor() = 50;
    ASSERT_TRUE(FramesUntil([&] { return client.player().health() < 100; }));
    // The first blow costs 100 - 92 = 8 health and 50 - 40 = 10 armour, 18 in all.
    EXPECT_EQ(client.player().health(), 92);
    EXPECT_EQ(client.player().armor(), 40);

    ASSERT_TRUE(FramesUntil([&] { return client.player().health() <= 0; }, 40));
    client.Move({}, {}, kButtonAttack);
    ASSERT_TRUE(SignsOnAgain(client));
    // Full health shows a fresh start and not the dead player's state carried over.
    EXPECT_EQ(client.player().health(), 100);
}

TEST_F(SampleRules, AWispShootsFromAfarButNotThroughAWall) {
    hall.Add(kit::Box({200, -100, 0}, {216, 100, 256}));
    hall.AddEntity("monster_wisp", {400, 0, 64});
    edict_t& player = Begin().player();
    EXPECT_FALSE(FramesUntil([&] { return player.health() < 100; }, 5));
    // From here the line to the wisp runs along x = 400, clear of the wall at 200 to 216.
    player.origin() = {400, 500, 25};
    EXPECT_TRUE(FramesUntil([&] { return player.health() < 100; }));
}

TEST_F(SampleRules, EmbersKillMonstersAndAnEmptyWeaponKindlesMore) {
    hall.AddEntity("monster_warden", {300, 0, 24});
    hall.AddEntity("monster_wisp", {600, 0, 32});
    ScriptedClient& client = Begin();
    // The monsters must not notice the player, who stands still and fires along the line on which
    // both of them wait.
    client.player().set(EntityFlag::NoTarget);
    client.Move({}, {}, kButtonAttack);
    EXPECT_TRUE(FramesUntil([] { return pr_globals.killed_monsters() == 2; }));
    EXPECT_EQ(pr_globals.total_monsters(), 2);

    // The attack is still held from above, so the shells run down to nothing. Only after it is let
    // go may the ammunition grow again.
    ASSERT_TRUE(FramesUntil([&] { return client.player().shells() == 0; }, 20));
    client.Move({});
    EXPECT_TRUE(FramesUntil([&] { return client.player().current_ammo() == 3; }, 15));
}

TEST_F(SampleRules, ADoorStaysOpenForAPlayerAndZonesSpeakOnce) {
    hall.AddBrushEntity("mover_door", {kit::Box({-8, -64, 0}, {8, 64, 128})}, {{"travel", Vec3{0, 0, 120}}});
    hall.AddBrushEntity("zone_hint", {kit::Box({-900, -64, 0}, {-200, 64, 128})}, {{"message", "Mind the step"}});
    hall.AddBrushEntity("zone_fog", {kit::Box({-900, -64, 0}, {-200, 64, 128})}, {{"message", "cellar"}});
    hall.AddEntity("prop_mist", {0, 200, 24});
    // Near enough to open the door at once, but outside the two zones, which end at x = -200.
    hall.entities.front().origin = {-60, 0, 24};
    ScriptedClient& client = Begin();
    // The world has record 0 and the single client slot record 1. The start follows as 2 and the
    // door as 3, which the class name confirms.
    const edict_t& door = pr_edicts.records[3];
    ASSERT_EQ(door.classname(), "mover_door");
    ASSERT_TRUE(FramesUntil([&] { return door.origin().z == 120; }));
    EXPECT_FALSE(FramesUntil([&] { return door.origin().z != 120; }, 5));

    client.player().origin() = {-400, 0, 25};
    Frames(2);
    EXPECT_TRUE(Got(client, "Mind the step") && Got(client, "loadzone cellar\n"));
    // The player stays inside both zones while the door closes, so a zone that spoke twice would
    // fill the emptied buffer again.
    client.reliable.clear();
    EXPECT_TRUE(FramesUntil([&] { return door.origin().z == 0; }));
    EXPECT_FALSE(Got(client, "Mind the step") || Got(client, "loadzone"));
    EXPECT_TRUE(sv.model_precache.Find("progs/fx_fogmakerlite.mdl"));
}

using SampleClientPrograms = HostTest;

TEST_F(SampleClientPrograms, CountTheMonstersAndSoundAHeartbeatWhileHealthIsLow) {
    Start();
    Run("map start");
    ASSERT_TRUE(FramesUntil([] { return cls.signed_on(); }));
    EXPECT_EQ(Run("tally"), "Monsters still about: " + std::to_string(ToInt(pr_globals.total_monsters())) + "\n");
    for (const float health : {20.0f, 60.0f}) {
        svs.slots[0].edict().health() = health;
        // The new health is written on the server, and the frames give it time to reach the
        // client's programs.
        Frames(2);
        EXPECT_EQ(Cvar_VariableValue("r_hearthbeat"), health == 20);
    }
}

class SampleMatch : public SampleRules {
protected:
    SampleMatch() : SampleRules("4") {}

    // The first player stands in the middle and fires at the second.
    std::pair<ScriptedClient&, ScriptedClient&> Duel(const std::string& settings) {
        // The declarations run from left to right, so the first player has slot 0 before the
        // second joins.
        ScriptedClient &first = Begin(settings), &second = Join();
        second.player().origin() = {400, 0, 25};
        first.Move({}, {}, kButtonAttack);
        return {first, second};
    }
};

TEST_F(SampleMatch, TheFragLimitEndsTheLevel) {
    const auto [first, second] = Duel("deathmatch 1; fraglimit 1");
    ASSERT_TRUE(FramesUntil([&] { return first.player().frags() == 1; }));
    ASSERT_TRUE(SignsOnAgain(first));
    EXPECT_EQ(first.player().frags(), 0);
}

TEST_F(SampleMatch, TheTimeLimitEndsTheLevelThoughNobodyPressesAKey) {
    hall.AddEntity("monster_warden", {300, 0, 24});
    ScriptedClient& client = Begin("deathmatch 1; timelimit 0.1");
    // The warden was put in the hall, but deathmatch leaves monsters out.
    EXPECT_EQ(pr_globals.total_monsters(), 0);
    client.Command("kill");
    Frames(1);
    EXPECT_EQ(client.player().frags(), -1);
    // No button is ever pressed here. The level must outlast this wait, yet change by itself
    // during the next one.
    EXPECT_FALSE(FramesUntil([&] { return !client.slot.spawned(); }, 10));
    EXPECT_TRUE(SignsOnAgain(client));
}

TEST_F(SampleMatch, FriendsCannotHurtEachOther) {
    const auto [first, second] = Duel("coop 1");
    EXPECT_FALSE(FramesUntil([&] { return second.player().health() < 100; }, 3));
    // Spent shells show that the first player did fire, so the second was spared by the rules.
    EXPECT_LT(first.player().shells(), 18);
}

}  // namespace
