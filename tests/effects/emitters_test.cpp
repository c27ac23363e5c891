// What makes particles frame after frame: the effects of entities, and static effects.
#include <algorithm>

#include "effects/entity_effects.h"
#include "effects/static_effects.h"
#include "effects/variables.h"
#include "scene/lights.h"
#include "scene/variables.h"
#include "tests/effects/catalog.h"
#include "tests/effects/effects_test.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr int kKey = 12;

// One field for each of the four ways in which an entity can ask for effects. What a test leaves
// out stays 0 and asks for nothing.
struct Asked {
    std::uint32_t effects = 0;
    std::uint32_t effects2 = 0;
    int effect = 0;
    std::uint32_t model_flags = 0;
};

class EntityEffects : public EffectsTest {
protected:
    // Particles, lights and the entity all start afresh, so nothing adds up from one call to the
    // next. Only the model keeps what a test has set in it. The effects may move or turn the
    // entity, which the tests read afterwards.
    void Run(Asked asked) {
        ClearEffects();
        CL_ClearLights();
        entity = MovingEntity(kInAir);
        entity.model = &model;
        entity.effects = Flags<EffectBit>::FromBits(asked.effects);
        CL_EntityEffects(entity.effects, Flags<ExtendedEffectBit>::FromBits(asked.effects2),
                         NumberedEffect{asked.effect}, Flags<ModelFlag>::FromBits(asked.model_flags), entity, kKey);
    }

    model_t model;
    entity_t entity;
    // Run clears the lights first, so the light that a call makes lands in the first slot.
    const dlight_t& light = cl_dlights[0];
};

