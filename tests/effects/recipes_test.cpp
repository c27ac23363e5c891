// What the recipes make, and what they do when they cannot.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "effects/chance.h"
#include "effects/particle_textures.h"
#include "effects/point_effects.h"
#include "scene/variables.h"
#include "tests/effects/catalog.h"
#include "tests/effects/effects_test.h"

using testing::AllOf;
using testing::Each;
using testing::Field;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;
using testing::SizeIs;

namespace {

// Recipes differ in which system they use, so their counts are compared with the sum of both.
int LiveCount() { return static_cast<int>(Live().size() + TypedLive().size()); }

int CountOf(Motion flags) { return static_cast<int>(std::ranges::count(Live(), flags, &particle_t::flags)); }

// The entity is a new one each time, so no trail state passes from one run to the next.
void RunAt(const Recipe& recipe, Vec3 point) {
    entity_t entity = MovingEntity(point);
    recipe.run(entity);
}

bool IsSound(const particle_t& p) {
    // The particle textures have consecutive numbers from the plain one to the last zing, so two
    // comparisons tell whether a number belongs to them.
    const bool has_texture = p.texnum >= Part_Textures().plain && p.texnum <= Part_Textures().zing.back();
    return has_texture && IsFinite(p.org) && IsFinite(p.vel) && std::isfinite(p.alpha) && p.alpha < 256;
}

// Smoke that has touched something ends at time 0 and is drawn once more, a little above full strength.
bool IsSoundTyped(const typedparticle_t& p) {
    const bool touched = p.body == TypedBody::Smoke && p.die == 0;
    // A typed particle's opacity goes from 0 to 1, while a classic one's goes up to 255.
    return IsFinite(p.org) && IsFinite(p.endorg) && IsFinite(p.vel) && IsFinite(p.color) && p.alpha >= 0 &&
           (touched ? p.alpha < 1.1f : p.alpha <= 1 && p.die >= p.birth);
}

using Recipes = EffectsTest;

TEST_F(Recipes, EachMakesItsParticlesAndAllAreFreedInTheEnd) {
    for (const Recipe& recipe : kRecipes) {
        // The counts differ by place, since many effects change or do nothing in water.
        for (const auto& [point, count] : {std::pair{kInAir, recipe.in_air}, {kInWater, recipe.in_water}}) {
            SCOPED_TRACE(std::string(recipe.name) + (point == kInAir ? " in air" : " in water"));
            RunAt(recipe, point);
            EXPECT_THAT(LiveCount(), AllOf(Ge(count.least), Le(count.most)));

            // The longest life is 136 seconds.
            for (int frame = 0; frame < 1500 && LiveCount() != 0; ++frame) {
                // This is tested before the update, so that it also covers the particles as the
                // recipe made them.
                ASSERT_TRUE(std::ranges::all_of(Live(), IsSound));
                ASSERT_TRUE(std::ranges::all_of(TypedLive(), IsSoundTyped));
                // 1500 steps of 0.1 seconds make 150 seconds, which is past the longest life.
                Advance(1, 0.1);
            }
            // Left-over particles would falsify the count of the next recipe, so the test stops
            // here.
            ASSERT_EQ(LiveCount(), 0);
        }
    }
    EXPECT_EQ(Printed(), "");
}

TEST_F(Recipes, AnExhaustedPoolKeepsWhatItHasAndEntitiesKeepTheirTrails) {
    while (Part_Emit({.alpha = 77})) continue;
    while (typed_pool.Add({.size = 77})) continue;
    // Both pools are now full of particles marked with 77. A recipe that took a place from one of
    // them would break the mark.
    for (const Recipe& recipe : kRecipes) {
        entity_t entity = MovingEntity(kInAir);
        recipe.run(entity);
        // A trail that cannot be laid must not use up the entity's strength or move its time on.
        EXPECT_EQ(entity.trail_time, 0) << recipe.name;
        EXPECT_EQ(entity.trail_strength, 9) << recipe.name;
    }
    EXPECT_THAT(Live(), AllOf(SizeIs(40960), Each(Field(&particle_t::alpha, 77))));
    EXPECT_THAT(TypedLive(), AllOf(SizeIs(8192), Each(Field(&typedparticle_t::size, 77))));
}

using RecipesBeforeStart = WithEffects<CoreTest>;

// Three states are tried: neither pool nor world, a world without pools, and pools without a
// world. In each of them an effect has to give up before it touches what is not there.
TEST_F(RecipesBeforeStart, DoNothingWithoutAPoolOrAWorld) {
    const auto run_all = [] {
        for (const Recipe& recipe : kRecipes) RunAt(recipe, kInAir);
        Part_GenericEffect(kInAir, {}, 0, 255);
        Advance();
        // Flares are counted too, as a recipe could light one although it made no particle.
        EXPECT_EQ(LiveCount() + FlareCount(), 0);
    };
    run_all();

    Put("maps/hall.bsp", HallFile());
    cl.worldmodel = Mod_LoadWorld("maps/hall.bsp", true);
    run_all();

    Start();
    cl.worldmodel = nullptr;
    run_all();
}

// The count is text because it is passed as a command line argument. The other two are the sizes
// which the pools should then have.
struct PoolOption {
    const char* count;
    size_t classic;
    size_t typed;
};

class PoolSize : public EffectsTest, public testing::WithParamInterface<PoolOption> {
protected:
    // The option has to be given to the constructor, since the base class starts both systems
    // there.
    PoolSize() : EffectsTest({"-particles", GetParam().count}) {}
};

TEST_P(PoolSize, FollowsTheCommandLine) {
    // Both effects ask for more particles than the largest pool tried here, so the number of live
    // ones is the size of the pool.
    Part_SmokeGridBlast(kInAir);
    TPart_BigExplosion(kInAir);
    EXPECT_EQ(Live().size(), GetParam().classic);
    EXPECT_EQ(TypedLive().size(), GetParam().typed);
}

// The classic pool has at least 1 place and the typed one at least 512. Only 700 is above both
// limits and sets both.
INSTANTIATE_TEST_SUITE_P(, PoolSize,
                         testing::Values(PoolOption{"-5", 1, 512}, PoolOption{"100", 100, 512},
                                         PoolOption{"700", 700, 700}));

TEST_F(Recipes, WildArgumentsFromGameLogicDoNoHarm) {
    constexpr int kHuge = std::numeric_limits<int>::max();
    for (const float wild : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e18f}) {
        // The numbers run from one below the valid range to one above it, so both ends are tried
        // with wild places as well.
        for (int number = -1; number <= kPointEffectCount; ++number) Part_RunPointEffect(number, Splat(wild));
        Part_FlameBurst(kInAir, wild);
        Part_SmokeBurst(kInAir, wild);
        Part_ColoredLine(kInAir, Splat(wild), Splat(wild));
        TPart_Spawn(kInAir, 1, wild, wild, ParticleType::Spark, Splat(wild));
        TPart_TrailEffect(kInAir, Splat(wild), TrailEffect::Sparks);
        CL_JaggedParticleLine(kInAir, Splat(wild));
        // Moving them matters as much as making them, since a place that is not finite then has to
        // be looked up in the world.
        Advance(2);
        ClearEffects();
    }
    // The largest count must end when the pool is full. It must neither run through two thousand
    // million steps nor overflow.
    Part_GenericEffect(kInAir, {}, kHuge, kHuge);
    EXPECT_TRUE(particle_pool.full());
}

