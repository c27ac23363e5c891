// Where entities and beams are shown between two messages.
#include <algorithm>

#include "client/hooks.h"
#include "scene/lights.h"
#include "scene/trace.h"
#include "tests/client/client_test.h"

namespace {

class Relink : public InGameTest {
protected:
    // Compares addresses, so an entity counts as listed only through its own slot in cl_entities.
    static bool IsListed(int number) { return std::ranges::count(cl_visents.entities(), &cl_entities[number]) > 0; }

    // Entity 2 is at `from` at 1.1 s and at `to` at 1.2 s, and the client's clock is a quarter of the way.
    const entity_t& Move(Vec3 from, Vec3 to, int from_yaw = 0, int to_yaw = 0) {
        // Winding the clock back lets a test call Move more than once, as the messages at 1.1 and
        // 1.2 are then new again.
        cl.time = cl.mtime[0] = 1;
        Deliver(Message().Time(1.1f).Entity(2, kRigBox, from, from_yaw), 0.1);
        Deliver(Message().Time(1.2f).Entity(2, kRigBox, to, to_yaw), 0.025);
        return cl_entities[2];
    }
};

TEST_F(Relink, EntitiesSlideUnlessTheyTeleport) {
    // A quarter of the way from 0 to 100 is 25, and from 50 down to 10 is 40. One unit more on an
    // axis, 101, counts as a teleport and the entity is shown at its new place at once.
    EXPECT_THAT(Move({0, 0, 50}, {100, 0, 10}).origin, IsAbout(Vec3{25, 0, 40}));
    EXPECT_THAT(Move({0, 0, 50}, {101, 0, 10}).origin, IsAbout(Vec3{101, 0, 10}));
    // Yaw is sent in 256ths of a turn: 120 is 168.75 degrees and 136 is 191.25. A quarter of the
    // 22.5 between them gives 174.375.
    EXPECT_NEAR(Move({}, {}, 120, 136).angles[kYaw], 174.375, 0.1) << "the short way, through 180";
}

TEST_F(Relink, AnEntityThatMovesInStepsStaysAtEachNewStep) {
    cl.time = cl.mtime[0] = 1;
    Deliver(Message().Time(1.1f).Entity(2, kRigBox, {}), 0.1);
    Message step = Message().Time(1.2f);
    // The fields follow in the order the client reads them. Coordinates are sent in eighths of a
    // unit, and a yaw byte of 64 is 90 degrees.
    step.Update(2, kUpdateStep | kUpdateModel | kUpdateOriginX | kUpdateYaw).Byte(kRigBox).Short(40 * 8).Byte(64);
    Deliver(step, 0.025);
    // The clock passes 1.125, 1.15 and 1.175, all before the message's 1.2, where a sliding entity
    // would still be on its way.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_THAT(cl_entities[2].origin, IsAbout(Vec3{40, 0, 0})) << "frame " << frame;
        EXPECT_EQ(cl_entities[2].angles[kYaw], 90) << "frame " << frame;
        rig.Frame(0.025);
    }
}

TEST_F(Relink, NothingSlidesWithALocalServerOrWhenSwitchedOff) {
    Run("cl_nolerp 1");
    EXPECT_THAT(Move({}, {40, 0, 0}).origin, IsAbout(Vec3{40, 0, 0}));
    // Sliding is switched on again so that the local server alone must stop it in the second half.
    Run("cl_nolerp 0");
    client_hooks.server_active = [] { return true; };
    EXPECT_THAT(Move({}, {40, 0, 0}).origin, IsAbout(Vec3{40, 0, 0}));
    EXPECT_EQ(cl.time, cl.mtime[0]);
}

TEST_F(Relink, TheClockStaysWithinATenthOfTheNewestMessage) {
    Deliver(Message().Time(5), 0.01);
    // The clock was far behind and is pulled up to 5 - 0.1. The long frame after it would carry
    // the clock to 5.9, but it may not pass the newest message.
    EXPECT_NEAR(cl.time, 4.9, 1e-6);
    rig.Frame(1);
    EXPECT_EQ(cl.time, 5);
}

TEST_F(Relink, AnEntityLeftOutVanishesAndComesBackWithoutSliding) {
    Move({}, {8, 0, 0});
    EXPECT_TRUE(IsListed(2));
    Deliver(Message().Time(1.3f));
    EXPECT_FALSE(IsListed(2));
    // The position from before the gap must not be used, or the entity would be shown somewhere
    // between 8 and 60.
    Deliver(Message().Time(1.4f).Entity(2, kRigBox, {60, 0, 0}), 0.001);
    EXPECT_TRUE(IsListed(2));
    EXPECT_THAT(cl_entities[2].origin, IsAbout(Vec3{60, 0, 0}));
}

TEST_F(Relink, ThePlayerAndInvisibleEntitiesAreNotListedAndGlowsShine) {
    // Entity 1 is the player. Entity 2 has a glow size of -1, which hides it, so entity 3 is the
    // only one listed and its glow takes the first light.
    Message message = Message().Time(1.1f).Entity(1, kRigBox, {});
    message.Update(2, kUpdateModel | kUpdateGlowSize | kUpdateGlowRed).Byte(kRigBox).Float(-1).Float(20);
    message.Update(3, kUpdateModel | kUpdateGlowSize | kUpdateGlowBlue).Byte(kRigBox).Float(90).Float(0.5f);
    Deliver(message);
    EXPECT_THAT(cl_visents.entities(), ElementsAre(&cl_entities[3]));
    EXPECT_EQ(std::tie(cl_dlights[0].key, cl_dlights[0].radius, cl_dlights[0].color),
              std::tuple(3, 90, Vec3{0, 0, 0.5f}));

    // With the chase camera the player's own model has to be seen, so it is listed after all.
    Run("chase_active 1");
    rig.Frame();
    EXPECT_TRUE(IsListed(1));
}

