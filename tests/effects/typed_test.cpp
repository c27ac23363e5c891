// The typed particles: spawning, physics and expiry.
#include <algorithm>

#include "effects/variables.h"
#include "scene/keys.h"
#include "tests/effects/effects_test.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Checks typed particles one frame at a time, either placing a single one in an emptied pool or
// spawning through the TPart calls, then reading the pool back. Expected values follow from a
// frame of 1/64 second and from motion that runs at 1.5 times the clock, so a speed of 64 covers
// 1.5 units in a frame. Ages and lifetimes use the plain clock.
constexpr Vec3 kRed = {1, 0, 0};

// Empties the pool first, so the new particle is alone in it. The reference points into the pool
// and therefore shows later updates, but it stops being meaningful once the particle has expired
// or the next call has cleared the pool.
typedparticle_t& Only(TypedBody body, Vec3 org, Vec3 vel, float life = 100) {
    TPart_Clear();
    return *typed_pool.Add({.body = body,
                            .size = 2,
                            .org = org,
                            .endorg = org + Vec3{0, 9, 0},
                            .vel = vel,
                            .birth = Now(),
                            .die = After(life)});
}

class TypedParticles : public EffectsTest {
protected:
    // With the variable at 0 particles collide with the level; tests that want them to pass
    // through set it to 1 themselves.
    TypedParticles() { gl_particledumb.value = 0; }
};

TEST_F(TypedParticles, EachBodyHasItsWeightItsBounceAndItsShareOfTheWind) {
    struct Case {
        TypedBody body;
        float weight, bounce, wind;
    };
    using enum TypedBody;
    for (const Case c : {Case{Spark, 8, 1.5f, 1.5f}, {Debris, 0, 2, 1}, {Drop, 8, 1.3f, 1}, {Blob, 0.25f, 0.1f, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.body));
        // A spark of weight 8 gains 8 * 9.8 * 1.5 / 64, about 1.84 units per second downwards in
        // each frame.
        const float gained = c.weight * 9.8f * 1.5f * kFrame;
        Cvar_Set("r_autowindx", "2");
        const typedparticle_t& flying = Only(c.body, kInAir, {0, 64, 0});
        Advance();
        EXPECT_THAT(flying.org - kInAir, IsNear({2 * c.wind, 1.5f, 0}));
        EXPECT_THAT(flying.vel, IsNear({0, 64, -gained}));

        // At 100 units per second the particle would drop more than 2 units in the frame, so from
        // a height of 1 it is sure to meet the floor at 0.
        const typedparticle_t& landing = Only(c.body, {500, 500, 1}, {0, 0, -100});
        Advance();
        EXPECT_NEAR(landing.org.z, 0, 0.1);
        // The factor works on the speed after gravity: debris with 2 rebounds at the full 100,
        // while a blob with 0.1 keeps about 90 of it, still pointing down.
        EXPECT_NEAR(landing.vel.z, (100 + gained) * (c.bounce - 1), 0.01);
    }
}

TEST_F(TypedParticles, DumbParticlesPassThroughWallsAndDumbSmokeEndsAtOnce) {
    Only(TypedBody::Smoke, kInAir, {});
    Advance(5);
    EXPECT_THAT(TypedLive(), SizeIs(1));

    gl_particledumb.value = 1;
    Advance();
    ASSERT_THAT(TypedLive(), SizeIs(1));
    // Setting the end to 0 only marks the smoke; it stays in the pool for this frame and the next
    // update removes it.
    EXPECT_EQ(TypedLive()[0].die, 0);
    Advance();
    EXPECT_THAT(TypedLive(), IsEmpty());

    const typedparticle_t& debris = Only(TypedBody::Debris, {500, 500, 1}, {0, 0, -128});
    Advance();
    // The fall is 128 * 1.5 / 64 = 3 units, from 1 to -2, which is below the floor, and the speed
    // is unchanged because nothing was hit.
    EXPECT_EQ(debris.org.z, -2);
    EXPECT_EQ(debris.vel.z, -128);
}

