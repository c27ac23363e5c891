// The movement types of everything but players.
#include "server/physics.h"

#include <cmath>

#include "tests/server/server_test.h"

namespace {

using testing::ElementsAre;
using testing::FloatNear;
using PhysicsTest = ServerTest;

// The extents are zero, so such an entity meets a floor or wall with its origin itself and not
// with a box around it.
edict_t& AddPoint(Vec3 origin, MoveType movetype, Vec3 velocity = {}) {
    edict_t& entity = AddEntity(origin, movetype, Solid::Box, {}, {});
    entity.velocity() = velocity;
    return entity;
}

TEST_F(PhysicsTest, AThinkRunsInTheFrameItFallsIntoAtItsOwnTime) {
    Start();
    std::vector<float> times;
    edict_t& entity = AddPoint({0, 0, 100}, MoveType::None);
    entity.set_think(Native([&] { times.push_back(pr_globals.time()); }));
    // A frame lasts 0.05 seconds, so 0.07 falls in the second one. The function must see exactly
    // the due time, not the start or end of that frame, and must run once though three frames
    // pass.
    const float due = static_cast<float>(sv.time) + 0.07f;
    entity.nextthink() = due;
    Frames();
    EXPECT_TRUE(times.empty());
    Frames(3);
    EXPECT_THAT(times, ElementsAre(due));
}

// Gravity adds 40 a frame, so the first two hit the floor at 240. A bounce returns half of the
// speed, here 120. The slow one arrives at 100 and would return at 50, which is too little to
// leave the floor again, so it comes to rest.
TEST_F(PhysicsTest, TossedThingsRestAndGrenadesBounceFirst) {
    Start();
    const edict_t& stone = AddPoint({0, 0, 5}, MoveType::Toss, {50, 0, -200});
    const edict_t& fast = AddPoint({0, 50, 5}, MoveType::Bounce, {50, 0, -200});
    const edict_t& slow = AddPoint({0, 100, 1}, MoveType::Bounce, {50, 0, -60});
    Frames();
    EXPECT_EQ(stone.velocity(), Vec3{});
    EXPECT_THAT(fast.velocity(), IsAt({50, 0, 120}));
    EXPECT_TRUE(slow.has(EntityFlag::OnGround));
}

TEST_F(PhysicsTest, GravityScalesAndSpeedsAreLimitedAndMended) {
    // The field is optional, so the program must declare it before Start builds that program;
    // otherwise there is no field for find to give.
    program.Declare(kit::program::Field<kit::program::Float>{"gravity"});
    Start();
    const edict_t& feather = AddPoint({0, 0, 200}, MoveType::Toss);
    *feather.find(OptionalField::Gravity) = 0.25f;
    // The limit holds for the length of the velocity and not for each axis: 5000 is scaled down to
    // 2000, so 3000 and 4000 become 1200 and 1600. The NaN has to be zeroed first, or the length
    // would be NaN as well.
    const edict_t& bolt = AddPoint({0, 0, 100}, MoveType::Fly, {3000, 4000, NAN});
    Frames();
    EXPECT_THAT(feather.velocity(), IsAt({0, 0, -10}));
    EXPECT_THAT(bolt.velocity(), IsAt({1200, 1600, 0}));
    EXPECT_EQ(Printed(), "Got a NaN velocity on thing\n");
}

TEST_F(PhysicsTest, BothSidesOfAnImpactAreTouched) {
    Start();
    std::vector<std::pair<int, int>> touches;
    edict_t& target = AddEntity({100, 0, 100});
    edict_t& missile = AddPoint({0, 0, 100}, MoveType::FlyMissile, {1000, 0, 0});
    // The missile is freed in the first of the two calls. The target must still get its own touch,
    // with the freed missile as the other, and the frames left over must add no more touches.
    const func_t touch = Native([&] {
        touches.emplace_back(pr_globals.self().number, pr_globals.other().number);
        ED_Free(missile);
    });
    target.set_touch(touch);
    missile.set_touch(touch);
    Frames(5);
    EXPECT_THAT(touches,
                ElementsAre(std::pair(missile.number, target.number), std::pair(target.number, missile.number)));
}

// The first walker lands too gently to be heard. The diver falls n(n+1) units in n frames, so
// after seven it is 56 down, with its origin below the surface at 100. That is why eight frames
// are run.
TEST_F(PhysicsTest, HardLandingsAndSplashesAreHeard) {
    map.Add(kit::Box({200, -512, 0}, {512, 512, 100}, "*water", kit::Contents::Water));
    Start();
    const ScriptedClient& client = Join();
    const int thud = *sv.sound_precache.Add("demon/dland2.wav");
    const int splash = *sv.sound_precache.Add("misc/h2ohit1.wav");
    AddEntity({-100, 0, 26}, MoveType::Step).velocity().z = -50;
    const edict_t& heavy = AddEntity({-200, 0, 26}, MoveType::Step);
    heavy.velocity().z = -300;
    const edict_t& diver = AddEntity({300, 0, 150}, MoveType::Step);

    std::vector<std::pair<int, int>> sounds;
    for (int i = 0; i < 8; i++) {
        Frames();
        // The second value of a sound message packs the entity number above three bits of channel,
        // so dividing by 8 leaves the entity. The third is the index in the sound precache.
        for (const auto& sound : Stream(client.datagram).All(svc_sound)) sounds.emplace_back(sound[1] / 8, sound[2]);
    }
    EXPECT_THAT(sounds, ElementsAre(std::pair(heavy.number, thud), std::pair(diver.number, splash)));
}

TEST_F(PhysicsTest, FollowersAttachmentsAndAttractedThingsTrackTheirAim) {
    Start();
    edict_t& leader = AddEntity({100, 0, 100}, MoveType::NoClip, Solid::Not);
    leader.angles()[kYaw] = 90;
    const auto bound = [&](MoveType type) -> edict_t& {
        edict_t& entity = AddPoint({0, 0, 100}, type);
        entity.set_aim_entity(leader);
        entity.view_offset() = {10, 0, 5};
        entity.move_dir() = {0, 50, 100};
        // This slot holds the strength of the pull, per unit of distance and second.
        entity.float_at({111}) = 2;
        return entity;
    };
    const edict_t& follower = bound(MoveType::Follow);
    const edict_t& attached = bound(MoveType::Attach);
    const edict_t& to_entity = bound(MoveType::AttractToEntity);
    const edict_t& to_point = bound(MoveType::AttractToPoint);
    Frames();
    // Only Follow turns the offset with its leader: a yaw of 90 makes {10, 0, 5} into {0, 10, 5}.
    // Attach adds it as it stands.
    EXPECT_THAT(follower.origin(), IsAt({100, 10, 105}));
    EXPECT_EQ(follower.angles(), leader.angles());
    EXPECT_THAT(attached.origin(), IsAt({110, 0, 105}));
    // The leader is 100 away, and 100 * 2 * 0.05 gives 10. The other one takes move_dir as a point
    // in the world, 50 away, which gives 5. Both also fall by one frame of gravity, 40.
    EXPECT_THAT(to_entity.velocity(), IsAt({10, 0, -40}));
    EXPECT_THAT(to_point.velocity(), IsAt({0, 5, -40}));
}

// Without a client there is neither input nor friction, so 100 units a second for ten frames is 50
// units. The height is the step of 16 plus 24.
TEST_F(PhysicsTest, AWalkerClimbsStepsWithNoClientAround) {
    map.Add(kit::Box({30, -50, 0}, {512, 50, 16}));
    Start();
    const edict_t& walker = AddEntity({0, 0, 24.1f}, MoveType::Walk);
    walker.velocity().x = 100;
    Frames(10);
    EXPECT_THAT(walker.origin(), IsAt({50, 0, 40}));
}

TEST_F(PhysicsTest, ABadMovementTypeEndsTheGameOrForAPlayerTheProgram) {
    Start();
    edict_t& player = Join().player();
    AddPoint({}, MoveType{2});
    EXPECT_THAT([] { Frames(); }, Fails<HostError>("SV_Physics: bad movetype 2"));
    // Step is a valid type for other entities, but not for one that belongs to a client.
    player.set_movetype(MoveType::Step);
    EXPECT_THAT([] { Frames(); }, Fails<FatalError>("SV_Physics_client: bad movetype 4"));
}

// Fixture for things that are moved by a pusher. A test starts the platform, puts riders on it,
// sets a velocity and runs frames; the program's blocked function records who was in the way.
class PusherTest : public ServerTest {
protected:
    // A platform whose top is at height 16.
    edict_t& StartWithPlatform() {
        map.AddBrushEntity("platform", {kit::Box({-200, -200, 0}, {200, 200, 16})}, {}, Vec3{});
        Start();
        edict_t& platform = AddBrush(1);
        // A pusher moves until its nextthink is reached, and this brings it to rest there.
        platform.set_think(Native([&] { platform.velocity() = platform.angular_velocity() = {}; }));
        platform.set_blocked(Native([this] { blockers.push_back(pr_globals.other().number); }));
        return platform;
    }

