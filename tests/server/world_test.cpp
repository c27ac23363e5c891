// Linking, triggers and traces.
#include "server/world.h"

#include <algorithm>

#include "core/random.h"
#include "model/terrain.h"
#include "tests/server/server_test.h"

namespace {

using WorldTest = ServerTest;

// Places entities in the hall, links them with SV_LinkEdict and checks what traces and touches
// make of them. Linking files an entity by its bounds, so a test that changes origin, angles or
// solidity links again before it traces. Most traces run along the line from kWest to kEast, which
// passes over the origin at a height of 100, so an expected end point can be read off as an x
// coordinate. The last tests add a terrain, which has to be in place before Start.
constexpr Vec3 kWest{-200, 0, 100};
constexpr Vec3 kEast{200, 0, 100};

TEST_F(WorldTest, WhoBlocksWhom) {
    Start();
    edict_t& mover = AddEntity(kWest);
    edict_t& target = AddEntity({0, 0, 100});
    // Tells whether a move from west to east ends at the target. The target is linked again
    // because its solidity decides how it is filed; the mover is just handed to the trace.
    const auto blocks = [&](Solid moving, Solid standing, TraceType type = TraceType::Normal) {
        mover.set_solid(moving);
        target.set_solid(standing);
        SV_LinkEdict(target, false);
        return SV_TraceEntity(mover, kWest, kEast, type).ent == &target;
    };
    EXPECT_TRUE(blocks(Solid::SlideBox, Solid::SlideBox));
    // The centres stay 32 apart, which is half the width of each box added together.
    EXPECT_THAT(SV_TraceEntity(mover, kWest, kEast).endpos, IsAt({-32, 0, 100}));
    EXPECT_TRUE(blocks(Solid::Box, Solid::Corpse));
    EXPECT_FALSE(blocks(Solid::SlideBox, Solid::Corpse));
    EXPECT_FALSE(blocks(Solid::Corpse, Solid::SlideBox));
    EXPECT_FALSE(blocks(Solid::Box, Solid::Trigger));
    EXPECT_FALSE(blocks(Solid::Box, Solid::Box, TraceType::NoMonsters));
    // An entity passes through its owner, although two solid boxes would otherwise block each
    // other.
    mover.set_owner(target);
    EXPECT_FALSE(blocks(Solid::Box, Solid::Box));

    // Left unlinked on purpose: the target is still filed among the solid entities while it calls
    // itself a trigger, and the trace refuses that.
    target.set_solid(Solid::Trigger);
    EXPECT_THAT([&] { SV_TraceEntity(mover, kWest, kEast); }, Fails<HostError>("Trigger in clipping list"));
}

TEST_F(WorldTest, MonstersAreLargerToMissiles) {
    Start();
    // A box that reaches 16 to each side spans y from 14 to 46 here, so a plain line at y = 0
    // misses it by 14. A missile's trace is widened by enough to close that gap, but for monsters
    // alone.
    edict_t& monster = AddEntity({0, 30, 100});
    EXPECT_EQ(SV_TraceLine(kWest, kEast, TraceType::Missile, nullptr).ent, nullptr);
    // The flag is read during the trace, so no new link is needed.
    monster.set(EntityFlag::Monster);
    EXPECT_EQ(SV_TraceLine(kWest, kEast, TraceType::Missile, nullptr).ent, &monster);
    EXPECT_EQ(SV_TraceLine(kWest, kEast, TraceType::Normal, nullptr).ent, nullptr);
}

TEST_F(WorldTest, ATurnedBrushBlocksWhereItIsSeen) {
    map.AddBrushEntity("bar", {kit::Box({-8, -100, 0}, {8, 100, 200})}, {}, Vec3{});
    Start();
    edict_t& bar = AddBrush(1);
    EXPECT_THAT(SV_TraceLine(kWest, kEast, TraceType::NoMonsters, nullptr).endpos, IsAt({-8, 0, 100}));
    // A quarter turn lays the bar's 200 units of length along x, so the line from the west meets
    // it at -100 instead of -8.
    bar.angles()[kYaw] = 90;
    SV_LinkEdict(bar, false);
    const trace_t trace = SV_TraceLine(kWest, kEast, TraceType::NoMonsters, nullptr);
    EXPECT_THAT(trace.endpos, IsAt({-100, 0, 100}));
    // The normal has to be turned back into the world's axes along with the end point.
    EXPECT_THAT(trace.plane.normal, IsAt({-1, 0, 0}, 0.01f));

    // Turned, it is held in a cube round its origin that reaches a unit beyond its farthest corner.
    const float reach = std::max(VectorLength(bar.mins()), VectorLength(bar.maxs())) + 1;
    // With a farthest corner near (8, 100, 200) the reach is about 225 in each direction, whatever
    // the angles.
    EXPECT_THAT(bar.absmin(), IsAt(Splat(-reach)));
    EXPECT_THAT(bar.absmax(), IsAt(Splat(reach)));

    bar.model_index() = 256;
    EXPECT_THAT([] { SV_TraceLine(kWest, kEast, TraceType::Normal, nullptr); }, Fails<FatalError>("non bsp model"));
}

TEST_F(WorldTest, TheTreeFindsWhatASearchOfEveryEntityFinds) {
    Start();
    // The points lie within 480 of the middle and between 40 and 200 high, in the open space of
    // the hall, so that a line between two of them meets entities and not the world.
    const auto anywhere = [] {
        return Vec3{RandomFraction() * 960 - 480, RandomFraction() * 960 - 480, 40 + RandomFraction() * 160};
    };
    for (int i = 0; i < 200; i++) AddEntity(anywhere());
    for (int round = 0; round < 300; round++) {
        // Slots 0 and 1 belong to the world and the client, so the 200 added entities begin at 2.
        // From round 200 on they come round again, some of them freed by then.
        edict_t& moved = EDICT_NUM(2 + round % 200);
        moved.origin() = anywhere();
        SV_LinkEdict(moved, false);
        if (round % 7 == 0) ED_Free(moved);

        const Vec3 start = anywhere();
        const Vec3 end = anywhere();
        const trace_t found = SV_TraceLine(start, end, TraceType::Normal, nullptr);
        // A fraction of 1 is a line that meets nothing.
        float nearest = 1;
        for (edict_t& entity : pr_edicts.in_use().subspan(2)) {
            if (!entity.free) nearest = std::min(nearest, SV_TraceAgainstEntity(entity, start, {}, {}, end).fraction);
        }
        // A line that begins inside a box is not compared, as its fraction does not say which box
        // is nearest.
        if (!found.startsolid) {
            ASSERT_EQ(found.fraction, nearest) << round;
        }
    }
}

TEST_F(WorldTest, ItemsReachFurtherAndATouchMayRemoveAnyTrigger) {
    Start();
    std::vector<int> touched;
    std::vector<edict_t*> triggers;
    const func_t touch = Native([&] {
        touched.push_back(pr_globals.self().number);
        // The first touch frees its own trigger and the next one while the server is still going
        // through those it found.
        if (touched.size() == 1) ED_Free(*triggers[0]), ED_Free(*triggers[1]);
    });
    for (const float x : {0, 0, 0, 45, 45}) {
        triggers.push_back(&AddEntity({x, 0, 100}, MoveType::None, Solid::Trigger));
        triggers.back()->set_touch(touch);
    }
    triggers[4]->set(EntityFlag::Item);
    // The wider bounds of an item are worked out when it is linked, so setting the flag alone
    // changes nothing.
    SV_LinkEdict(*triggers[4], false);
    EXPECT_THAT(triggers[4]->absmin(), IsAt(Vec3{45, 0, 100} + test_level::kPlayerMins - Vec3{15, 15, 0}));
    EXPECT_THAT(triggers[3]->absmax(), IsAt(Vec3{45, 0, 100} + test_level::kPlayerMaxs + Splat(1)));

    edict_t& visitor = AddEntity({0, 0, 100});
    pr_globals.set_self(visitor);
    SV_LinkEdict(visitor, true);
    // The visitor's bounds end at x = 17. The plain trigger at 45 begins at 28 and is missed; the
    // item there begins at 14 and is touched. Trigger 1 overlaps too, but was freed before its
    // turn.
    EXPECT_THAT(touched, testing::ElementsAre(triggers[0]->number, triggers[2]->number, triggers[4]->number));
    EXPECT_EQ(pr_globals.self().number, visitor.number);
}

TEST_F(WorldTest, AnEntityKeepsTheOpenLeavesItTouchesUpTo256) {
    // The 14 by 14 pillars are 8 or 72 high by turns, which cuts the hall into more open leaves
    // than an entity can hold.
    for (int x = -448; x < 448; x += 64) {
        for (int y = -448; y < 448; y += 64) {
            const Vec3 corner{static_cast<float>(x), static_cast<float>(y), 0};
            map.Add(kit::Box(corner, corner + Vec3{16, 16, 8 + static_cast<float>((x + y) & 127)}));
        }
    }
    Start();
    // Leaf 0 is the shared solid one outside the map. The numbers an entity keeps leave it out, so
    // number n stands for leafs[n + 1].
    const auto open_leaves = std::count_if(sv.worldmodel->leafs.begin() + 1, sv.worldmodel->leafs.end(),
                                           [](const bspleaf_t& leaf) { return leaf.contents != Contents::Solid; });
    ASSERT_GT(open_leaves, kMaxEntityLeafs);

    const auto leaves_of = [](const edict_t& entity) {
        return std::vector<int>(entity.leaf_numbers.begin(), entity.leaf_numbers.begin() + entity.leaf_count);
    };
    const edict_t& small = AddEntity({40, 40, 100}, MoveType::None, Solid::Not, {-1, -1, -1}, {1, 1, 1});
    const int own_leaf = static_cast<int>(Mod_PointInLeaf(small.origin(), sv.worldmodel) - &sv.worldmodel->leafs[1]);
    EXPECT_THAT(leaves_of(small), testing::ElementsAre(own_leaf));

    edict_t& huge = AddEntity({0, 0, 128}, MoveType::None, Solid::Box, {-600, -600, -200}, {600, 600, 200});
    std::vector<int> leaves = leaves_of(huge);
    ASSERT_EQ(leaves.size(), kMaxEntityLeafs);
    for (const int number : leaves) EXPECT_NE(sv.worldmodel->leafs[number + 1].contents, Contents::Solid);
    std::sort(leaves.begin(), leaves.end());
    // Sorted first, so that unique would bring any repeated leaf to light.
    EXPECT_EQ(std::unique(leaves.begin(), leaves.end()), leaves.end());

    // Without a model there is nothing to be seen, so linking gives the entity no leaves.
    huge.model_index() = 0;
    SV_LinkEdict(huge, false);
    EXPECT_EQ(huge.leaf_count, 0);
}

TEST_F(WorldTest, AServerWithoutAClientCollidesWithTheTerrain) {
    // A height byte of 25 puts the ground at z = 100, between the two points tested below.
    Put("maps/hall.raw", Bytes(kTerrainSize * kTerrainSize, 25));
    Run("env_engine 1; env_x -512; env_y -512; env_z 0");
    Start();
    EXPECT_EQ(CL_PointContents({0, 0, 90}), Contents::Solid);
    EXPECT_EQ(CL_PointContents({0, 0, 120}), Contents::Empty);

    const edict_t& stone = AddEntity({0, 0, 200}, MoveType::Toss, Solid::Box, {}, {});
    // Forty frames are two seconds, time enough to fall 100 units and come to rest.
    Frames(40);
    EXPECT_THAT(stone.origin(), IsAt({0, 0, 100}, 4));
    EXPECT_TRUE(stone.has(EntityFlag::OnGround));
}

TEST_F(WorldTest, AMoveIntoTheTerrainLeavesTheFootingOfWhatItPassesAlone) {
    Put("maps/hall.raw", Bytes(kTerrainSize * kTerrainSize, 25));
    Run("env_engine 1; env_x -512; env_y -512; env_z 0");
    Start();
    edict_t& bystander = AddEntity(kEast);
    bystander.set(EntityFlag::OnGround);
    edict_t& mover = AddEntity({0, 0, 200});
    // The end lies under the ground at z = 100, and so deep that the terrain holds the fraction to 1.
    SV_TraceAgainstEntity(bystander, mover.origin(), mover.mins(), mover.maxs(), {0, 0, 50});
    EXPECT_TRUE(bystander.has(EntityFlag::OnGround));
    mover.set(EntityFlag::OnGround);
    // Here the mover itself is handed over, so its own footing is what the trace may clear.
    SV_TraceTerrain(mover, mover.origin(), {0, 0, 50});
    EXPECT_FALSE(mover.has(EntityFlag::OnGround));
}

}  // namespace
