// The rules that move, age and free classic particles.
#include <algorithm>

#include "core/host_state.h"
#include "effects/explosions.h"
#include "effects/particle_textures.h"
#include "tests/effects/effects_test.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Replaces all particles by one that is plainly visible and long-lived. Being the oldest, it stays first in the pool.
particle_t& Only(particle_t particle) {
    // The caller's texture, colour, opacity, size and end are all replaced, so a test that needs
    // another value sets it on the result. Red can go both ways, while green at 0 and blue at 255
    // show whether a step stops at the limits.
    Part_ClearAll();
    particle.texnum = Part_Textures().blood;
    particle.color = {100, 0, 255};
    particle.alpha = 200;
    particle.size = 10;
    particle.die = After(100);
    // A place left out is the zero vector, so the world's origin itself cannot be asked for.
    if (particle.org == Vec3{}) particle.org = kInAir;
    return *Part_Emit(particle);
}

using ParticleMotion = EffectsTest;

TEST_F(ParticleMotion, EachMotionWordHasItsRates) {
    struct Case {
        std::uint32_t flags;
        float fade, growth, lift;  // Per second.
    };
    // A negative fade means that opacity grows. The last row adds the fades of its two bits, 128
    // for 0x4 and 64 for 0x4000, and keeps the lift of 0x4.
    constexpr Case kCases[] = {
        {0x0, 0, 0, 0},
        {0x1, 256, 16, 0},
        {0x4, 128, -2, -400},
        {0x8, 128, 0, -40},
        {0x10, 128, 0, -400},
        {0x20, 0, 0, 0},
        {0x80, 256, 16, 0},
        {0x100, 384, 0, -40},
        {0x200, 128, 0, -40},
        {0x400, 256, 0, 0},
        {0x800, 0, 0, 0},
        {0x1000, 0, 0, 0},
        {0x2000, 256, 16, 0},
        {0x4000, 64, -2, 16},
        {0x8000, 64, -4, 40},
        {0x20000, 128, 4, 0},
        {0x40000, 64, 128, 0},
        {0x400000, -2, 4, 0},
        {0x800000, -2, 2, 0},
        {0x1000000, 16, 0, 0},
        // Several bits get the bits' rules, but not the exact values': this neither shrinks nor rises.
        {0x4004, 192, 0, -400},
        // Rising, billowing and smouldering smoke follow in their own test.
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        const particle_t& p = Only({.flags = static_cast<Motion>(c.flags)});
        // Two updates of an eighth make a quarter of a second, hence the division by 4 below. A
        // fade of 256 takes the opacity from 200 to 136.
        Advance(2, 0.125);
        ASSERT_THAT(Live(), SizeIs(1));
        EXPECT_NEAR(p.alpha, 200 - c.fade / 4, 0.01);
        EXPECT_NEAR(p.size, 10 + c.growth / 4, 0.01);
        EXPECT_NEAR(p.vel.z, c.lift / 4, 0.01);
    }
}

TEST_F(ParticleMotion, SmokeThatRisesBillowsOrSmouldersChangesOnlyAtItsTimedSteps) {
    struct Case {
        Motion flags;
        float fade, growth, lift;  // Per second of the frame in which a step falls.
    };
    constexpr Case kCases[] = {
        {Motion::RisingSmoke, 256, 0, 40},
        {Motion::Billow, 128, 128, 4},
        {Motion::Smoulder, 32, 16, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<int>(c.flags));
        particle_t& p = Only({.flags = c.flags});
        p.nextthink = After(0.5f);
        // The 30 frames last 0.47 seconds and end just before the step at 0.5, so nothing may have
        // changed yet.
        Advance(30);
        EXPECT_EQ(p.alpha, 200);
        EXPECT_EQ(p.size, 10);
        EXPECT_THAT(p.vel, IsNear({}));

        // The step that falls due schedules the next one 0 to 3 tenths of a second later, by the update's first draw.
        for (int seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(seed);
            particle_t& due = Only({.flags = c.flags});
            // A step that is due now is taken by the very next update.
            due.nextthink = Now();
            SeedRandom(seed);
            const int first = Random();
            // Seeding again makes the update take the same draw that was just looked at. For a
            // draw of 6, 6 & 3 is 2, and the next step comes 0.2 seconds later.
            SeedRandom(seed);
            Advance();
            ASSERT_THAT(Live(), SizeIs(1));
            // A step changes the particle by its rate over this one frame, not over the time since
            // the last step. Rising smoke goes from 200 to 200 - 256 / 64 = 196.
            EXPECT_NEAR(due.alpha, 200 - c.fade * kFrame, 0.01);
            EXPECT_NEAR(due.size, 10 + c.growth * kFrame, 0.01);
            EXPECT_NEAR(due.vel.z, c.lift * kFrame, 0.01);
            EXPECT_NEAR(due.nextthink - Now(), 0.1f * (first & 3), 0.001);
        }
    }
}

