// Both hull traces, against positions worked out by hand. A trace stops 1/32 of a unit short of what it hits.
#include "model/trace.h"

#include "kit/map.h"
#include "tests/model/model_test.h"
#include "tests/model/tiny_files.h"

namespace {

// Moves points and boxes through small models and compares each stopping place with one derived
// from the model's own coordinates. LoadRoom builds the usual scene in memory, and TraceBothWays
// runs one move through both Mod_TraceHull and CL_TraceModelHull, so that a loop over its two
// results holds them to the same expectation. The first function needs a hull and an offset chosen
// beforehand, while the second takes the placed model and the box as they are.
constexpr double kShort = 0.03125;
constexpr Vec3 kPlayerMins = {-16, -16, -24};
constexpr Vec3 kPlayerMaxs = {16, 16, 32};

class Traces : public ModelTest {
protected:
    // A room with a 45-degree ramp, a pool, and a slab that turns about the origin.
    const model_t& LoadRoom(int version = 29) {
        kit::Map map;
        map.version = version;
        map.Add(kit::Room({-256, -256, 0}, {256, 256, 256}));
        map.Add(kit::Wedge({0, 64, 0}, {128, 192, 128}, kit::kEast));
        map.Add(kit::Box({-256, -256, 0}, {-128, -128, 32}, "*water", kit::Contents::Water));
        map.AddBrushEntity("func_wall", {kit::Box({-8, -64, -32}, {8, 64, 32})});
        return LoadWorld(kit::Compile(map).bsp);
    }