TEST_F(EntityEffects, EachNumberOnTheWireGivesItsParticlesLightAndFlare) {
    struct Case {
        Asked asked;
        size_t particles;
        float radius;  // The least, for those that flicker.
        int flares;
    };
    // The two bits 2 and 4 together give two flares but only one light, with the larger radius of
    // 300.
    constexpr Case kCases[] = {
        {{.effects = 2}, 0, 130, 1},       {{.effects = 4}, 0, 300, 1},        {{.effects = 8}, 0, 230, 1},
        {{.effects = 2 | 4}, 0, 300, 2},   {{.effects = 16}, 0, 0, 0},         {{.effects = 32}, 1, 0, 0},
        {{.effects = 64}, 4, 0, 0},        {{.effects = 128}, 1, 0, 0},        {{.effects = 1024}, 6, 0, 0},
        {{.effects = 2048}, 11, 0, 0},     {{.effects2 = 1 | 4}, 2, 0, 0},     {{.effects2 = 2 | 8}, 1, 0, 0},
        {{.effects2 = 32 | 64}, 75, 0, 0}, {{.effect = 10}, 128, 0, 0},        {{.effect = 49}, 0, 0, 1},
        {{.effect = 20}, 0, 0, 0},         {{.effect = -7}, 0, 0, 0},          {{.model_flags = 1}, 8, 250, 1},
        {{.model_flags = 2}, 3, 25, 0},    {{.model_flags = 4 | 32}, 1, 0, 0}, {{.model_flags = 16}, 1, 250, 0},
        {{.model_flags = 64}, 1, 250, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(&c - kCases);
        Run(c.asked);
        EXPECT_THAT(Live(), SizeIs(c.particles));
        EXPECT_EQ(FlareCount(), c.flares);
        EXPECT_EQ(light.IsLive(cl.time), c.radius != 0);
        // This accepts from the given radius up to 31 more. A radius of 130 passes from 130 to
        // 161.
        EXPECT_NEAR(light.radius, c.radius + 15.5f, 15.5f);
        // However many effects are asked for, an entity takes up only one light.
        EXPECT_EQ(cl_dlights[1].radius, 0);
    }
    for (const int effect : {6, 7, 8, 9, 11, 14, 15, 16, 17, 18, 19, 21, 28, 33, 34, 37, 53}) {
        Run({.effect = effect});
        EXPECT_THAT(Live(), SizeIs(1)) << effect;
    }
}

TEST_F(EntityEffects, AMuzzleFlashLightsTheSpotBeforeTheChest) {
    Run({.effects = kEffectMuzzleFlash});
    // The light is not at the entity's origin but 18 away along y and 16 up.
    EXPECT_THAT(light.origin - kInAir, IsNear({0, 18, 16}));
    EXPECT_EQ(light.key, kKey);
}

TEST_F(EntityEffects, SpinningAndBobbingFollowTheClock) {
    cl.time = 3.6 + 0.45;  // A turn and 45 degrees: the top of a bob.
    for (const auto& [asked, lift] : {std::pair{Asked{.effect = 5}, 10.0f},
                                      {{.effect = 12}, 0.0f},
                                      {{.effect = 13}, -5.0f},
                                      {{.effects2 = 128}, 6.0f},
                                      {{.model_flags = 8}, 10.0f}}) {
        // Each run places the entity at kInAir again, so the lifts do not add up.
        Run(asked);
        EXPECT_NEAR(entity.origin.z - kInAir.z, lift, 0.01);
    }
    // Turning goes on without bobbing. A turn takes 3.6 seconds, so the 4.05 seconds on the clock
    // make 405 degrees, which is 45, and the origin must stay exactly the same.
    r_bobbing.value = 0;
    Run({.effect = 2, .model_flags = 8});
    EXPECT_THAT(entity.angles, IsNear({0, 45, 45}));
    EXPECT_EQ(entity.origin, kInAir);
}

TEST_F(EntityEffects, AFlickeringLightTakesTheModelsTrailOutWithIt) {
    int lit_frames = 0;
    // The clock stands still, but the random numbers run on through the calls, so each run is a
    // new even chance. About 50 of the 100 should be lit.
    for (int frame = 0; frame < 100; ++frame) {
        Run({.effect = 27, .model_flags = 4});
        // The light and the trail must be decided by the same draw. With two draws they would
        // differ in some of the frames.
        EXPECT_EQ(light.IsLive(cl.time), !Live().empty());
        lit_frames += light.IsLive(cl.time);
    }
    EXPECT_NEAR(lit_frames, 50, 20);
}

TEST_F(EntityEffects, SettingsAndModelsChooseBetweenLooks) {
    // Without this setting the flies are still 128 classic particles. The other 8 come from the
    // model flag.
    r_efflies.value = 0;
    Run({.effects = kEffectFlies, .model_flags = 1});
    EXPECT_THAT(Live(), SizeIs(128 + 8));
    EXPECT_THAT(TypedLive(), IsEmpty());

    // The flag is the same as above, but the kind of model moves the trail to the typed system.
    model.effect = ModelEffect::Missile;
    Run({.model_flags = 1});
    EXPECT_THAT(TypedLive(), SizeIs(10));
}

using StaticEffects = EffectsTest;

// How many frames of a tenth of a second a ring emitter works, up to 1000.
size_t FramesActive(int lifetime, float life, float value) {
    // Nothing here updates the particles, so none is freed. The ring makes one in each frame it
    // works, and the number of live ones is the number of frames.
    ClearEffects();
    CL_ClearStaticFX();
    CL_AddStaticFX(kInAir, {}, StaticEmitter::Ring, StaticLifetime{lifetime}, life, value, 0);
    for (int frame = 0; frame < 1000; ++frame) {
        CL_UpdateStaticFX();
        Tick(0.1);
    }
    return Live().size();
}

TEST_F(StaticEffects, LiveByTheirRules) {
    EXPECT_EQ(FramesActive(1, 1, 1), 1000u);
    // The frames at 0 to 9.9 seconds make 100, and the emitter works in one more before it ends.
    EXPECT_EQ(FramesActive(2, 9.95f, 0.5f), 101u);
    // The life of 43 seconds does not matter to these two. One ends after 5 frames and the other
    // after its first.
    EXPECT_EQ(FramesActive(4, 43, 0.55f), 5u);
    EXPECT_EQ(FramesActive(5, 43, 1), 1u);
    // Strength falls with the tenth power of the time left, or in proportion to it.
    EXPECT_NEAR(FramesActive(3, 43, 1), 88, 2);
    // Both end at about a tenth of their strength. In proportion that takes 0.9 * 43 = 38.7
    // seconds, or 387 frames. With the tenth power, 0.795 of the time is then left, which is
    // reached after 8.8 seconds.
    EXPECT_NEAR(FramesActive(6, 43, 1), 387, 2);
}

TEST_F(StaticEffects, WaitWhilePausedOrSwitchedOffAndGoWithTheirMap) {
    CL_SpawnStaticFXPair(kInAir);
    cl.paused = true;
    // Neither this update nor the one with the setting off may make anything or use the emitters
    // up, since they have to work further down.
    CL_UpdateStaticFX();
    cl.paused = false;
    r_staticfx.value = 0;
    CL_UpdateStaticFX();
    EXPECT_THAT(Live(), IsEmpty());

    r_staticfx.value = 1;
    CL_UpdateStaticFX();
    // This removes the emitters but not their particles, so the 12 from the one update that worked
    // remain.
    CL_ClearStaticFX();
    CL_UpdateStaticFX();
    EXPECT_THAT(Live(), SizeIs(2 * 6));
}

TEST_F(StaticEffects, AFullTableRefusesMoreUntilOneEnds) {
    const auto add = [] { CL_AddStaticFX(kInAir, {}, StaticEmitter::Lightning, StaticLifetime::OneFrame, 1, 1, 0); };
    // The table holds 340, and the last call is the one refused.
    for (int i = 0; i < 341; ++i) add();
    EXPECT_EQ(Printed(), "OVERFLOW: PRJ flood\n");
    // These emitters last for one frame, so this update makes their particles and also empties
    // their places.
    CL_UpdateStaticFX();
    EXPECT_GE(Live().size(), 340u * 9);
    add();
    // Printed gives only what is new since it was last asked, so an empty answer means that this
    // call was accepted.
    EXPECT_EQ(Printed(), "");
}

}  // namespace