    static edict_t& AddRider(Vec3 origin, MoveType type = MoveType::Walk, Solid solid = Solid::SlideBox) {
        // The origin starts one unit above its resting height of 40 on the platform. The two
        // frames let the rider land, because it is carried only once the platform is the ground it
        // stands on.
        edict_t& rider = AddEntity(origin + Vec3{0, 0, 41}, type, solid);
        Frames(2);
        return rider;
    }

    std::vector<int> blockers;
};

TEST_F(PusherTest, ALiftCarriesItsRidersAndStopsOnTime) {
    edict_t& lift = StartWithPlatform();
    const edict_t& walker = AddRider({});
    const edict_t& item = AddRider({100, 0, 0}, MoveType::Toss, Solid::Trigger);
    lift.velocity().z = 100;
    // A pusher's think is timed by its own local time, not by the server's. The end falls inside a
    // frame: 18 whole frames carry the lift 90 units, and the 0.03 seconds left carry it 3 more.
    lift.nextthink() = lift.local_time() + 0.93f;
    Frames(30);
    EXPECT_NEAR(lift.origin().z, 93, 0.01);
    EXPECT_THAT(walker.origin(), IsAt({0, 0, 93 + 40}));
    EXPECT_THAT(item.origin(), IsAt({100, 0, 93 + 40}));
    EXPECT_TRUE(blockers.empty());
}

// The lift rises 5 a frame and reaches 180 after 36 frames, where the living rider no longer fits
// under the ceiling. The other 24 of the 60 frames each call the blocked function once. The corpse
// does not hold the lift: its box is flattened to a point at its lower end.
TEST_F(PusherTest, TheCeilingCrushesACorpseButALivingRiderStopsTheLiftsClock) {
    edict_t& lift = StartWithPlatform();
    const edict_t& corpse = AddRider({100, 0, 0}, MoveType::Toss, Solid::Not);
    edict_t& rider = AddRider({});
    lift.velocity().z = 100;
    lift.nextthink() = lift.local_time() + 2;
    Frames(60);
    EXPECT_NEAR(lift.origin().z, 180, 0.01);
    EXPECT_EQ(corpse.maxs(), (Vec3{0, 0, -24}));
    EXPECT_THAT(blockers, testing::AllOf(testing::SizeIs(24), testing::Each(rider.number)));
    EXPECT_THAT(rider.origin(), IsAt({0, 0, 220}));

    // The local time stood still while the lift was blocked, so its think is still due at 200. Had
    // the clock run on, the lift would have ended at 180.
    ED_Free(rider);
    Frames(10);
    EXPECT_NEAR(lift.origin().z, 200, 0.01);
}

TEST_F(PusherTest, ATurntableTurnsItsRidersAndTakesItAllBackWhenBlocked) {
    edict_t& table = StartWithPlatform();
    const edict_t& rider = AddRider({100, 0, 0});
    table.angular_velocity()[kYaw] = 90;
    // Twenty frames at 90 degrees a second make a quarter turn, which takes the rider from {100,
    // 0} to {0, 100} and turns its yaw by the same angle.
    Frames(20);
    EXPECT_THAT(rider.origin(), IsAt({0, 100, 40}));
    EXPECT_THAT(rider.angles()[kYaw], FloatNear(90, 0.01f));

    // A crate on the floor, against a post that cannot be pushed.
    const edict_t& crate = AddEntity({218, 150, 24.03125f}, MoveType::Step, Solid::SlideBox);
    AddEntity({218, 182.5f, 24}, MoveType::None);
    // A turn of 4.5 degrees back swings the platform's side from x 200 to about 213 beside the
    // crate, whose near side is at 202. Posts stand half a unit from its three other sides, so it
    // has nowhere to go. They have no movement type and so are not reported as blockers
    // themselves.
    table.angular_velocity()[kYaw] = -90;
    AddEntity({218, 117.5f, 24}, MoveType::None);
    AddEntity({250.5f, 150, 24}, MoveType::None);
    Frames(2);
    // Each of the two frames tries the turn, is blocked and undoes it. The rider, which is not in
    // the way, must be put back along with the platform.
    EXPECT_THAT(blockers, ElementsAre(crate.number, crate.number));
    EXPECT_THAT(table.angles()[kYaw], FloatNear(90, 0.01f));
    EXPECT_THAT(rider.angles()[kYaw], FloatNear(90, 0.01f));
    EXPECT_THAT(rider.origin(), IsAt({0, 100, 40}));
    EXPECT_EQ(crate.angles(), Vec3{});
}

TEST_F(PusherTest, ATurningBoxKeepsItsSolidType) {
    Start();
    edict_t& box = AddEntity({0, 0, 24}, MoveType::Push, Solid::Box);
    const edict_t& rider = AddRider({0, 0, 40});
    box.angular_velocity()[kYaw] = 90;
    Frames(2);
    EXPECT_GT(rider.angles()[kYaw], 0);
    EXPECT_EQ(box.solid(), Solid::Box);
}

// Such a pusher cannot move what it carries, but turns it, and is held up by it when it is stuck in something else.
TEST_F(PusherTest, ATriggerThatMovesShovesNothing) {
    Start();
    edict_t& volume = AddEntity({0, 0, 100}, MoveType::Push, Solid::Trigger);
    volume.set_blocked(Native([this] { blockers.push_back(pr_globals.other().number); }));
    volume.nextthink() = 10;
    const auto add_rider = [&](Vec3 origin) -> edict_t& {
        edict_t& rider = AddEntity(origin, MoveType::Fly, Solid::SlideBox);
        // Nothing can land on a trigger, so the rider is tied to it by hand. Flying keeps gravity
        // from pulling it away.
        rider.set(EntityFlag::OnGround);
        rider.set_ground_entity(volume);
        return rider;
    };
    const edict_t& rider = add_rider({0, 0, 100});
    volume.angular_velocity()[kYaw] = 90;
    Frames();
    EXPECT_THAT(rider.angles()[kYaw], FloatNear(4.5f, 0.01f));
    EXPECT_THAT(rider.origin(), IsAt({0, 0, 100}));
    EXPECT_TRUE(blockers.empty());

    // With its origin at 10, this box reaches 14 units into the floor. It is stuck wherever the
    // volume goes, so the volume stays at 100 instead of rising by 5.
    const edict_t& sunk = add_rider({0, 0, 10});
    volume.angular_velocity() = {};
    volume.velocity().z = 100;
    Frames();
    EXPECT_THAT(blockers, ElementsAre(sunk.number));
    EXPECT_THAT(volume.origin(), IsAt({0, 0, 100}));
    EXPECT_THAT(sunk.origin(), IsAt({0, 0, 10}));
}

}  // namespace