    // The offset lays the low corner of the chosen hull on the low corner of the box, then moves
    // it to the model's origin. Without the first part, a box whose mins differ from the hull's
    // clip_mins would stop at the wrong place.
    static std::array<trace_t, 2> TraceBothWays(const PlacedModel& placed, Vec3 start, Vec3 end, Vec3 mins = {},
                                                Vec3 maxs = {}) {
        const hull_t& hull = Mod_HullForBox(placed.model, mins, maxs);
        return {Mod_TraceHull(hull, start, end, hull.clip_mins - mins + placed.origin, placed.angles),
                CL_TraceModelHull(placed, start, mins, maxs, end)};
    }
};

TEST_F(Traces, StopAtAWall) {
    const model_t& room = LoadRoom();
    for (const trace_t& trace : TraceBothWays({room}, {0, 0, 100}, {512, 0, 100})) {
        EXPECT_THAT(trace.endpos, IsAt(256 - kShort, 0, 100));
        EXPECT_FLOAT_EQ(trace.fraction, (256 - kShort) / 512);
        EXPECT_THAT(trace.plane.normal, IsAt(-1, 0, 0));
        // The wall's normal points back into the room, so x = 256 gives a distance of 256 * -1.
        EXPECT_EQ(trace.plane.dist, -256);
        EXPECT_TRUE(trace.inopen && !trace.allsolid && !trace.startsolid && !trace.inwater);
    }
    for (const trace_t& trace : TraceBothWays({room}, {0, 0, 100}, {0, 0, -100}, kPlayerMins, kPlayerMaxs)) {
        EXPECT_THAT(trace.endpos, IsAt(0, 0, 24 + kShort));
    }
}

TEST_F(Traces, StopOnAWedge) {
    const model_t& room = LoadRoom();
    // The gap of 1/32 is measured square to the slope. Straight up from a 45-degree face that is
    // longer by the root of 2, about 0.044.
    const double lift = kShort * std::sqrt(2);
    for (const trace_t& trace : TraceBothWays({room}, {40, 128, 200}, {40, 128, 0})) {
        EXPECT_THAT(trace.endpos, IsAt(40, 128, 40 + lift));
        EXPECT_THAT(trace.plane.normal, IsAt(-0.7071, 0, 0.7071));
    }
    // The box rests on its leading bottom edge.
    for (const trace_t& trace : TraceBothWays({room}, {40, 128, 200}, {40, 128, 0}, kPlayerMins, kPlayerMaxs)) {
        // The edge is 16 units ahead, at x = 56, where the ramp is 56 high, and the origin lies 24
        // above it: 80 in all.
        EXPECT_THAT(trace.endpos, IsAt(40, 128, 40 + 16 + 24 + lift));
    }
}

TEST_F(Traces, StopInACorner) {
    for (const trace_t& trace : TraceBothWays({LoadRoom()}, {0, 0, 100}, {300, -300, 100}, kPlayerMins, kPlayerMaxs)) {
        // The box is 16 wide on each side, so both walls at 256 are met with the origin at 240, on
        // both axes at once.
        EXPECT_THAT(trace.endpos, IsAt(240 - kShort, kShort - 240, 100));
    }
}

TEST_F(Traces, MeetATurnedBrush) {
    LoadRoom();
    const model_t& slab = *Mod_LoadByName("*1", true);
    const Vec3 origin = {1000, 0, 0};
    // The quarter turn lays the slab's 64-unit half length along x, which puts its near end at
    // 1000 - 64 = 936.
    for (const trace_t& trace : TraceBothWays({slab, origin, {0, 90, 0}}, {900, 0, 0}, {1100, 0, 0})) {
        EXPECT_THAT(trace.endpos, IsAt(936 - kShort, 0, 0));
        EXPECT_THAT(trace.plane.normal, IsAt(-1, 0, 0));
    }
    // Turned about all three axes, its face still lies 8 units out along its forward direction.
    const Vec3 angles = {30, 60, 20};
    const Vec3 forward = AnglesToVectors(angles).forward;
    for (const trace_t& trace : TraceBothWays({slab, origin, angles}, origin + forward * 100, origin)) {
        EXPECT_THAT(trace.endpos - origin - forward * (8 + kShort), IsAt(0, 0, 0));
        EXPECT_THAT(trace.plane.normal, IsAt(0.433, 0.75, -0.5));
    }
}

TEST_F(Traces, ReportWhatTheyPassThrough) {
    const model_t& room = LoadRoom();
    for (const trace_t& buried : TraceBothWays({room}, {0, 0, -50}, {0, 0, -20})) {
        EXPECT_TRUE(buried.allsolid && buried.startsolid && buried.fraction == 1);
    }
    const trace_t leaving = Mod_TraceHull(room.hulls[kPointHull], {0, 0, -50}, {0, 0, 50});
    EXPECT_TRUE(leaving.startsolid && !leaving.allsolid);
    for (const trace_t& dive : TraceBothWays({room}, {-200, -200, 100}, {-200, -200, 10})) {
        EXPECT_TRUE(dive.inopen && dive.inwater && dive.fraction == 1);
        EXPECT_THAT(dive.endpos, IsAt(-200, -200, 10));
    }
    // With water as the last argument the pool's surface, at 32, stops the trace that the dive
    // above went straight through.
    const trace_t splash = CL_TraceModelHull({room}, {-200, -200, 100}, {}, {}, {-200, -200, -50}, Contents::Water);
    EXPECT_THAT(splash.endpos, IsAt(-200, -200, 32 + kShort));
    EXPECT_EQ(splash.lastcontents, Contents::Water);
}

TEST_F(Traces, ChooseAHullByTheBoxSize) {
    const model_t& room = LoadRoom(30);
    // The sizes sit at the edges of the choice: a width of 2 gives the point hull whatever the
    // height, and a height of 32 still gives hull 3 where 33 gives hull 1.
    const std::pair<Vec3, int> cases[] = {{{2, 2, 80}, 0}, {{32, 32, 33}, 1}, {{33, 8, 8}, 2}, {{3, 3, 32}, 3}};
    for (const auto& [size, hull] : cases) EXPECT_EQ(&Mod_HullForBox(room, {}, size), &room.hulls[hull]);

    // A box 40 high stands for the server, in a hull of 72, and crouches for the client, in one of 36.
    const auto [server, client] = TraceBothWays({room}, {0, 0, 100}, {0, 0, 400}, {-16, -16, 0}, {16, 16, 40});
    // The hull's bottom lies on the box's bottom, so the surplus height sticks out above and meets
    // the ceiling at 256 early.
    EXPECT_THAT(server.endpos, IsAt(0, 0, 256 - 72 - kShort));
    EXPECT_THAT(client.endpos, IsAt(0, 0, 256 - 36 - kShort));
}

TEST_F(Traces, MeetEverySideOfABox) {
    const model_t& mesh = Load("c.md3", TinyMd3());
    const BoxHull box(mesh.mins, mesh.maxs);
    for (int side = 0; side < 6; side++) {
        const int axis = side / 2;
        Vec3 start;
        // Even sides start on the positive half of the axis and odd ones on the negative: side 3
        // comes from y = -50 and must stop below mins[1].
        start[axis] = side % 2 == 0 ? 50 : -50;
        const double expected = side % 2 == 0 ? mesh.maxs[axis] + kShort : mesh.mins[axis] - kShort;
        EXPECT_NEAR(Mod_TraceHull(box.hull(), start, {}).endpos[axis], expected, 0.001);
        EXPECT_NEAR(CL_TraceModelHull({mesh}, start, {}, {}, {}).endpos[axis], expected, 0.001);
    }
}

TEST_F(Traces, EndOnPointsThatAreNotNumbers) {
    const model_t& room = LoadRoom();
    // The last value is finite but close to the largest float, so squaring or doubling it
    // overflows.
    for (const float bad : {NAN, INFINITY, -INFINITY, 3e38f}) {
        for (const auto& [start, end] : {std::pair{Splat(bad), Vec3{0, 0, 50}}, {{0, 0, 50}, {bad, 0, -bad}}}) {
            for (const trace_t& trace : TraceBothWays({room}, start, end)) {
                // Comparisons with NaN are false, so a fraction that is not a number fails here
                // too.
                EXPECT_TRUE(trace.fraction >= 0 && trace.fraction <= 1) << bad;
            }
        }
    }
}

}  // namespace