TEST_F(ParticleMotion, EachKindHasItsRatesAndItsChildren) {
    struct Case {
        int kind;
        float fade, growth;
        int red_step;
        size_t children;
    };
    constexpr Case kCases[] = {{1, 0, 0, -1, 0},   {3, 160, 10, 2, 0}, {4, 128, 2, 1, 0}, {5, 128, 2, 0, 1},
                               {6, 0, 0, 0, 1},    {7, 0, 0, 0, 1},    {8, 0, 0, 0, 1},   {9, 0, 0, -1, 0},
                               {10, 256, 0, 0, 0}, {11, 8, 8, 0, 1},   {12, 0, 0, 0, 0},  {16, 32, 2, 0, 1},
                               {19, 0, 0, 0, 7},   {200, 0, 0, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        const particle_t& p = Only({.kind = static_cast<ParticleKind>(c.kind)});
        Advance(1, 0.125);
        // What a particle sheds in an update joins the pool in that same update.
        EXPECT_THAT(Live(), SizeIs(1 + c.children));
        EXPECT_NEAR(p.alpha, 200 - c.fade / 8, 0.01);
        EXPECT_NEAR(p.size, 10 + c.growth / 8, 0.01);
        EXPECT_EQ(p.color.r, 100 + c.red_step);
        // Green starts at 0 and cannot go lower, and blue starts at 255 and cannot go higher. A
        // step of 2 gives 102, 2, 255, and a step of -1 gives 99, 0, 254.
        EXPECT_EQ(p.color.g, std::max(c.red_step, 0));
        EXPECT_EQ(p.color.b, 255 + std::min(c.red_step, 0));
    }
}

// Both rules take their draws in a fixed order, so that one seed ages a particle one way.
TEST_F(ParticleMotion, RandomStepsOfAgeingFollowTheirDraws) {
    for (int seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        const int first = Random();
        const int second = Random();
        const int third = Random();

        // Darkening slowly happens on the updates whose draw is even.
        SeedRandom(seed);
        // Only takes no random number itself, so the first draw after the seed belongs to the
        // update.
        const particle_t& dark = Only({.kind = ParticleKind::DarkenSlowly});
        Advance();
        EXPECT_EQ(dark.color.r, first % 2 == 0 ? 99 : 100);

        // A lingering patch near its end first takes its rare change to fading, then its even chance.
        SeedRandom(seed);
        particle_t& patch = Only({.flags = Motion::Linger});
        // Only gives 100 seconds to live, which would be too far from the end for this rule.
        patch.die = After(1);
        Advance();
        // The first draw has about one chance in 256 to start the fading. The second draw decides
        // only when that fails.
        const bool rare = static_cast<float>(first) / kRandomMax * 512 < 2;
        EXPECT_EQ(patch.flags == Motion::Dissolve, rare || second % 2 == 1);

        // A bubble's new velocity is drawn x, y and then z.
        SeedRandom(seed);
        const particle_t& bubble = Only({.flags = Motion::Bubble, .org = kInWater});
        Advance();
        // The sideways parts lie between -8 and 7, and the upward part between 64 and 95. A draw
        // of 21 gives 21 & 15 = 5, and so -3.
        EXPECT_EQ(bubble.vel, (Vec3{static_cast<float>((first & 15) - 8), static_cast<float>((second & 15) - 8),
                                    static_cast<float>((third & 31) + 64)}));
    }
}

TEST_F(ParticleMotion, TheSurroundingsEndSomeMotionsAndNotOthers) {
    struct Case {
        Motion flags;
        Vec3 place;
        bool survives;
    };
    // Some motions need water, some cannot bear a liquid, and a drop falls through liquids but
    // ends in rock or sky. A particle in the wrong place is freed in its first update, without
    // fading.
    constexpr Case kCases[] = {
        {Motion::Bubble, kInWater, true},     {Motion::Bubble, kInAir, false},
        {Motion::Spark, kInWater, false},     {Motion::ImpactSmoke, kInSlime, false},
        {Motion::BlastSmoke, kInLava, false}, {Motion::RisingSmoke, kInWater, false},
        {Motion::Puff, kInWater, true},       {Motion::Drop, kInLava, true},
        {Motion::Drop, kInRock, false},       {Motion::Drop, kInSky, false},
        {Motion::Still, kInRock, true},       {Motion::Still, kInSky, true},
    };
    for (const Case& c : kCases) {
        Only({.flags = c.flags, .org = c.place});
        Advance();
        EXPECT_EQ(!Live().empty(), c.survives) << std::hex << static_cast<int>(c.flags) << " at " << c.place.z;
    }
}

TEST_F(ParticleMotion, TheEndOfItsLifeOnlyStartsTheFade) {
    particle_t& p = Only({});
    // Expiry also moves smoke on to the next texture, which can be seen only from a known first
    // one.
    p.texnum = Part_Textures().smoke[0];
    p.die = Now();
    Advance();
    EXPECT_EQ(p.flags, Motion::Expired);
    EXPECT_EQ(p.texnum, Part_Textures().smoke[1]);
    // The fade of 8 a second comes first and the factor of 0.4 after it: 200 - 0.125 = 199.875,
    // which becomes 79.95.
    EXPECT_FLOAT_EQ(p.alpha, (200 - 8 * kFrame) * 0.4f);
    // It lives through 20 updates after its end has come, and the next one frees it.
    Advance(19);
    EXPECT_THAT(Live(), SizeIs(1));
    Advance();
    EXPECT_THAT(Live(), IsEmpty());
}

TEST_F(ParticleMotion, SmoulderingSmokeIsSparedOnce) {
    // Rock would free it at once, but the first update only turns it to dissolving. It is then no
    // longer spared.
    const particle_t& p = Only({.flags = Motion::Smoulder, .org = kInRock});
    Advance();
    ASSERT_THAT(Live(), SizeIs(1));
    EXPECT_EQ(p.flags, Motion::Dissolve);
    Advance();
    EXPECT_THAT(Live(), IsEmpty());
}

TEST_F(ParticleMotion, RainFallsEverFasterAndRaisesDust) {
    const particle_t& drop = Only({.flags = Motion::Rain, .org = {500, 500, 3}, .vel = {64, 0, 54}});
    Advance();
    // The first update replaces the whole velocity, both the sideways part and the rise of 54.
    EXPECT_EQ(drop.vel, (Vec3{0, 0, -64}));
    Advance(4);
    // On the floor the drop itself is freed, so the 8 puffs of dust are all that is left.
    EXPECT_EQ(std::ranges::count(Live(), Motion::RisingSmoke, &particle_t::flags), 8);
    EXPECT_THAT(Live(), SizeIs(8));
}

TEST_F(ParticleMotion, BounceSlidesOrReboundsOffFloorsAndWalls) {
    for (const float bounce : {1.0f, 1.5f, 2.0f}) {
        const particle_t& p =
            Only({.flags = Motion::CoastEven, .bounce = bounce, .org = {500, 500, 1}, .vel = {128, 0, -128}});
        Advance();
        // The frame's move is 2 down from a height of 1, so it meets the floor halfway. The
        // particle stops 1/32 above it, at x = 500 + 0.97, and the rest of the move is dropped.
        EXPECT_THAT(p.org, IsNear({500.97f, 500, 1.0f / 32}));
        // A bounce of 1 removes the speed into the floor, 2 gives all of it back, and 1.5 gives
        // back half, which is 64.
        EXPECT_THAT(p.vel, IsNear({128, 0, 128 * (bounce - 1)}));
        Advance(3);
        EXPECT_THAT(Live(), SizeIs(1));
    }

    // This wall faces against its plane.
    const particle_t& p = Only({.bounce = 1, .org = {1999, 500, 500}, .vel = {6400, 0, 0}});
    // The move of 100 units would pass through the wall at x = 2000 if only its end were tested.
    Advance();
    EXPECT_THAT(p.org, IsNear({1999.97f, 500, 500}));
    EXPECT_EQ(p.vel, Vec3{});
    // With no speed left the particle has come to rest, and its bounce is switched off.
    EXPECT_EQ(p.bounce, 0);
}

TEST_F(ParticleMotion, WindBlowsByTheFrameAndVelocityByTheDelayedClock) {
    Cvar_Set("r_autowindx", "3");
    host_delayer.value = 0.5f;
    const particle_t& p = Only({.vel = {0, 100, 0}});
    Advance(1, 0.1);
    Advance(1, 0.001);
    // Wind adds 3 in each of the two frames, however short. Velocity goes by time at half speed:
    // 100 * 0.101 * 0.5 = 5.05.
    EXPECT_THAT(p.org - kInAir, IsNear({6, 5.05f, 0}));

    // A frame of no length moves nothing, not even by the wind, and neither does a paused one
    // although its clock runs on.
    Advance(1, 0);
    cl.paused = true;
    Advance();
    EXPECT_THAT(p.org - kInAir, IsNear({6, 5.05f, 0}));
}

TEST_F(ParticleMotion, ImplodingParticlesExpireAtTheCentre) {
    Part_ImplosionFX(kInAir);
    Advance();
    // One update is enough for 10 of them to reach the centre, while the others are still on their
    // way.
    EXPECT_EQ(std::ranges::count(Live(), Motion::Expired, &particle_t::flags), 10);
    Advance(120);
    for (const particle_t& p : Live()) {
        EXPECT_EQ(p.flags, Motion::Expired);
        EXPECT_LT(p.alpha, 1);
    }
}

TEST_F(ParticleMotion, FreeingKeepsTheOrderAndChildrenWaitForTheNextUpdate) {
    // It is the first in the pool and sheds one child, so the test sees both ends of the pool.
    Only({.kind = ParticleKind::ShedBoltDrops});
    for (const float alpha : {0.1f, 50.0f, 0.1f, 60.0f}) {
        // The two of 0.1 lose 256 / 64 = 4 in the update and are freed. They stand between the
        // others, so closing the gaps badly would show in the order.
        Part_Emit({.alpha = alpha, .size = 1, .flags = Motion::Fade, .org = kInAir, .die = After(9)});
    }
    Advance();
    std::vector<float> alphas;
    for (const particle_t& p : Live()) alphas.push_back(p.alpha);
    // 50 and 60 have lost their 4, but the child at the end still has the 128 it was born with. It
    // must not age in the update that made it.
    EXPECT_THAT(alphas, testing::ElementsAre(200, 46, 56, 128));
}

TEST_F(ParticleMotion, AutoFogLaysOnePatchAtEachUpdate) {
    Cvar_Set("r_autofogfog", "2");
    Advance(3);
    // One patch is 6 particles, and the number of updates counts, not their length.
    EXPECT_THAT(Live(), SizeIs(3 * 6));
    for (const particle_t& p : Live()) EXPECT_NEAR(p.org.z, -930, 130);
}

}  // namespace
