// The sample's maps as a player meets them: complete, with everything in its place, and passable from start to exit.
#include "core/cvar.h"
#include "model/model.h"
#include "sample/levels/landmarks.h"
#include "scene/client_state.h"
#include "server/server.h"
#include "server/world.h"
#include "tests/support/host_test.h"

namespace {

using testing::ContainsRegex;
using testing::Not;

// Walks the sample's maps from start to exit and checks that their files load and nothing is stuck
// in a wall. Enter loads a map without drawing the view, sets the player down and leaves forward
// held, so that Follow has only to steer along the given points. Arrives waits for the client to
// be on the map by name, since the old map can still be loaded during a change.
class SampleMaps : public HostTest {
protected:
    SampleMaps() : HostTest({"-width", "320", "-height", "240"}) { Start(); }

    static bool Arrives(const std::string& map) {
        return FramesUntil(
            [&] { return cls.signed_on() && cl.worldmodel && cl.worldmodel->name == "maps/" + map + ".bsp"; });
    }

    // Deathmatch leaves the monsters out of the way.
    void Enter(const std::string& map, sample::Spot spot) {
        Cbuf_AddLine("r_norefresh 1; deathmatch 1; map " + map);
        ASSERT_TRUE(Arrives(map));
        // One unit up keeps the player's box from starting in the floor.
        Player().origin() = spot.origin + Vec3{0, 0, 1};
        Run("+forward");
    }

    static bool IsMisty() { return Cvar_FindVar("gl_fogenable")->on(); }
    static bool HasLeft() { return cl.intermission != Intermission::None; }
};

TEST_F(SampleMaps, NoFileIsMissedOnTheWayThroughBothMaps) {
    Cbuf_AddLine("map start");
    ASSERT_TRUE(Arrives("start"));
    Frames(5);
    // Frames have to pass first, because the map's settings run as console commands.
    EXPECT_EQ(Cvar_FindVar("r_grassdensity")->value, 0) << "the map's settings did not run to their end";
    Cbuf_AddLine("changelevel ridge");
    ASSERT_TRUE(Arrives("ridge"));
    Frames(5);
    // The pattern leaves out the first letter and the apostrophe, so it finds both "Couldn't" and
    // "couldn't".
    EXPECT_THAT(Printed(),
                Not(ContainsRegex("texture not found|Failed to load|ouldn.t exec maps|zonefile|NO buff|no cloud")));
    EXPECT_NE(cl.worldmodel->terrain, nullptr);
}

TEST_F(SampleMaps, TheObservatoryLeadsByItsStairsDoorAndLiftToTheExit) {
    using namespace sample::start;
    Enter("start", kPlayerStart);
    Follow(kWayToExit);
    // HasLeft ends the walk early, as the intermission can begin before the last point is reached.
    Follow({kExit.to}, HasLeft);
    EXPECT_TRUE(FramesUntil(HasLeft));
}

TEST_F(SampleMaps, TheUndercroftLeadsThroughThePoolToTheTeleporter) {
    using namespace sample::start;
    Enter("start", {kSlope.to});
    Follow({kSlope.from.origin, kPool.from.origin, kPool.to, {-1088, 0, -104}, kTeleporter.from.origin});
    EXPECT_TRUE(IsMisty());
    // Forward is still held, so facing this way carries the player into the teleporter.
    cl.viewangles = {0, kTeleporter.from.yaw, 0};
    EXPECT_TRUE(FramesUntil([] { return VectorLength(Player().origin() - kTeleportTarget.origin) < 48; }));
    EXPECT_TRUE(FramesUntil([] { return !IsMisty(); }));
}

TEST_F(SampleMaps, TheRidgeLeadsOverItsBridgesToTheExit) {
    using namespace sample::ridge;
    Enter("ridge", kPlayerStart);
    // The way crosses to x = 720 and returns to 160 before it turns to the exit, so that stretch
    // is walked in both directions.
    Follow({{0, -240, 24}, {160, -64, 24}, {720, -64, 24}, {160, -64, 24}, {0, 120, 24}, kExit.from.origin});
    Follow({kExit.to}, HasLeft);
    EXPECT_TRUE(FramesUntil(HasLeft));
}

TEST_F(SampleMaps, NothingIsPlacedInAWall) {
    for (const std::string map : {"start", "ridge"}) {
        // Sets no deathmatch, unlike Enter, so the monsters are there to be checked.
        Cbuf_AddLine("r_norefresh 1; map " + map);
        ASSERT_TRUE(Arrives(map));
        int checked = 0;
        for (edict_t& entity : pr_edicts.records.first(pr_edicts.count)) {
            const std::string_view name = entity.classname();
            if (!name.starts_with("info_player") && !name.starts_with("monster_") && !name.starts_with("pickup_"))
                continue;
            const Vec3 place = entity.origin() + Vec3{0, 0, 1};
            // Start and end are the same, so the trace only tells whether a box of the player's
            // size is in something solid there. The entity itself is ignored.
            EXPECT_FALSE(
                SV_TraceMove(place, Player().mins(), Player().maxs(), place, TraceType::NoMonsters, &entity).startsolid)
                << name << " in " << map << " at " << place.x << " " << place.y;
            ++checked;
        }
        // Without a minimum, a map with no matching entities would pass unchecked.
        EXPECT_GT(checked, 15);
    }
}

}  // namespace