// Its life then ends at time 0, so its age formula puts it a little above full strength for the frame it has left.
TEST_F(TypedParticles, SmokeThatTouchesAWallIsDrawnWhereItGotAndFreedAtTheNextUpdate) {
    Cvar_Set("r_autowindx", "2");
    const typedparticle_t& smoke = Only(TypedBody::Smoke, {500, 500, 1}, {0, 0, -128});
    const float birth = smoke.birth;
    Advance();
    ASSERT_THAT(TypedLive(), SizeIs(1));
    EXPECT_EQ(smoke.die, 0);
    EXPECT_FLOAT_EQ(smoke.alpha, 1 - (Now() - birth) / (0 - birth));
    EXPECT_FLOAT_EQ(smoke.size, 2 + smoke.alpha / 16);
    // The wind adds 2 along x, and the drop of 3 is not pulled back to the floor.
    EXPECT_THAT(smoke.org, IsNear({502, 500, -2}));

    Advance();
    EXPECT_THAT(TypedLive(), IsEmpty());
}

TEST_F(TypedParticles, ALoneParticleFadesAndExpiresEvenWithNoLifeAtAll) {
    const typedparticle_t& spark = Only(TypedBody::Spark, kInAir, {}, 1);
    Advance(16);
    // Sixteen frames are a quarter of the one-second life, which leaves 0.75; the next 48 complete
    // it.
    EXPECT_FLOAT_EQ(spark.alpha, 0.75f);
    Advance(48);
    EXPECT_THAT(TypedLive(), IsEmpty());

    TPart_BeamSegment(kInAir, kInAir + Splat(5), 0, 1, kRed);
    Advance();
    EXPECT_THAT(TypedLive(), IsEmpty());
}

TEST_F(TypedParticles, ExpiringDebrisLeavesSmoke) {
    gl_particledumb.value = 1;
    // The life is exactly one frame, so the update that ends the debris also has to add the smoke.
    Only(TypedBody::Debris, kInAir, {}, kFrame);
    Advance();
    ASSERT_THAT(TypedLive(), SizeIs(1));
    EXPECT_EQ(TypedLive()[0].body, TypedBody::Smoke);
    EXPECT_THAT(TypedLive()[0].org, IsNear(kInAir, 3));
}

TEST_F(TypedParticles, NothingSpawnsWhileTheGameLacksTheKeyboard) {
    key_dest = KeyDest::Console;
    // The result is the number spawned: none of the 5 while the console has the keyboard.
    EXPECT_EQ(TPart_Spawn(kInAir, 5, 10, 1, ParticleType::Spark, kRed), 0);
    key_dest = KeyDest::Game;
    EXPECT_EQ(TPart_Spawn(kInAir, 5, 0, 1, ParticleType::Spark, kRed), 5);
}

TEST_F(TypedParticles, BeamSegmentsAreShortAndOnlyTracersFall) {
    TPart_BeamSegment(kInAir, kInAir, 1, 1, kRed);
    // A segment of no length and one of 121 units are both refused; 120 is the longest accepted.
    TPart_BeamSegment(kInAir, kInAir + Vec3{121, 0, 0}, 1, 1, kRed);
    EXPECT_THAT(TypedLive(), IsEmpty());

    TPart_BeamSegment(kInAir, kInAir + Vec3{120, 0, 0}, 1, 300, kRed);
    TPart_TrailEffect(kInAir, kInAir + Vec3{500, 0, 0}, TrailEffect::Blood);
    Advance();
    ASSERT_THAT(TypedLive(), SizeIs(2));
    EXPECT_EQ(TypedLive()[0].endorg.z, kInAir.z);
    EXPECT_LT(TypedLive()[1].endorg.z, kInAir.z);
    // The unknown type is reported, yet its segment was still added, as the count of two shows.
    EXPECT_EQ(Printed(), "bad particle 300\n");
}

TEST_F(TypedParticles, ALineTrailLiesBehindItsFirstPoint) {
    TPart_TrailEffect(kInAir, kInAir + Vec3{40, 0, 0}, TrailEffect::Sparks);
    ASSERT_THAT(TypedLive(), SizeIs(10));
    EXPECT_THAT(TypedLive().front().org, IsNear(kInAir, 1));
    // Ten particles stand 4 units apart over a length of 40, so the last lies 9 * 4 = 36 units
    // back, on the side away from the second point.
    EXPECT_THAT(TypedLive().back().org, IsNear(kInAir - Vec3{36, 0, 0}, 1));
    EXPECT_THAT(TypedLive().back().vel, IsNear({-160, 0, 0}, 16));
    EXPECT_FALSE(TypedLive().back().falls);
}

}  // namespace
