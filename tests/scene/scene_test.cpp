// The tables of lights, entities and flares, and the mixing of tints.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/keys.h"
#include "scene/lights.h"
#include "scene/trace.h"
#include "scene/variables.h"
#include "scene/view.h"

namespace {

// Gives the slot number, found as the distance of the returned light from the start of the table.
ptrdiff_t AddLight(int key, float life) { return &CL_AddDlight(key, {}, 100, life) - cl_dlights.data(); }

// At time 2 the light in slot 1, which had a life of 1, is over. Key 7 still goes back to its own
// slot 2, and key 8 gets the free slot 1. Once every slot is taken by a living light, the next one
// replaces slot 0.
TEST(Lights, AKeyReusesItsSlotAndKeylessLightsTakeFreeOnes) {
    EXPECT_EQ(AddLight(0, 9), 0);
    EXPECT_EQ(AddLight(0, 1), 1);
    EXPECT_EQ(AddLight(7, 9), 2);
    cl.time = 2;
    EXPECT_EQ(AddLight(7, 9), 2);
    EXPECT_EQ(AddLight(8, 9), 1);
    for (int slot = 3; slot < kMaxDlights; ++slot) EXPECT_EQ(AddLight(0, 9), slot);
    EXPECT_EQ(AddLight(0, 9), 0);
}

TEST(Lights, ALightWithoutALifeLastsItsFrameAndOthersDecayToNothing) {
    cl.time = 0.7;  // Just above the nearest float.
    // As a float, 0.7 is about 0.69999999. An end time rounded to that would already have passed
    // at 0.7, and the light would miss the one frame it is meant for.
    EXPECT_TRUE(CL_AddDlight(1, {}, 100, 0).IsLive(cl.time));

    const dlight_t& light = CL_AddDlight(2, {}, 100, 9, 300);
    // Each step takes 300 * 0.25 = 75 from the radius: 100 becomes 25, and then 0 rather than -50.
    for (const float radius : {25, 0}) {
        cl.oldtime = std::exchange(cl.time, cl.time + 0.25);
        CL_DecayLights();
        EXPECT_NEAR(light.radius, radius, 0.01);
    }
}

TEST(Entities, TemporaryOnesComeClearedAndEndWithTheVisibleList) {
    // Leaves a mark in the first entity, so that the loop below can tell whether entities come
    // cleared when they are used again.
    CL_NewTempEntity()->frame = 5;
    CL_ClearTempEntities();
    cl_visents.Clear();
    // One place on the visible list is taken beforehand, so one temporary entity fewer fits. The
    // end of the list, reported by a null pointer, stops the loop.
    cl_visents.Add(cl_entities[kMaxEntities - 1]);
    int made = 0;
    for (; const entity_t* entity = CL_NewTempEntity(); ++made) ASSERT_EQ(entity->frame, 0);
    EXPECT_EQ(made, kMaxVisibleEntities - 1);
    EXPECT_EQ(CL_EntityNumber(*cl_visents.entities().front()), kMaxEntities - 1);
    // Temporary entities lie outside cl_entities and so have no number.
    EXPECT_EQ(CL_EntityNumber(*cl_visents.entities().back()), -1);
}

// The first flare ends up at the back and each later one in front of it. The front is number 127,
// so 128 to 199 were turned away and overwrote nothing.
TEST(Flares, FillFromTheEndAndAFullTableKeepsItsOwn) {
    for (int scale = 1; scale < 200; ++scale) R_AddWhiteFlare({}, scale, FlareType::Normal, 320);
    EXPECT_EQ(R_Flares().back().scale, 1);
    EXPECT_EQ(R_Flares().front().scale, 127);
    EXPECT_EQ(R_Flares().front().alpha, 255);
}

TEST(Tints, LaterShiftsLieOverEarlierOnes) {
    V_SetContentsColor(Contents::Lava);
    // A strength of 51 is 51 / 255 = 0.2. It covers a fifth of the lava tint, so blue makes up 0.2
    // / 0.6706 = 0.2982 of the mixed colour and the lava's red the other 0.7018.
    cl.cshifts.powerup = {0, 0, 255, 51};
    V_CalcBlend();
    EXPECT_NEAR(v_blend.alpha, 0.6706, 0.001);
    EXPECT_NEAR(v_blend.color.z, 0.2982, 0.001);
    EXPECT_NEAR(v_blend.color.x, 0.7018, 0.001);

    // With nothing to mix, the colour must be plain zero and not the outcome of a division by an
    // alpha of 0.
    gl_cshiftpercent.value = 0;
    V_CalcBlend();
    EXPECT_EQ(v_blend.alpha, 0);
    EXPECT_EQ(v_blend.color, Vec3{});
}

// Both ways of tracing must cope with no world being loaded, and then end exactly at the point
// asked for.
TEST(Traces, WithoutAMapEveryLineIsClear) {
    const Vec3 end{1, 2, 3};
    for (const LineTrace& trace : {Chase_TraceLine({}, end), Chase_TraceLineEntities({}, end)}) {
        EXPECT_FALSE(trace.hit());
        EXPECT_EQ(trace.impact, end);
    }
}

TEST(Keys, EventsKeepTheirOrderAndNumbersThatAreNoKeysAreDropped) {
    // 255 is still accepted; 256 and -1 must be dropped on posting, since 13 has to come straight
    // after 255 and then the queue is empty.
    for (const int key : {255, 256, -1, 13}) Key_PostEvent(key, true);
    EXPECT_EQ(Key_NextEvent()->key, 255);
    EXPECT_EQ(Key_NextEvent()->key, 13);
    EXPECT_FALSE(Key_NextEvent());
}

}  // namespace