TEST_F(Relink, LinesStopAtTheBrushEntitiesWhereTheyAreNow) {
    const auto reach = [](Vec3 end) { return Chase_TraceLineEntities({0, 0, 50}, end).impact; };
    Deliver(Message().Time(2).Entity(2, kRigDoor, {20, 0, 0}));
    // The door's near face lies 100 from its origin, so at x = 20 it is met at 120. The trace
    // without entities goes on to the wall at 512.
    EXPECT_THAT(reach({900, 0, 50}), IsAbout(Vec3{120, 0, 50}));
    EXPECT_THAT(Chase_TraceLine({0, 0, 50}, {900, 0, 50}).impact, IsAbout(Vec3{512, 0, 50}));
    // From inside the wall, the door is hit first, but the line still began in solid.
    const LineTrace from_the_wall = Chase_TraceLineEntities({600, 0, 50}, {0, 0, 50});
    // Coming from the other side, the line meets the door's far face, 116 from its origin: 116 +
    // 20 = 136.
    EXPECT_NEAR(from_the_wall.impact.x, 136, 0.1);
    EXPECT_TRUE(from_the_wall.startsolid);

    // A yaw of 192 is 270 degrees, which turns the door's face from +x to -y. The long frame
    // brings the clock to the message, so the door has finished turning.
    Deliver(Message().Time(2.1f).Entity(2, kRigDoor, {}, 192), 1);
    EXPECT_THAT(reach({0, -900, 50}), IsAbout(Vec3{0, -100, 50}));
    EXPECT_THAT(reach({900, 0, 50}), IsAbout(Vec3{512, 0, 50}));

    // The door is left out of this message and must no longer stop lines.
    Deliver(Message().Time(2.2f));
    EXPECT_THAT(reach({0, -900, 50}), IsAbout(Vec3{0, -512, 50}));
}

class Beams : public InGameTest {
protected:
    static Message Beam(int entity, Vec3 start, Vec3 end, const char* model = "progs/bolt.mdl") {
        return Message().Temp(TempEntity::CustomBeam).Short(entity).Coords(start).Coords(end).Byte(0).String(model);
    }

    // Segments show on half of the frames, so the beam is renewed until they do.
    std::vector<Vec3> Segments(const Message& beam) {
        std::vector<Vec3> origins;
        for (int frame = 0; frame < 40 && origins.empty(); ++frame) {
            Deliver(beam, 0);
            for (const entity_t* segment : cl_visents.entities()) origins.push_back(segment->origin);
        }
        return origins;
    }
};

TEST_F(Beams, AreChainsOfModelsThatEndSoonAfterTheirLastMessage) {
    const std::vector<Vec3> segments = Segments(Beam(7, {0, 0, 100}, {0, 300, 100}));
    // A segment covers 30 units, so 300 units need ten, and the last begins 270 after the first.
    ASSERT_EQ(segments.size(), 10u);
    EXPECT_THAT(segments[9] - segments[0], IsAbout(Vec3{0, 270, 0}));
    EXPECT_EQ(cl_visents.entities()[0]->angles[kYaw], 90);

    Deliver(Message().Time(1.21f), 1);
    // The message sent here says nothing of beams, so it cannot renew the one that should be over.
    EXPECT_THAT(Segments(Message().Byte(svc_setpause).Byte(0)), IsEmpty());
}

TEST_F(Beams, ThePlayersOwnStartsAtThePlayer) {
    // The beam is sent for entity 1, the player, with a start 40 units off. Setting 1 moves the
    // start level to the player and keeps the height of 100; setting 2 takes the player's height,
    // 24, too.
    const Message beam = Beam(1, {40, 0, 100}, {40, 300, 100});
    Run("set r_beamadjust 1");
    const Vec3 level = Segments(beam).at(0);
    EXPECT_EQ(std::tie(level.x, level.z), std::tuple(0, 100));
    Run("set r_beamadjust 2");
    EXPECT_EQ(Segments(beam).at(0).z, 24);
}

TEST_F(Beams, NeedAModelThatIsNoMap) {
    // In turn: no name, a missing file, a map, a part of the current map, and a path that leaves
    // the game folder.
    for (const char* model : {"", "progs/lost.mdl", "maps/hall.bsp", "*1", "../progs/bolt.mdl"})
        EXPECT_THAT(Segments(Beam(7, {}, {0, 300, 0}, model)), IsEmpty()) << model;
}

TEST_F(Beams, OneSlotAnEntityUntilTheTableIsFull) {
    // The second round reuses the slots of the first. If it took new ones, the table of 240 would
    // overflow before entity 241.
    for (int round = 0; round < 2; ++round) {
        for (int entity = 1; entity <= 240; ++entity) Parse(Beam(entity, {-4000, 0, 0}, {4000, 0, 0}));
    }
    EXPECT_EQ(Printed(), "");
    Parse(Beam(241, {}, {}));
    EXPECT_EQ(Printed(), "beam list overflow!\n");
    // Each beam is 8000 units long, about 267 segments, so together they ask for far more entities
    // than the list takes.
    rig.Frame(0);
    EXPECT_TRUE(cl_visents.full());
}

}  // namespace
