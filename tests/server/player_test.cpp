// How a player moves: from the move message to the new position.
#include "tests/server/server_test.h"

namespace {

// Tests add to the map first and then call Enter, because Start compiles the map as it is at that
// moment. Both pointers are null until then.
class PlayerTest : public ServerTest {
protected:
    void Enter() {
        Start();
        client = &Join();
        player = &client->player();
    }

    // The move stays in force afterwards, so later calls of Frames go on with the same input until
    // another move is given.
    void Hold(const MoveCommand& move, int frames, Vec3 angles = {}) {
        client->Move(move, angles);
        Frames(frames);
    }

    void Place(Vec3 origin, Vec3 velocity = {}) {
        player->origin() = origin;
        player->velocity() = velocity;
    }

    ScriptedClient* client = nullptr;
    edict_t* player = nullptr;
};

constexpr MoveCommand kRun{.forward = 400};

// The wish of 400 is cut to 320, and a frame adds at most 10 * 320 * 0.05 = 160. Friction takes a
// fifth of the speed each frame, so 320 becomes 256; below 100 it takes a steady 20, which is what
// brings the player to a full stop.
TEST_F(PlayerTest, RunsUpToTheSpeedLimitAndStopsByFriction) {
    Enter();
    Hold(kRun, 1);
    EXPECT_THAT(player->velocity(), IsAt({160, 0, 0}));
    Frames(10);
    EXPECT_THAT(player->velocity(), IsAt({320, 0, 0}));
    Hold({}, 1);
    EXPECT_THAT(player->velocity(), IsAt({256, 0, 0}));
    Frames(12);
    EXPECT_EQ(player->velocity(), Vec3{});
}

TEST_F(PlayerTest, ClimbsAStepOf18ButNotOf19) {
    map.Add(kit::Box({100, -50, 0}, {512, 50, 18}));
    map.Add(kit::Box({100, 150, 0}, {512, 250, 19}));
    Enter();
    Hold(kRun, 50);
    // The player is 32 wide: it stops at 496 before the wall at 512, and at 84 before a block at
    // 100 that it cannot climb.
    EXPECT_THAT(player->origin(), IsAt({496, 0, 42}));
    Place({0, 200, 24.1f});
    Frames(50);
    EXPECT_THAT(player->origin(), IsAt({84, 200, 24}));

    Run("sv_nostep 1");
    Place({0, 0, 24.1f});
    Frames(50);
    EXPECT_THAT(player->origin(), IsAt({84, 0, 24}));
}

TEST_F(PlayerTest, SlidesAlongAWallIntoTheCornerAndRestsThere) {
    Enter();
    Hold(kRun, 120, {0, 30, 0});
    EXPECT_THAT(player->origin(), IsAt({496, 496, 24}));
    EXPECT_THAT(player->velocity(), IsAt({}));
}

TEST_F(PlayerTest, WalksUpAGentleSlopeLookingUpAndSlidesOffASteepOne) {
    // This slope rises 1 in 4 and counts as floor. The other rises 2 in 1, too steep to stand on,
    // so a player dropped on it ends on the floor beside it.
    map.Add(kit::Wedge({50, -50, 0}, {450, 50, 100}, kit::kEast));
    map.Add(kit::Wedge({50, 150, 0}, {150, 250, 200}, kit::kEast));
    Enter();
    Hold(kRun, 16);
    EXPECT_GT(player->origin().z, 60);
    EXPECT_TRUE(player->has(EntityFlag::OnGround));
    EXPECT_LT(player->ideal_pitch(), -1);

    Place({90, 200, 200});
    Hold({}, 40);
    EXPECT_NEAR(player->origin().z, 24, 0.1);
}

// In the air the wished speed is cut to 30, however large the input. Gravity has worked for six
// frames, the one before the input included.
TEST_F(PlayerTest, AirControlAddsThirtyUnitsAtMost) {
    Enter();
    Place({0, 0, 200}, {100, 0, 0});
    Frames();
    Hold({.side = 400}, 5);
    EXPECT_NEAR(player->velocity().y, -30, 0.1);
    EXPECT_NEAR(player->velocity().z, -6 * 800 * kFrameSeconds, 0.1);
}

// Friction looks 16 units ahead of the player. From x 290 that is 306, past the block's end at
// 300, so the loss of 40 becomes 80.
TEST_F(PlayerTest, FrictionDoublesAtALedge) {
    map.Add(kit::Box({100, -50, 0}, {300, 50, 64}));
    Enter();
    for (const auto& [x, left] : {std::pair{200.0f, 160.0f}, {290.0f, 120.0f}}) {
        Place({x, 0, 88.03125f}, {200, 0, 0});
        Frames();
        EXPECT_NEAR(player->velocity().x, left, 0.1);
    }
}

TEST_F(PlayerTest, WadesSwimsAndSinks) {
    map.Add(kit::Box({100, -512, 0}, {512, 512, 150}, "*water", kit::Contents::Water));
    Enter();
    // The surface is at 150, and the level counts how many of feet, middle and eyes are below it.
    // At 165 only the feet are, at 140 the middle is too, and at 100 the eyes are as well.
    for (const auto& [z, level] : {std::pair{200.0f, 0}, {165.0f, 1}, {140.0f, 2}, {100.0f, 3}}) {
        Place({200, 0, z});
        Frames();
        EXPECT_EQ(player->water_level(), level);
    }
    Frames(10);
    // Without input a swimmer wants to sink at 60, and water cuts wished speeds to 0.7: 42 here,
    // and 224 of 320 when running.
    EXPECT_THAT(player->velocity(), IsAt({0, 0, -42}));
    Hold(kRun, 12);
    EXPECT_NEAR(VectorLength(player->velocity()), 224, 0.5);

    player->set(EntityFlag::WaterJump);
    player->teleport_time() = static_cast<float>(sv.time) + 1;
    // Until teleport_time is reached, a water jump replaces the horizontal velocity with move_dir,
    // whatever the input says.
    player->move_dir() = {0, 50, 0};
    Frames();
    EXPECT_EQ(player->velocity().x, 0);
    EXPECT_EQ(player->velocity().y, 50);
}

// A dead player gets neither input nor friction, but the kick still fades by 10 a second, half a
// degree a frame.
TEST_F(PlayerTest, TheDeadOnlyDriftWhileTheirKickDecays) {
    Enter();
    player->health() = 0;
    player->punch_angle() = {-2, 0, 0};
    Place(player->origin(), {0, 50, 0});
    Hold(kRun, 2);
    EXPECT_THAT(player->velocity(), IsAt({0, 50, 0}));
    EXPECT_THAT(player->punch_angle(), IsAt({-1, 0, 0}, 0.01f));
}

TEST_F(PlayerTest, GetsOutOfTheFloorAndPassesWallsWithNoClip) {
    Enter();
    // The player is 9 units deep in the floor, and its last good position is made useless too. So
    // it has to be freed by nudging, which may also shift it a little sideways; hence the
    // tolerance of 2.
    player->old_origin() = {0, 0, -500};
    Place({50, 0, 15});
    Frames(40);
    EXPECT_THAT(player->origin(), IsAt({50, 0, 24}, 2));

    Reply(*client, "noclip");
    Hold(kRun, 50);
    EXPECT_GT(player->origin().x, 600);
}

TEST_F(PlayerTest, ClimbsALadderByLookingUpWithJumpHeld) {
    Enter();
    client->Move({}, {-45, 0, 0}, kButtonJump);
    // The mode holds for one frame and falls back to Walk.
    player->set_movetype(MoveType::Hover);
    Frames();
    EXPECT_EQ(player->velocity().z, 150);
    EXPECT_EQ(player->movetype(), MoveType::Walk);
}

TEST_F(PlayerTest, ASurfaceWalkerProbesTheCeilingAndIsDrawnToItsPoint) {
    Enter();
    Place({0, 0, 200});
    player->set_movetype(MoveType::SurfaceWalk);
    Frames();
    EXPECT_EQ(player->move_dir(), (Vec3{0, 0, 110}));
    EXPECT_THAT(player->velocity(), IsAt({0, 0, -40}));

    Place({0, 0, 50});
    // The pull goes to the point found before, at height 110: (110 - 50) * 20 * 0.05 = 60 upwards,
    // less 40 of gravity. In the first half the strength was zero, which left gravity alone.
    player->float_at({111}) = 20;
    Frames();
    EXPECT_THAT(player->velocity(), IsAt({0, 0, 60 - 40}));
}

TEST_F(PlayerTest, ASinglePlayerGameWaitsForTheKeyboard) {
    Enter();
    const double before = sv.time;
    client->Move(kRun);
    // This calls SV_Frame directly because Frames always passes true.
    SV_Frame(false);
    EXPECT_EQ(sv.time, before);
    EXPECT_EQ(player->velocity(), Vec3{});
}

}  // namespace
