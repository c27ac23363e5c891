// How particles and dust look on the screen.
#include <algorithm>
#include <set>

#include "effects/auto_dust.h"
#include "effects/classic/atlas.h"
#include "effects/particle_textures.h"
#include "effects/variables.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "tests/effects/catalog.h"
#include "tests/effects/effects_test.h"
#include "tests/support/gl_test.h"
#include "video/batch.h"

namespace {

// None of its channels is 0 or 255, so a blended, an added and an untouched pixel all differ.
// PixelsChanged takes exactly this colour to mean that nothing was drawn.
constexpr Color kBackground = {40, 60, 80};

// Looks along the x axis at a point, with a square field of view of 90 degrees.
void LookAt(Vec3 point, float distance, Rect viewport) {
    // The eye stands back by the distance, and at that distance the view reaches equally far to
    // each side. With 128 units and a window of 256 pixels, one unit becomes one pixel.
    r_view.origin = point - Vec3{distance, 0, 0};
    r_view.forward = {1, 0, 0};
    r_view.right = {0, -1, 0};
    r_view.up = {0, 0, 1};
    r_refdef.vrect = {0, 0, viewport.width, viewport.height};
    GL_SetViewport(viewport);
    // The near plane is 4 away and reaches 4 to each side, which gives the 90 degrees.
    GL_SetProjection(Matrix::Frustum(-4, 4, -4, 4, 4, 8192));
    GL_SetModelView(Matrix::Rotation(-90, {1, 0, 0}) * Matrix::Rotation(90, {0, 0, 1}) *
                    Matrix::Translation(-r_view.origin));
}

// The order matters where particles overlap: what is in the open air is drawn over what is
// submerged.
void DrawAll() {
    Part_Draw(ParticlePass::Submerged);
    Part_Draw(ParticlePass::OpenAir);
    TPart_Draw();
}

// The area counts y from the bottom, as a viewport does, while row 0 of the image is its top. On a
// screen 256 high, y = 0 is read from row 255.
int PixelsChanged(const Image& screen, Rect area) {
    int changed = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x)
            changed += screen.at(x, screen.height - 1 - y) != kBackground;
    }
    return changed;
}

// One unit at kInAir is one pixel, and that point is in the middle of the screen.
class ParticleDrawing : public WithEffects<GlTest> {
protected:
    static constexpr Rect kWindow = {0, 0, 256, 256};
    static constexpr int kMiddle = 128;

    ParticleDrawing() : WithEffects({"-width", "320", "-height", "256"}) {
        // Plain white leaves a particle's own colour unchanged on the screen. The image must be in
        // place before Start, which sets up the particle textures.
        Put("particle/money.tga", Image_EncodeTGA({4, 4, std::vector<Color>(16, kWhite)}));
        Start();
    }

    // The clock stands still and no update runs in here, so pictures taken in a row show the same
    // particles.
    static Image Picture() {
        Begin2D(kBackground);
        LookAt(kInAir, kMiddle, kWindow);
        DrawAll();
        return GL_ReadScreen();
    }

    static Color Middle() { return Picture().at(kMiddle, kMiddle); }

    // Replaces all particles by a solid square.
    static particle_t& Square(Color color = {200, 0, 0}, float size = 20) {
        // A reference from an earlier call no longer stands for a live particle after this.
        Part_ClearAll();
        return *Part_Emit({.texnum = Part_Textures().money, .color = color, .alpha = 255, .size = size, .org = kInAir});
    }
};

TEST_F(ParticleDrawing, AQuadIsOneAndAHalfSizesWideAndStretchesAlongTheWorldsAxes) {
    particle_t& square = Square();
    EXPECT_EQ(PixelsChanged(Picture(), kWindow), 30 * 30);
    // The view looks along x, so the 9 cannot be seen. The 1 along y keeps the width at 30, and
    // the 4 along z makes the height 120.
    square.scale = {9, 1, 4};
    EXPECT_EQ(PixelsChanged(Picture(), {kMiddle - 15, kMiddle - 60, 30, 120}), 30 * 120);

    // An eighth of a turn brings a corner to the top.
    square.scale = Splat(1);
    square.spin = 45;
    square.spinstep = 10;
    // Only the clock moves here, without an update, and yet the spin goes from 45 to 55. Unturned,
    // the square would reach 15 pixels up and leave the pixel 18 above the middle bare.
    Tick(1);
    EXPECT_THAT(Picture().at(kMiddle, kMiddle - 18), IsColor({200, 0, 0}));
    EXPECT_EQ(square.spin, 55);
}