TEST_F(Recipes, UnderWaterAnExplosionKeepsItsSmokeButItsSparksAreBubbles) {
    Part_TarExplosion(kInWater);
    EXPECT_EQ(CountOf(Motion::BlastSmoke), 64);
    EXPECT_EQ(CountOf(Motion::Bubble), 256);
    // The change to bubbles covers the texture and the blending as well as the motion. The sparks
    // are made last, so the back of the pool shows one of them.
    EXPECT_EQ(Live().back().texnum, Part_Textures().bubble);
    EXPECT_FALSE(Live().back().additive);

    // A point inside a wall is where most impacts are reported.
    ClearEffects();
    // Rock is not water, so here the sparks remain sparks.
    Part_TarExplosion(kInRock);
    EXPECT_EQ(CountOf(Motion::Spark), 256);
}

TEST_F(Recipes, SomeNeedOneMediumExactly) {
    for (const Vec3 point : {kInLava, kInSlime, kInSky, kInRock}) {
        Part_Bubble(point);
        Part_GunshotSmoke(point);
        Part_BloodSpray(point, 5);
    }
    for (const Vec3 start : {kInLava, kInSky}) {
        entity_t grenade = MovingEntity(start);
        Vec3 point = start;
        // The trail moves the point it is given, and in the wrong medium it must leave the point
        // as it is.
        Part_GrenadeTrail(point, start + kAside, grenade);
        Part_FadingSmokeTrail(start, grenade, false);
        Part_BlackSmokePuff(start);
        EXPECT_EQ(point, start);
    }
    EXPECT_THAT(Live(), IsEmpty());
}

