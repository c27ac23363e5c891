// Attaching a terrain to the world, and traces against it.
#include "tests/model/model_test.h"
#include "tests/model/tiny_files.h"

namespace {

using testing::HasSubstr;

// Cells are 10 wide and height units 2 high. The ground is at z = 20, and at 200 in cell (3, 5).
class Terrain : public ModelTest {
protected:
    Terrain() {
        Bytes heights(kTerrainSize * kTerrainSize, 10);
        // The first coordinate picks the row, so this cell covers x from 30 to 40 and y from 50 to
        // 60.
        heights[3 * kTerrainSize + 5] = 100;
        Put("maps/test.raw", heights);
        // One byte less than a full height map.
        Put("maps/short.raw", ByteSpan(heights).subspan(1));
        Run("env_engine 1; env_x 0; env_y 0; env_z 0; env_sx 10; env_sy 10; env_sz 2");
    }

    void Attach() {
        // A terrain attaches to the loaded world, so the map has to come first.
        LoadWorld(TinyMap().File());
        Env_LoadFile("maps/test.raw");
    }

    // A move of no length starts solid exactly when its point is under the ground.
    static bool Covers(Vec3 point) { return Env_ClipTraceToTerrain(point, point).trace.startsolid; }
};

// The early commands each stop at a different check: no name set, the engine switched off, too
// many arguments, and no world to attach to. None of the failures may leave a terrain active.
TEST_F(Terrain, AttachesOnceAndGoesWithItsMap) {
    EXPECT_EQ(Run("loadenv"), "Error: No env has been set\n");
    EXPECT_EQ(Run("env_engine 0; loadenv maps/test.raw; env_engine 1"), "Usage: loadenv envname\n");
    EXPECT_EQ(Run("loadenv a b"), "Usage: loadenv envname\n");
    EXPECT_EQ(Run("loadenv maps/test.raw"), "Not env model loaded error\n");
    const model_t& world = LoadWorld(TinyMap().File());
    EXPECT_EQ(Run("loadenv maps/none.raw"), "----- NO buff -----\n");
    EXPECT_THAT(Run("loadenv maps/short.raw"), HasSubstr("too short"));
    EXPECT_FALSE(Env_IsActive());

    pictures.AddImages({"terra/detail_test"});
    EXPECT_EQ(Run("loadenv maps/test.raw"), "mod name test\n----- ENV Environment loaded -----\n");
    // The map's own name, test, chooses the detail picture.
    EXPECT_EQ(pictures.NameOf(world.terrain->detail_texnum), "terra/detail_test");
    EXPECT_EQ(Run("loadenv maps/test.raw"), "Model already has enviroment\n");
    const int first_serial = world.terrain->serial;

    LoadWorld(TinyMap().File());
    // The point lies under the ground height of 20, so it is free only if the terrain went with
    // the former map.
    EXPECT_FALSE(Covers({5, 5, 0}));
    Attach();
    // The same table entry now holds a new terrain, and the serial tells the two apart.
    EXPECT_NE(world.terrain->serial, first_serial);
}

TEST_F(Terrain, LiesWhereTheVariablesSay) {
    Attach();
    EXPECT_TRUE(Covers({35, 55, 199}));
    // The same numbers with x and y exchanged fall in cell (5, 3), where the ground is only 20
    // high.
    EXPECT_FALSE(Covers({55, 35, 199}));
    // x = 5139 lies in cell 513, the last one; 5140 would begin the next.
    EXPECT_TRUE(Covers({5139, 0, 0}));
    EXPECT_FALSE(Covers({5140, 0, 0}));
    // Variables act on the attached terrain at once, without a reload. A cell size of 0 makes it
    // cover nothing.
    Run("env_x 1000");
    EXPECT_TRUE(Covers({1035, 55, 199}));
    Run("env_sy 0");
    EXPECT_FALSE(Covers({1035, 0, 0}));
}

TEST_F(Terrain, LiftsTheEndOfAMoveOntoIt) {
    struct Case {
        float start_z, end_z, mins_z;
        float fraction, stop_z;
        TerrainFooting footing;
    };
    using enum TerrainFooting;
    // The ground at (5, 5) is 20 high. The fraction is the length of the fall over the start's
    // height above the ground, and a start at or below the ground gives 0.
    const Case cases[] = {
        {100, 22, 0, 1, 22, Unchanged},       // clear of it
        {100, 0, 0, 1, 20, Airborne},         // 100 / 80, held to 1
        {100, 60, -24, 0.5f, 20, Unchanged},  // 40 / 80
        {10, 0, 0, 0, 20, Grounded},          // from below
        {20, 15, 0, 0, 20, Grounded},         // from exactly on it
    };
    Attach();
    for (const Case& row : cases) {
        const auto [trace, footing] = Env_ClipTraceToTerrain({5, 5, row.start_z}, {5, 5, row.end_z}, row.mins_z);
        // Starting exactly on the ground is Grounded but not solid; only a start below 20 is.
        EXPECT_EQ(std::tuple(trace.fraction, trace.endpos.z, footing, trace.startsolid),
                  std::tuple(row.fraction, row.stop_z, row.footing, row.start_z < 20));
    }
}

}  // namespace