TEST_F(ParticleDrawing, OpacityBlendsOrAddsUpToItsCap) {
    particle_t& square = Square();
    // 128 of 255 is about half, so red becomes 200 / 2 + 40 / 2 = 120. Added instead, it is 100 +
    // 40 = 140, and green and blue stay as they were.
    square.alpha = 128;
    EXPECT_THAT(Middle(), IsColor({120, 30, 40}));
    square.additive = true;
    EXPECT_THAT(Middle(), IsColor({140, 60, 80}));
    // The cap of 51 is a fifth of 255, which leaves 200 / 5 + 40 = 80.
    square.alphacap = 51;
    EXPECT_THAT(Middle(), IsColor({80, 60, 80}));
    // An opacity below 0 has to draw nothing. It must not darken the screen or wrap round to a
    // high value.
    square.alpha = -3;
    EXPECT_THAT(Middle(), IsColor(kBackground));
}

TEST_F(ParticleDrawing, TheOldestParticleLiesOnTopAndEachPassDrawsItsOwnMedium) {
    particle_t& old = Square();
    particle_t young = old;
    young.color = {0, 200, 0};
    Part_Emit(young);
    EXPECT_THAT(Middle(), IsColor({200, 0, 0}));

    // The old particle now belongs to the submerged pass, which DrawAll runs first, so the young
    // one covers it although it is younger.
    old.contents = Contents::Water;
    Live()[1].contents = Contents::Empty;
    EXPECT_THAT(Middle(), IsColor({0, 200, 0}));
}

TEST_F(ParticleDrawing, TheLimiterHidesWhatIsTooNearOrTooFarForItsSize) {
    // A size of 20 is still shown at this distance of 128, as the tests above rely on, but 26 is
    // too near.
    Square({200, 0, 0}, 26);
    EXPECT_THAT(Middle(), IsColor(kBackground));
    // The scale of 50 would make this square almost 16 pixels wide, but the limiter goes by the
    // size without the scale.
    Square({200, 0, 0}, 0.21f).scale = Splat(50);
    EXPECT_THAT(Middle(), IsColor(kBackground));
    gl_particle_limiter.value = 0;
    EXPECT_THAT(Middle(), IsColor({200, 0, 0}));
}

TEST_F(ParticleDrawing, TheAtlasDrawsInOneBatchWhatSeparateTexturesDraw) {
    const int first = Part_Textures().plain;
    for (int i = 0; i < 300; ++i) {
        // The members of a braced list are evaluated in order, so the seed settles which draw goes
        // to which member.
        const auto random_byte = [] { return static_cast<std::uint8_t>(Random()); };
        Part_Emit({.texnum = first + i % 28,
                   .color = {random_byte(), random_byte(), random_byte()},
                   .alpha = static_cast<float>(random_byte()),
                   .size = static_cast<float>(1 + i % 25),
                   .additive = i % 3 == 0,
                   .org = kInAir + Vec3{0, random_byte() - 128.0f, random_byte() - 128.0f}});
    }
    // The counter keeps running from one test to the next, so only the difference tells anything.
    const std::uint64_t draws_before = Batch_DrawCount();
    const Image packed = Picture();
    EXPECT_EQ(Batch_DrawCount() - draws_before, 1u);

    // An empty atlas makes each texture be drawn by itself. The particles have not moved since the
    // first picture.
    particle_atlas.Build({});
    const Image separate = Picture();
    // Without this, two almost empty pictures would also count as alike.
    EXPECT_GT(PixelsChanged(separate, kWindow), 20000);
    const auto difference = [&](size_t i) { return std::abs(packed.bytes()[i] - separate.bytes()[i]); };
    int worst = 0;
    for (size_t i = 0; i < packed.bytes().size(); ++i) worst = std::max(worst, difference(i));
    EXPECT_LE(worst, 6);
}

TEST_F(ParticleDrawing, ALineStaysAtFullColourWhileItFadesOut) {
    // Drawing has to leave the state as it found it, so the state is kept from before the first
    // draw.
    const DrawState before = gl_state;
    Part_RedLine(kInAir - Vec3{0, 50, 0}, kInAir + Vec3{0, 50, 0});
    Advance(15);
    Part_Draw(ParticlePass::OpenAir);
    EXPECT_TRUE(gl_state == before);
    EXPECT_THAT(Middle(), IsColor({255, 60, 80}));
    Advance(10);
    EXPECT_THAT(Middle(), IsColor(kBackground));
}

