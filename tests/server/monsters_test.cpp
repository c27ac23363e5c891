// The steps of monsters, and how they find their way.
#include "server/monsters.h"

#include "tests/server/server_test.h"

namespace {

class MonstersTest : public ServerTest {
protected:
    // The box reaches 24 below the origin, so feet at height 0 give an origin of 24.03125. The
    // extra 1/32 keeps the box from starting inside the floor. Fliers and swimmers pass their own
    // flag, which replaces OnGround instead of joining it.
    static edict_t& AddMonster(Vec3 feet, EntityFlag flag = EntityFlag::OnGround) {
        edict_t& monster = AddEntity(feet + Vec3{0, 0, 24.03125f}, MoveType::Step, Solid::SlideBox);
        monster.set(flag);
        monster.yaw_speed() = 360;
        return monster;
    }

    static edict_t& AddEnemyOf(edict_t& monster, Vec3 feet) {
        edict_t& enemy = AddMonster(feet);
        enemy.set_classname("player");
        monster.set_enemy(enemy);
        monster.set_goal_entity(enemy);
        return enemy;
    }
};

// A box on a floor of height 18 has its origin at 18 + 24 = 42. The last monster tests the way
// down: it stands on the block of 19, and a step from x 180 to 220 would leave its 32 wide box
// wholly past the edge at 200.
TEST_F(MonstersTest, AWalkerTakesAStepOf18EitherWayButNotOf19) {
    map.Add(kit::Box({20, -50, 0}, {200, 50, 18}));
    map.Add(kit::Box({20, 150, 0}, {200, 250, 19}));
    Start();
    edict_t& low = AddMonster({});
    EXPECT_TRUE(SV_TryMonsterStep(low, {40, 0, 0}, true));
    EXPECT_THAT(low.origin(), IsAt({40, 0, 42}));
    EXPECT_FALSE(SV_TryMonsterStep(AddMonster({0, 200, 0}), {40, 0, 0}, true));
    EXPECT_FALSE(SV_TryMonsterStep(AddMonster({180, 200, 19}), {40, 0, 0}, true));
}

TEST_F(MonstersTest, AWalkerKeepsBackFromAnEdgeUnlessItsFloorWasPulledAway) {
    map.Add(kit::Box({-100, -100, 0}, {100, 100, 64}));
    Start();
    edict_t& monster = AddMonster({80, 0, 64});
    EXPECT_TRUE(SV_CheckFooting(monster));
    // At x 80 the box covers 64 to 96 of a block that ends at 100. A step of 10 would make that 74
    // to 106, with two corners over the drop, so it is refused.
    EXPECT_FALSE(SV_TryMonsterStep(monster, {10, 0, 0}, true));
    EXPECT_EQ(monster.origin().x, 80);

    // With PartialGround set, the same step is taken and leaves the monster with bad footing at x
    // 90. The step of 40 after it clears the block altogether, and instead of failing it drops
    // OnGround so that the monster can fall.
    monster.set(EntityFlag::PartialGround);
    EXPECT_TRUE(SV_TryMonsterStep(monster, {10, 0, 0}, true));
    EXPECT_FALSE(SV_CheckFooting(monster));
    EXPECT_TRUE(SV_TryMonsterStep(monster, {40, 0, 0}, true));
    EXPECT_FALSE(monster.has(EntityFlag::OnGround));
}

TEST_F(MonstersTest, FliersSeekTheirEnemysHeightAndSwimmersStayInTheWater) {
    map.Add(kit::Box({200, -512, 0}, {512, 512, 100}, "*water", kit::Contents::Water));
    Start();
    edict_t& flier = AddMonster({-200, 0, 150}, EntityFlag::Fly);
    EXPECT_TRUE(SV_TryMonsterStep(flier, {1, 0, 0}, true));
    EXPECT_NEAR(flier.origin().z, 174, 0.1);
    const edict_t& enemy = AddEnemyOf(flier, {100, 0, 0});
    SV_UpdateRouteMemory(flier);
    // The flier starts 150 above its enemy and corrects its height a little with each step, until
    // the difference lies between 30 and 40. Thirty steps are more than it needs.
    for (int i = 0; i < 30; i++) SV_TryMonsterStep(flier, {1, 0, 0}, true);
    EXPECT_NEAR(flier.origin().z - enemy.origin().z, 35, 5);

    edict_t& swimmer = AddMonster({220, 0, 10}, EntityFlag::Swim);
    // The water begins at x 200. The first step ends at 205, where the box already sticks out but
    // the origin is still wet; the second would put the origin at 190, in the air.
    EXPECT_TRUE(SV_TryMonsterStep(swimmer, {-15, 0, 0}, true));
    EXPECT_FALSE(SV_TryMonsterStep(swimmer, {-15, 0, 0}, true));
}

// The turn from 180 to 90 goes by 30 a call. After the first call the yaw is 150, still 60 off, so
// the move is taken back although the call returns true. After the second it is 120, near enough,
// and the monster moves 10 along the yaw asked for, not the one it faces.
TEST_F(MonstersTest, AStepWaitsForTheTurn) {
    Start();
    edict_t& monster = AddMonster({});
    monster.angles()[kYaw] = 180;
    monster.yaw_speed() = 30;
    EXPECT_TRUE(SV_StepInYawDirection(monster, 90, 10));
    EXPECT_THAT(monster.origin(), IsAt({0, 0, 24}));
    EXPECT_TRUE(SV_StepInYawDirection(monster, 90, 10));
    EXPECT_THAT(monster.origin(), IsAt({0, 10, 24}));
}

TEST_F(MonstersTest, TheFirstDirectionTriedPointsAtTheGoal) {
    Start();
    edict_t& monster = AddMonster({});
    edict_t& goal = AddEnemyOf(monster, {});
    const struct {
        const char* routing;
        Vec3 goal;
        float yaw;
    } kCases[] = {
        {"1", {90, 90, 24}, 45}, {"3", {90, 90, 24}, 23}, {"3", {-90, -90, 24}, 203}, {"0", {5, -90, 24}, 270}};
    for (const auto& expected : kCases) {
        Cvar_Set("mod_smartroute", expected.routing);
        monster.origin() = {0, 0, 24.03125f};
        // The old direction is set anew for each case, since the search avoids turning straight
        // back. The reverse of 135 is 315, which is none of the expected yaws.
        monster.ideal_yaw() = 135;
        goal.origin() = expected.goal;
        SV_LinkEdict(goal, false);
        SV_ChooseChaseDirection(monster, goal, 8);
        EXPECT_EQ(monster.ideal_yaw(), expected.yaw);
    }
}

// The column is 8 wide under a box 32 wide, so each step of 8 leaves corners without floor and is
// refused. The old yaw of 100 is cut down to a multiple of 45, which gives 90. The PartialGround
// flag then lets later steps go over the edge.
TEST_F(MonstersTest, WithNowhereToGoItKeepsItsDirectionAndGrowsDesperate) {
    map.Add(kit::Box({-4, -4, 0}, {4, 4, 100}));
    Start();
    edict_t& monster = AddMonster({0, 0, 100});
    monster.ideal_yaw() = 100;
    SV_ChooseChaseDirection(monster, AddEnemyOf(monster, {200, 0, 0}), 8);
    EXPECT_EQ(monster.ideal_yaw(), 90);
    EXPECT_TRUE(monster.has(EntityFlag::PartialGround));
}

TEST_F(MonstersTest, FollowsAnEnemyThatWentRoundACorner) {
    map.Add(kit::Box({-512, 64, 0}, {200, 128, 256}));
    Start();
    edict_t& monster = AddMonster({-200, 0, 0});
    edict_t& enemy = AddEnemyOf(monster, {300, 60, 0});
    // This stores the place where the enemy is in sight. Once the wall hides it, the route target
    // is still that place, {300, 60, 24}, and not the enemy's new origin.
    SV_UpdateRouteMemory(monster);
    enemy.origin() = {150, 400, 24};
    SV_LinkEdict(enemy, false);
    ASSERT_FALSE(SV_EntityCanSee(monster, enemy));
    EXPECT_THAT(SV_RouteTarget(monster), IsAt({300, 60, 24}));

    pr_globals.set_self(monster);
    for (int i = 0; i < 300; i++) PF_MoveTowardGoal(10);
    EXPECT_THAT(monster.origin(), IsAt(enemy.origin(), 64));

    // A walker without OnGround must not steer, even with a goal that has just moved.
    monster.clear(EntityFlag::OnGround);
    enemy.origin().x = -300;
    SV_LinkEdict(enemy, false);
    const Vec3 in_the_air = monster.origin();
    PF_MoveTowardGoal(10);
    EXPECT_EQ(monster.origin(), in_the_air);
}

}  // namespace
