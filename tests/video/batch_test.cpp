// The batcher and the state cache, judged by the pixels that come out.
#include <algorithm>

#include "tests/support/gl_test.h"
#include "video/draw.h"
#include "video/textures.h"

namespace {

constexpr Color kRed = {255, 0, 0};
constexpr Color kGreen = {0, 255, 0};
constexpr ScreenRect kSquare = {0, 0, 20, 20};

class Batch : public GlTest {
protected:
    Batch() { Begin2D(); }

    // The colour stays set afterwards, so a later quad drawn without Fill inherits it.
    static void Fill(ScreenRect rect, Color color) {
        gl_color = color;
        Draw_Quad(rect);
    }

    // In the 2D projection a greater z is nearer.
    static void FillAtDepth(float z, Color color) {
        const MatrixScope moved(Matrix::Translation({0, 0, z}));
        Fill(kSquare, color);
    }

    static int SolidTexture(Color color) { return GL_LoadTexture("solid", 1, 1, {&color, 1}, {.alpha = true}); }
};

TEST_F(Batch, OnlyARealChangeOfStateEndsABatch) {
    const uint64_t before = Batch_DrawCount();
    for (int i = 0; i < 100; ++i) {
        // Colour travels with the vertices and needs no new batch. The blend mode changes while
        // nothing is drawn and is put back when the scope ends, so the next quad finds the state
        // it had before.
        Fill(kSquare, i % 2 ? kRed : kGreen);
        const DrawScope scope;
        gl_state.blend = Blend::Add;
        GL_SetModelView({});
    }
    Batch_Flush();
    EXPECT_EQ(Batch_DrawCount() - before, 1u);

    // Here a quad is drawn under the new blend mode, so the red one has to go out first: two more
    // draws make 3, and red plus green gives yellow.
    Fill(kSquare, kRed);
    gl_state.blend = Blend::Add;
    Fill(kSquare, kGreen);
    EXPECT_THAT(Pixel(5, 5), IsColor({255, 255, 0}));
    EXPECT_EQ(Batch_DrawCount() - before, 3u);
}

TEST_F(Batch, NothingIsLostWhenTheArraysFillUp) {
    // 6400 one-pixel quads cover the top 20 rows and 32000 points the 100 below, 38400 pixels in
    // all. The points sit at pixel centres, hence the 0.5; the row comes from an integer division
    // before the half is added.
    for (int i = 0; i < 320 * 20; ++i) Fill({static_cast<float>(i % 320), static_cast<float>(i / 320), 1, 1}, kRed);
    const std::span<Vertex> points = Batch_Points(320 * 100);
    for (int i = 0; i < 320 * 100; ++i) points[i] = {{i % 320 + 0.5f, i / 320 + 20.5f}, {}, kRed};

    const Image screen = GL_ReadScreen();
    EXPECT_EQ(std::count(screen.pixels.begin(), screen.pixels.end(), kRed), 320 * 120);
}

TEST_F(Batch, BlendsByEachPairOfFactors) {
    const std::pair<Blend, int> cases[] = {{Blend::Off, 200},     {Blend::Alpha, 125},   {Blend::AddAlpha, 150},
                                           {Blend::Add, 255},     {Blend::Multiply, 78}, {Blend::MultiplyTwice, 157},
                                           {Blend::Brighten, 153}};
    // Worked for red, 200 over 100 with an alpha of 64 / 255, about a quarter: Alpha gives 50 + 75
    // = 125, AddAlpha 50 + 100 = 150, Add stops at 255, Multiply gives 200 * 100 / 255 = 78 and
    // MultiplyTwice double that.
    for (const auto& [blend, expected] : cases) {
        Begin2D({100, 0, 0});
        gl_state.blend = blend;
        Fill(kSquare, {200, 0, 0, 64});
        EXPECT_NEAR(Pixel(5, 5).r, expected, 2) << static_cast<int>(blend);
    }
}

TEST_F(Batch, CombinesTwoTexturesAndTheColour) {
    gl_state.texture = SolidTexture({200, 200, 200});
    // In the default mode the texture replaces the vertex colour, so the red does not show.
    Fill(kSquare, kRed);
    EXPECT_THAT(Pixel(5, 5), IsColor({200, 200, 200}));

    // The second unit has coordinates of its own: these pick the right-hand texel.
    const Color light[] = {kBlack, {128, 128, 0}, kBlack, {128, 128, 0}};
    const int lightmap = GL_ReserveTextures(1);
    GL_UploadTexture(lightmap, 2, 2, light, false);
    gl_state.texture2 = lightmap;
    gl_state.env = TexEnv::Modulate;
    // Red is 200 * 1 * 0.5 = 100, green 200 * 0.5 * 0.5 = 50, and the light has no blue. Were the
    // first unit's 0.25 used for the light, its left texel would make everything black.
    const std::span<Vertex> triangle = Batch_Triangles(1);
    for (int i = 0; i < 3; ++i)
        triangle[i] = {{i == 1 ? 40.f : 0, i == 2 ? 40.f : 0}, {0.25f, 0}, {255, 128, 255}, {0.75f, 0}};
    EXPECT_THAT(Pixel(5, 5), IsColor({100, 50, 0}));

    // Without the second texture, Modulate still multiplies the first by the colour: 200 times
    // pure green.
    gl_state.texture2 = 0;
    Fill(kSquare, kGreen);
    EXPECT_THAT(Pixel(5, 5), IsColor({0, 200, 0}));
}

TEST_F(Batch, WhatWasBatchedKeepsATexturesOldPixels) {
    gl_state.texture = GL_ReserveTextures(1);
    GL_UploadTexture(gl_state.texture, 1, 1, {&kRed, 1}, false);
    Draw_Quad(kSquare);
    // The quad above is still waiting in the batch, so it must be drawn before the pixels change,
    // or it would come out green.
    GL_UpdateTextureRows(gl_state.texture, 1, 0, {&kGreen, 1});
    SolidTexture(kWhite);  // Binds another texture behind the batcher's back.
    // gl_state still names the earlier texture, so a cache comparing just that would skip the bind
    // and draw this quad white.
    Draw_Quad({20, 0, 20, 20});
    EXPECT_THAT(Pixel(5, 5), IsColor(kRed));
    EXPECT_THAT(Pixel(25, 5), IsColor(kGreen));
}

TEST_F(Batch, DepthIsTestedMaskedRangedAndCleared) {
    gl_state.depth_test = true;
    FillAtDepth(1000, kRed);
    FillAtDepth(0, kGreen);
    EXPECT_THAT(Pixel(5, 5), IsColor(kRed));

    // The narrowed range brings the green in front of the red although its z is farther away. With
    // writing off, the red's depth stays in the buffer.
    gl_state.depth_max = 0.3f;
    gl_state.depth_write = false;
    FillAtDepth(0, kGreen);
    EXPECT_THAT(Pixel(5, 5), IsColor(kGreen));
    gl_state.depth_max = 1;
    // At the same depth as the red, white passes because equal depths are accepted. Had the green
    // stored its nearer depth, white would fail.
    FillAtDepth(1000, kWhite);
    EXPECT_THAT(Pixel(5, 5), IsColor(kWhite));

    // glClear obeys the depth mask, and depth_write is still off, so the clear has to lift the
    // mask itself for the far red to pass.
    GL_Clear({.depth = true});
    FillAtDepth(-1000, kRed);
    EXPECT_THAT(Pixel(5, 5), IsColor(kRed));
}

TEST_F(Batch, TheStencilDarkensAPixelOnce) {
    Begin2D({200, 200, 200});
    gl_state.stencil_once = true;
    // One layer at half alpha takes 200 to 100; a second would leave 50 and a third 25. The quads
    // share a batch, so the limit must hold within a single draw.
    for (int i = 0; i < 3; ++i) Fill(kSquare, {0, 0, 0, 128});
    EXPECT_THAT(Pixel(5, 5), IsColor({100, 100, 100}));
}

TEST_F(Batch, EveryTriangleOfAStripFacesTheSameWay) {
    for (const Cull cull : {Cull::Front, Cull::Back}) {
        Begin2D();
        gl_state.cull = cull;
        const std::span<Vertex> strip = Batch_Strip(6);
        // The vertices zigzag between y = 20 and y = 0 while x goes 0, 0, 20, 20, 40, 40: four
        // triangles covering 40 x 20 = 800 pixels. If their facing alternated, either mode would
        // leave half.
        for (int i = 0; i < 6; ++i) strip[i] = {{i / 2 * 20.f, i % 2 ? 0.f : 20.f}, {}, kRed};
        const Image screen = GL_ReadScreen();
        EXPECT_EQ(std::count(screen.pixels.begin(), screen.pixels.end(), kRed), cull == Cull::Front ? 800 : 0);
    }
}

TEST_F(Batch, MeshesArraysAndListsDrawInOrder) {
    const auto square = [](float side, Color color) {
        return std::array<Vertex, 4>{
            {{{0, 0}, {}, color}, {{side, 0}, {}, color}, {{side, side}, {}, color}, {{0, side}, {}, color}}};
    };
    const VertexIndex indices[] = {0, 1, 2, 0, 2, 3};
    const DisplayList list(square(10, kWhite), indices);

    // The squares shrink from 40 to 10 around a shared corner, so a piece drawn too early would be
    // covered by a larger one. The list was built first but belongs on top.
    Fill({0, 0, 40, 40}, {0, 0, 255});
    std::ranges::copy(square(30, kRed), Batch_Quad().begin());
    Batch_DrawArrays(square(20, kGreen), indices);
    list.Draw();

    EXPECT_THAT(Pixel(35, 2), IsColor({0, 0, 255}));
    EXPECT_THAT(Pixel(25, 2), IsColor(kRed));
    EXPECT_THAT(Pixel(15, 2), IsColor(kGreen));
    EXPECT_THAT(Pixel(5, 2), IsColor(kWhite));
}

TEST_F(Batch, ALineLoopCloses) {
    const std::span<Vertex> loop = Batch_LineLoop(3);
    loop[0] = {{10, 10}};
    loop[1] = {{60, 30}};
    loop[2] = {{10, 50}};
    // This pixel lies on the edge from the last point back to the first. The next one is inside
    // the triangle and stays black, as the loop is not filled.
    EXPECT_THAT(Pixel(10, 30), IsColor(kWhite));
    EXPECT_THAT(Pixel(20, 30), IsColor(kBlack));
}

TEST_F(Batch, APerspectiveViewShrinksAndFogsWhatIsFar) {
    // The near plane is 8 units wide at distance 4, so at 160 the view is 320 wide. The rotation
    // acts before the translation and maps the quad to x 150 to 160 and y 70 to 120 on the screen.
    // At 160 of 320 the fog is half way, which mixes red and green equally.
    GL_SetProjection(Matrix::Frustum(-4, 4, -3, 3, 4, 4096));
    GL_SetModelView(Matrix::Translation({0, 0, -160}) * Matrix::Rotation(90, {0, 0, 1}));
    GL_SetFog({.color = {0, 1, 0}, .start = 0, .end = 320});
    gl_state.fog = true;
    Fill({0, 0, 50, 10}, kRed);  // One unit is one pixel here, and the long side is turned upward.

    EXPECT_THAT(Pixel(155, 75), IsColor({128, 128, 0}, 8));
    EXPECT_THAT(Pixel(155, 65), IsColor(kBlack));
    EXPECT_THAT(Pixel(165, 100), IsColor(kBlack));
}

}  // namespace