TEST_F(ParticleDrawing, ABeamSegmentIsAnAdditiveStripOfItsWidth) {
    // Half of full red adds 128 to the background's 40, which gives the 168 below.
    TPart_BeamSegment(kInAir - Vec3{0, 50, 0}, kInAir + Vec3{0, 50, 0}, 1, 6, {0.5f, 0, 0});
    EXPECT_EQ(PixelsChanged(Picture(), kWindow), 100 * 6);
    EXPECT_THAT(Middle(), IsColor({168, 60, 80}));
}

TEST_F(ParticleDrawing, AMirrorsSecondFrameDoesNotMoveTypedParticlesAgain) {
    const typedparticle_t& debris =
        *typed_pool.Add({.body = TypedBody::Debris, .size = 1, .org = kInAir, .vel = {64, 0, 0}, .die = 99});
    Tick(kFrame);
    // The clock does not move between the two calls, so a second move would show as a distance
    // beyond 1.5.
    TPart_Frame();
    TPart_Frame();
    EXPECT_EQ(debris.org.x, kInAir.x + 1.5f);
}

TEST_F(ParticleDrawing, DustSurroundsTheViewerEvenInAWideView) {
    const auto specks = [](Vec3 place) {
        Begin2D(kBackground);
        LookAt(place, 0, kWindow);
        // This must follow LookAt, which sets the width to that of the viewport. Only the engine's
        // idea of the view becomes wide, as the picture stays square.
        r_refdef.vrect.width = 1920;
        Advance(2);
        DrawAll();
        return PixelsChanged(GL_ReadScreen(), kWindow);
    };
    Chase_ResetAutoDust();
    EXPECT_EQ(specks(kInAir), 0);
    r_autodust.value = 1;
    // The view takes in a sixth of all directions.
    EXPECT_NEAR(specks(kInAir), 1024 / 6, 40);
    // This place is far outside the hall, so the dust has to move along with the viewer.
    EXPECT_NEAR(specks({20000, 0, 0}), 1024 / 6, 40);
}

class ContactSheet : public WithEffects<GlTest> {
protected:
    // The screen has room for 14 by 10 tiles of 130 pixels.
    ContactSheet() : WithEffects({"-width", "1820", "-height", "1300"}) { Start(); }
};

// Left to right and top to bottom in the order of the catalog.
TEST_F(ContactSheet, EveryRecipeShows) {
    constexpr int kTile = 130;
    constexpr int kColumns = 14;
    const auto tile_of = [](const Recipe& recipe) {
        // The index comes from the address, so the argument must be an element of kRecipes itself
        // and not a copy. Index 15 gives the tile at x = 130, y = 1300 - 2 * 130 = 1040, counted
        // from the bottom.
        const int index = static_cast<int>(&recipe - kRecipes);
        return Rect{index % kColumns * kTile, 1300 - (index / kColumns + 1) * kTile, kTile - 2, kTile - 2};
    };

    Begin2D(kBackground);
    gl_particledumb.value = 0;
    gl_particle_limiter.value = 0;
    for (const Recipe& recipe : kRecipes) {
        ClearEffects();
        // A recipe that makes nothing in air is shown in water instead.
        const Vec3 point = recipe.in_air.most == 0 ? kInWater : kInAir;
        entity_t entity = MovingEntity(point);
        entity.trail_origin = point - Vec3{1, 12, 1};
        recipe.run(entity);

        // The small and the short-lived ones are meant to be called every frame.
        const bool repeats =
            Live().size() + TypedLive().size() < 14 || (!Live().empty() && Live()[0].die < After(0.2f));
        // The 14 frames last 0.22 seconds, in which a life of 0.2 seconds would run out. The
        // recipe runs after the update, so its newest particles are still there to be drawn.
        for (int frame = 0; frame < 14; ++frame) {
            Advance();
            if (repeats) recipe.run(entity);
        }
        // At 64 units the 128 pixels of a tile again show one unit each. The screen is cleared
        // only once, before the loop, so earlier tiles remain.
        LookAt(point, 64, tile_of(recipe));
        DrawAll();
    }
    SaveScreen("effects");

    // Drops of size 0 are freed before they are drawn, fog takes seconds to gather, and the rest are too thin.
    const std::set<std::string> unseen = {"TypedWhiteDrops", "SurfaceFog", "TypedSmokePuff", "TrailThinRedBeam"};
    const Image screen = GL_ReadScreen();
    for (const Recipe& recipe : kRecipes) {
        if (unseen.contains(recipe.name)) continue;
        EXPECT_GT(PixelsChanged(screen, tile_of(recipe)), 0) << recipe.name;
    }
}

}  // namespace
