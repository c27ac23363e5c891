// Nonsense from clients and from game logic. The sanitizers are the judges here.
#include <cmath>

#include "core/host_state.h"
#include "core/random.h"
#include "net/net.h"
#include "server/monsters.h"
#include "tests/server/server_test.h"

namespace {

using AbuseTest = MultiplayerTest;

// Returns a reference into the array, so the array must live as long as the result is used. The
// size is deduced, which keeps the index in range for every list passed in.
template <typename T, size_t kCount>
const T& AnyOf(const T (&choices)[kCount]) {
    return choices[Random() % kCount];
}

// The values cover a denormal (1e-40), numbers too big for a 32-bit integer (3e9), one that
// overflows when doubled (3e38), the infinities and NaN. Zero is listed twice and so comes up
// twice as often. The result is a copy, because the array ends with the call.
float WildNumber() {
    constexpr float kNumbers[] = {0, 0, 1, -1, 30, -200, 1e-40f, 3e9f, -3e9f, 3e38f, INFINITY, -INFINITY, NAN};
    return AnyOf(kNumbers);
}

TEST_F(AbuseTest, NoClientCanEndTheGameOrGarbleAnothersMessages) {
    constexpr const char* kCommands[] = {"name", "color", "say",    "say_team", "tell",     "pause", "kill", "give",
                                         "kick", "ping",  "status", "spawn",    "prespawn", "begin", "fly",  "noclip"};
    constexpr const char* kWords[] = {" \"",   " '",  " #",        " 2", " -2147483648",
                                      " %s%n", " \n", " \x80\xfe", " 9", " //"};
    Run("deathmatch 1");
    Start();
    ScriptedClient& witness = Join();
    for (int round = 0; round < 200; round++) {
        // Alternates between clients that are fully in the game and ones that have merely
        // connected, since a command may arrive in either state.
        ScriptedClient& intruder = round % 2 ? Join() : Connect();
        for (int i = 0; i < 20; i++) {
            std::string line = AnyOf(kCommands);
            for (int words = Random() % 4; words > 0; words--) line += AnyOf(kWords);
            intruder.Command(line);
        }
        Bytes noise(16 + Random() % 2);
        for (uint8_t& byte : noise) byte = static_cast<uint8_t>(Random());
        // The first byte is fixed, so that the random rest is read as the fields of a move instead
        // of being refused as an unknown message.
        noise[0] = clc_move;
        intruder.Send(noise);
        Frames(2);
        // Gives the slot back. Without this the 200 rounds would run out of slots.
        SV_DropClient(intruder.slot, false);

        ASSERT_FALSE(witness.closed);
        // Stream parses the whole buffer and throws on anything garbled. Emptying the buffer at
        // the same time means that each round checks just the bytes that are new.
        ASSERT_NO_THROW(Stream(std::exchange(witness.reliable, {})));
    }
}

TEST_F(AbuseTest, AFloodOfCommandsCostsNoOtherPlayerTheGame) {
    Start();
    ScriptedClient& witness = Join();
    ScriptedClient& rogue = Join();
    // Has the server treat this player as one from another machine.
    rogue.slot.netconnection->local = false;
    for (const char* line : {"say hello", "tell unconnected hello", "name rogue", "color 3", "pause"}) {
        for (int i = 0; i < 25000; i++) rogue.Command(line);
        Frames(1);
        ASSERT_FALSE(witness.closed) << line;
        // Moves the clock on, so that anything that depends on the time since one flood has 10
        // seconds to pass before the next.
        realtime += 10;
    }
    // The sender of the floods must still be heard as well. The witness's buffer has never been
    // emptied, so reading it here also parses everything the floods have left in it.
    rogue.Command("say sorry");
    Frames(1);
    EXPECT_THAT(Stream(witness.reliable).Text(svc_print), testing::EndsWith("sorry\n"));
}

TEST_F(AbuseTest, AGuestCannotKickThePlayerWhoHostsTheGame) {
    Start();
    ScriptedClient& host = Join();
    ScriptedClient& guest = Join();
    guest.slot.netconnection->local = false;
    // Number 1 is the first slot, that of the host, who joined first.
    guest.Command("kick # 1");
    Frames(1);
    EXPECT_FALSE(host.closed);
}

TEST_F(AbuseTest, GameLogicNeverSeesAHugeViewAngle) {
    Run("impaim 1");
    Start();
    ScriptedClient& rogue = Join();
    kit::Writer move;
    rogue.Send(move.U8(clc_move).F32(0).Vector({-30, 3e38f, 370}).Zeros(8).bytes());
    Frames(1);
    // The pitch passes unchanged and the roll wraps from 370 to 10. For the yaw it matters only
    // that it is below 360, a comparison that NaN would fail too.
    EXPECT_THAT(rogue.player().view_angles(), testing::FieldsAre(-30, testing::Lt(360), 10));
}

// Nothing is asked about where things end up. Each round has to finish without an error, and the
// client must get a datagram that can be parsed.
TEST_F(AbuseTest, PhysicsAndMessagesSurviveAnyNumbersInTheFields) {
    constexpr MoveType kTypes[] = {MoveType::Walk,   MoveType::Step,   MoveType::Fly,    MoveType::Push,
                                   MoveType::NoClip, MoveType::Bounce, MoveType::Follow, MoveType::AttractToPoint};
    map.Add(kit::Wedge({50, -50, 0}, {450, 50, 100}, kit::kEast));
    map.AddBrushEntity("platform", {kit::Box({-100, -100, 0}, {100, 100, 16})}, {}, Vec3{});
    Start();
    const ScriptedClient& client = Join();
    AddBrush(1);
    // Sixteen entities over eight movement types make two of each. All have the player as enemy,
    // which gives those that follow or approach something a target.
    for (int i = 0; i < 16; i++) AddEntity({0, 0, 100}, kTypes[i % std::size(kTypes)]).set_enemy(client.player());

    for (int round = 0; round < 200; round++) {
        // Starts after the world but includes the player, whose own fields go wild too.
        for (edict_t& entity : pr_edicts.in_use().subspan(1)) {
            Vec3* const vectors[] = {&entity.origin(),           &entity.velocity(),   &entity.angles(),
                                     &entity.angular_velocity(), &entity.mins(),       &entity.maxs(),
                                     &entity.move_dir(),         &entity.view_offset()};
            float* const numbers[] = {&entity.frame(), &entity.flags(),   &entity.items(),     &entity.ideal_yaw(),
                                      &entity.frags(), &entity.effects(), &entity.local_time()};
            for (int i = 0; i < 3; i++) (*AnyOf(vectors))[Random() % 3] = WildNumber();
            *AnyOf(numbers) = WildNumber();
            // PF_MoveTowardGoal acts on self, so self must be set first.
            pr_globals.set_self(entity);
            if (entity.movetype() == MoveType::Step) PF_MoveTowardGoal(WildNumber());
        }
        Frames();
        // Entity 1 is the player. Its update must be in every datagram, whatever its origin has
        // become.
        ASSERT_TRUE(Stream(client.datagram).updates.contains(1));
    }
}

}  // namespace