// Were the order of the draws left to the compiler, one seed would make other effects in another build.
TEST_F(Recipes, EntitySmokeDrawsItsOpacityBeforeItsSize) {
    struct Case {
        const char* name;
        void (*run)(const entity_t&);
        int alpha_mask, size_mask, size_offset;
    };
    constexpr Case kCases[] = {
        {"EntitySmoke", Part_EntitySmoke, 63, 31, 16},
        {"EntitySmokeSmall", Part_EntitySmokeSmall, 63, 7, 1},
        {"EntitySmokeDense", Part_EntitySmokeDense, 127, 31, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SeedRandom(11);
        // The two numbers are looked at in advance, and the same seed then gives them to the
        // recipe. If size were drawn first, the two would change places.
        const int first = Random();
        const int second = Random();
        SeedRandom(11);
        Part_ClearAll();
        c.run(MovingEntity(kInAir));
        ASSERT_THAT(Live(), SizeIs(1));
        EXPECT_EQ(Live()[0].alpha, first & c.alpha_mask);
        // The offset goes in before the mask, so it can wrap: with 16 and 31, a draw of 20 gives
        // 36 & 31 = 4.
        EXPECT_EQ(Live()[0].size, (second + c.size_offset) & c.size_mask);
    }
}

Vec3 Whole(int x, int y, int z) { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

// A rule that masks a draw after an offset has the spread of the bare mask, but for a given draw a value of its own.
TEST_F(Recipes, EachRandomRuleTakesItsOwnOffsetBeforeItsMask) {
    using Draws = std::array<int, 8>;  // The recipe's draws, in the order it takes them.
    // The lambdas below capture nothing, so they turn into plain function pointers and the table
    // can be constexpr.
    struct Case {
        const char* name;
        void (*run)();
        void (*check)(const particle_t& p, const Draws& r);
    };
    constexpr Case kCases[] = {
        {"EntitySmoke", [] { Part_EntitySmoke(MovingEntity(kInAir)); },
         [](const particle_t& p, const Draws& r) {
             EXPECT_EQ(p.alpha, r[0] & 63);
             // Under a mask of 31, taking 16 away is the same as adding it. A draw of 5 gives 21.
             EXPECT_EQ(p.size, (r[1] - 16) & 31);
             EXPECT_EQ(p.texnum, Part_Textures().smoke[0] + (r[2] & 3));
         }},
        {"EntitySmokeSmall", [] { Part_EntitySmokeSmall(MovingEntity(kInAir)); },
         [](const particle_t& p, const Draws& r) {
             EXPECT_EQ(p.size, (r[1] + 1) & 7);
             EXPECT_EQ(p.scale, Whole(r[2] & 3, r[3] & 3, 1));
         }},
        {"RainDrop", [] { Part_RainDrop(kInAir); },
         [](const particle_t& p, const Draws& r) {
             // The bits are turned over before the mask, so an even draw gives 1 and an odd one 0.
             EXPECT_EQ(p.size, ~r[0] & 1);
             EXPECT_EQ(p.scale.z, (r[1] + 1) & 63);
             // Here the offset comes after the mask and does not wrap, so the drop starts between
             // 63 below and 64 above the point.
             EXPECT_EQ(p.org.z, kInAir.z + static_cast<float>((r[4] & 127) - 63));
             // A draw of 128 gives no speed at all, and one of 100 wraps to 484. The sign outside
             // the mask makes the drop always fall.
             EXPECT_EQ(p.vel.z, -((r[5] - 128) & 511));
         }},
        {"ParticleBlast", [] { Part_ParticleBlast(kInAir, {}, 1, kGreen, 0); },
         [](const particle_t& p, const Draws& r) {
             EXPECT_EQ(p.scale, Whole((r[0] + 1) & 31, (r[1] + 1) & 31, (r[2] + 1) & 31));
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const int seed : {3, 11, 12345}) {
            SeedRandom(seed);
            Draws draws;
            // More numbers are drawn than some recipes use. That does no harm, because the seed is
            // set again before the recipe runs.
            for (int& draw : draws) draw = Random();
            SeedRandom(seed);
            Part_ClearAll();
            c.run();
            ASSERT_THAT(Live(), SizeIs(1));
            c.check(Live()[0], draws);
        }
    }
}

// Across a surface first, then up or down: a flat scatter draws its z after its x and y.
TEST_F(Recipes, SmokeIsBlownSidewaysBeforeItRises) {
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        int r[6];
        for (int& draw : r) draw = Random();

        SeedRandom(seed);
        // The callback is called last, so it gets the third draw. The sideways parts lie between
        // -2 and 1.
        const Vec3 scattered = ScatterFlat(3, 2, [] { return Bits(31); });
        EXPECT_EQ(scattered, (Vec3{static_cast<float>((r[0] & 3) - 2), static_cast<float>((r[1] & 3) - 2),
                                   static_cast<float>(r[2] & 31)}));

        // Opacity, size and texture come first.
        SeedRandom(seed);
        Part_ClearAll();
        Part_EntitySmoke(MovingEntity(kInAir));
        ASSERT_THAT(Live(), SizeIs(1));
        // The first three draws are spent, so the velocity starts at the fourth. Sideways it takes
        // even values from -16 to 14, and upwards 0 to 15.
        EXPECT_EQ(Live()[0].vel, (Vec3{static_cast<float>((r[3] & 15) * 2 - 16),
                                       static_cast<float>((r[4] & 15) * 2 - 16), static_cast<float>(r[5] & 15)}));
    }
}

TEST_F(Recipes, AGrenadeTrailWalksBackFromTheGrenade) {
    Vec3 point = kInAir;
    Part_GrenadeTrail(point, kInAir + Vec3{50, 0, 0}, MovingEntity(kInAir));
    // The end lies 50 ahead along x, and yet the point moves the other way, by 3 to 9.
    EXPECT_THAT(kInAir.x - point.x, AllOf(Ge(3), Le(9)));
    EXPECT_EQ(Live().back().org, point);
}

TEST_F(Recipes, AFadingTrailIsPacedAndEndsWithItsStrength) {
    for (const auto& [strength, particles] : {std::pair{9.0f, 180u}, {1.0f, 20u}}) {
        ClearEffects();
        entity_t entity = MovingEntity(kInAir);
        entity.trail_strength = strength;
        // The calls come every 4 thousandths of a second and span 36 of them, but lay only 4
        // puffs. The pace is set by the clock, not by the calls.
        for (int frame = 0; frame < 10; ++frame, Tick(0.004)) Part_FadingSmokeTrail(kInAir, entity, false);
        EXPECT_THAT(Live(), SizeIs(4));
        for (int frame = 0; frame < 200; ++frame, Tick(0.02)) Part_FadingSmokeTrail(kInAir, entity, false);
        // Each puff uses 0.05 of the strength, so 9 lasts for 9 / 0.05 = 180 puffs and 1 for 20.
        // No update runs, so none has been freed.
        EXPECT_THAT(Live(), SizeIs(particles));
        // The last puff is laid with the last 0.05 of strength, at an opacity of 28 for each unit
        // of strength.
        EXPECT_NEAR(Live().back().alpha, 0.05 * 28, 0.01);
    }
}

TEST_F(Recipes, AFireGetsOverATrailTimeFarInTheFuture) {
    entity_t entity = MovingEntity(kInAir);
    // The clock starts at 10, so an entity that waited for this time would stay without a trail
    // for more than an hour.
    entity.trail_time = 5000;
    Part_BloodTrail(kInAir, entity);
    // This call makes nothing yet, but it has to bring the time back to the present, or the call
    // after the tick would make nothing either.
    Part_BigFire(entity, true);
    EXPECT_THAT(Live(), IsEmpty());
    Tick(0.02);
    Part_BigFire(entity, true);
    EXPECT_THAT(Live(), SizeIs(1));
}

TEST_F(Recipes, OnlyTheSmokeTrailFillsAMoveAlongOneAxis) {
    entity_t missile = {.origin = kInAir, .trail_origin = kInAir - Vec3{40, 0, 0}};
    Part_MissileTrail(missile);
    // The missile has moved 40 units along x alone, and this trail lays a single puff for it.
    EXPECT_EQ(CountOf(Motion::Puff), 1);
    EXPECT_EQ(FlareCount(), 1);

    ClearEffects();
    Part_MissileSmokeTrail(missile);
    std::vector<float> behind;
    for (const particle_t& puff : Live()) behind.push_back(kInAir.x - puff.org.x);
    // The puffs are 10 apart. The far end at 40 is left out, as the move before this one would
    // have put a puff there.
    EXPECT_THAT(behind, testing::UnorderedElementsAre(0, 10, 20, 30));
}

TEST_F(Recipes, FliesGatherDoubleAndLeaveEveryMinute) {
    entity_t corpse = MovingEntity(kInAir);
    const double start = cl.time;
    // The first call only starts the clock of the corpse. The call at 61 seconds starts it again,
    // so 80.5 is 19.5 seconds into the second round and has the same 8 flies as 19.5 in the first.
    for (const auto& [elapsed, flies] :
         {std::pair{0.0, 0u}, {10.5, 4u}, {19.5, 8u}, {20.0, 16u}, {40.0, 8u}, {59.5, 0u}, {61.0, 0u}, {80.5, 8u}}) {
        ClearEffects();
        // The time is set from the start and not added up, so each row can be read by itself.
        cl.time = start + elapsed;
        Part_EntityFlies(corpse);
        EXPECT_THAT(Live(), SizeIs(flies)) << elapsed;
    }
}

TEST_F(Recipes, TheGenericEffectKnowsItsSpecialColoursAndCounts) {
    struct Case {
        bool extended;
        int color, count;
        size_t classic, typed;
    };
    // Where a sum is given, the first number is the count asked for and the rest is what the
    // special colour adds. With the extension off, only the count itself is left.
    for (const Case c : {Case{true, 73, 128, 128, 0},
                         {true, 73, 0, 5, 0},
                         {true, 20, 30, 30 + 22, 0},
                         {true, 226, 20, 20 + 6, 0},
                         {true, 254, 255, 255 + 22 + 72, 116},
                         {false, 20, 255, 255, 0}}) {
        ClearEffects();
        mod_extendedparticle.value = c.extended;
        Part_GenericEffect(kInAir, {}, c.color, c.count);
        EXPECT_THAT(Live(), SizeIs(c.classic)) << c.color;
        EXPECT_THAT(TypedLive(), SizeIs(c.typed)) << c.color;
        // Only the case that also makes typed particles lights a flare.
        EXPECT_EQ(FlareCount(), c.typed != 0);
    }
}

TEST_F(Recipes, AColourRangeWrapsRoundThePaletteAndMayBeEmpty) {
    // Four entries from 254 on are 254, 255, 0 and 1, and the fifth particle starts again at 254.
    Part_Explosion2(kInAir, 254, 4);
    for (const auto& [particle, entry] : {std::pair{0, 254}, {2, 0}, {3, 1}, {4, 254}}) {
        EXPECT_EQ(Live()[particle].color, vid_rgba_palette[entry]);
    }
    ClearEffects();
    // A range of 0 entries cannot be used as a divisor, so all particles take the first colour.
    Part_Explosion2(kInAir, 40, 0);
    EXPECT_THAT(Live(), Each(Field(&particle_t::color, vid_rgba_palette[40])));
}

TEST_F(Recipes, ACustomEffectWithAnUnknownTextureGetsThePlainOne) {
    for (const int texture : {0, 250, Part_Textures().money})
        Part_CustomFX(kInAir, kGreen, {}, 1, texture, 0, 4, 1, 18);
    // The game sends texture numbers as they are, and 0 and 250 are none of the particle textures.
    EXPECT_EQ(Live()[0].texnum, Part_Textures().plain);
    EXPECT_EQ(Live()[1].texnum, Part_Textures().plain);
    EXPECT_EQ(Live()[2].texnum, Part_Textures().money);
}

TEST_F(Recipes, BoxWeatherCoversTheBoxJustUnderItsLid) {
    Part_BoxRain({100, 200, 0}, {300, 250, 500}, 500);
    // Both start beyond the opposite end, so the first drop replaces them. Without any drop they
    // would stay there and the test would fail.
    Vec3 least = Splat(1e6f), most = Splat(-1e6f);
    for (const particle_t& drop : Live()) {
        least = Min(least, drop.org);
        most = Max(most, drop.org);
    }
    // The drops start 10 below the lid and keep 1 unit off the sides. The 500 of them come close
    // enough to the edges for a tolerance of 1.5.
    EXPECT_THAT(least, IsNear({101, 201, 490}, 1.5f));
    EXPECT_THAT(most, IsNear({299, 249, 490}, 1.5f));
}

TEST_F(Recipes, AJaggedLineIsUnbrokenAndReachesItsEnd) {
    CL_JaggedParticleLine({-1900, 0, 50}, {1900, 0, 50});
    float reached = -1900;
    ASSERT_GT(Live().size(), 3u);
    // A piece of the line is made of three particles, so a step of 3 goes from piece to piece.
    for (size_t i = 0; i < Live().size(); i += 3) {
        // The comparison is exact, because a piece has to start at the very number where the one
        // before it ended.
        EXPECT_EQ(Live()[i].org.x, reached);
        reached = Live()[i].endorg.x;
    }
    // The last piece is not cut to fit, so the line may overshoot its end by up to 160.
    EXPECT_THAT(reached, AllOf(Ge(1900), Le(1900 + 160)));
}

TEST_F(Recipes, APointFileShowsItsPointsForNinetyNineSeconds) {
    Part_LoadPointFile("hall");
    EXPECT_EQ(Printed(), "couldn't open maps/hall.pts\n");

    cl.time = 500;
    // Only the first and last lines are points. Between them come a line without numbers and one
    // with too few, which are skipped. The carriage return, the exponent and the missing line end
    // at the close must do no harm.
    Put("maps/hall.pts", "1 2 3\r\nrubbish\n4 5\n-1.5e1 7 8");
    Part_LoadPointFile("hall");
    EXPECT_EQ(Printed(), "Reading maps/hall.pts...\n2 points read\n");
    // After 98 seconds the points must still have their full opacity.
    Advance(98, 1);
    ASSERT_THAT(Live(), AllOf(SizeIs(2), Each(Field(&particle_t::alpha, 200))));
    EXPECT_EQ(Live()[1].org, (Vec3{-15, 7, 8}));
    EXPECT_EQ(Live()[1].color, vid_rgba_palette[14]);
    // These 200 short frames add about 3 seconds, which takes the points past 99 seconds and
    // through their fading.
    Advance(200);
    EXPECT_THAT(Live(), IsEmpty());
}

}  // namespace
