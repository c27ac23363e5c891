// The texture manager: reuse, numbering, conversion, scaling and filters.
#include "video/textures.h"

#include <GL/gl.h>

#include "tests/support/gl_test.h"
#include "video/driver.h"
#include "video/resample.h"
#include "video/vid.h"

namespace {

using testing::ElementsAre;

class Textures : public GlTest {
protected:
    // GlTest brings up the video before this body runs, and the texture manager is started on top
    // of it.
    Textures() { GL_InitTextures(); }

    // Makes a picture of one palette index, at one byte per pixel. Two calls with the same name
    // and size therefore differ in content only when the index differs.
    static int Load(std::string_view name, int width, int height, uint8_t index, TextureOptions options = {}) {
        return GL_LoadTexture(name, width, height, Bytes(width * height, index), options, 1);
    }

    static int Ask(int texture, GLenum what, int level = 0) {
        // The glGet calls ask about the texture that is bound, so it has to be selected first.
        Driver_EditTexture(texture);
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, what, &value);
        return value;
    }

    static int MinFilter(int texture) {
        Driver_EditTexture(texture);
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        return value;
    }

    static std::vector<Color> Texels(int texture, int level) {
        // The size is asked for the given level, as each level is smaller than the one before. The
        // same calls leave the texture selected, which glGetTexImage below relies on.
        std::vector<Color> texels(Ask(texture, GL_TEXTURE_WIDTH, level) * Ask(texture, GL_TEXTURE_HEIGHT, level));
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return texels;
    }
};

// A picture is reused only when name, size and content all agree. The 8x2 picture has the same 16
// bytes as the 4x4 one but gets its own number, and upper and lower case count as different names.
TEST_F(Textures, NumbersAreConsecutiveAndEveryPictureKeepsItsOwn) {
    const int first = Load("wall", 4, 4, 1);
    EXPECT_EQ(Load("wall", 4, 4, 2), first + 1);
    EXPECT_EQ(Load("wall", 8, 2, 1), first + 2);
    EXPECT_EQ(Load("Wall", 4, 4, 1), first + 3);
    // Reserves first + 4 to first + 19 as a block. The next new picture gets first + 20, which
    // also shows that the two reuses in between took no number.
    EXPECT_EQ(GL_ReserveTextures(16), first + 4);

    EXPECT_EQ(Load("wall", 4, 4, 2), first + 1);
    EXPECT_EQ(Load("wall", 4, 4, 1), first);
    EXPECT_EQ(Load(std::string(300, 'x'), 4, 4, 1), first + 20);
    // Far more textures than a small fixed table would hold, all numbered without a gap.
    for (int i = 1; i <= 2100; ++i) ASSERT_EQ(Load(std::to_string(i), 1, 1, 1), first + 20 + i);
}

TEST_F(Textures, BadRequestsMakeNothing) {
    EXPECT_EQ(Load("empty", 0, 4, 1), 0);
    // The size is 65536 * 65536 * 4 = 2^34 bytes, which is 0 in 32 bits. The check has to be done
    // in a wider type, or 16 bytes would pass as enough.
    EXPECT_EQ(GL_LoadTexture("short", 65536, 65536, Bytes(16), {}, 4), 0);
    EXPECT_THAT([] { GL_LoadTexture("rgb", 1, 1, Bytes(3), {}, 3); }, Fails<FatalError>("unknown bytesperpixel"));
    Printed();
    // An empty name can't identify a picture, so two equal ones are not shared and a message
    // points it out.
    EXPECT_NE(Load("", 1, 1, 1), Load("", 1, 1, 1));
    EXPECT_THAT(Printed(), testing::HasSubstr("no identifier"));
}

TEST_F(Textures, SizesRiseToPowersOfTwoAndEveryLevelKeepsTheColour) {
    // Sides are rounded up to a power of two and kept between 2 and 1024: 320x200 becomes 512x256,
    // while 2048x1 is cut to 1024 and raised to 2.
    const int cases[][4] = {
        {1, 1, 2, 2}, {320, 200, 512, 256}, {2048, 1, 1024, 2}, {3, 700, 4, 1024}, {600, 600, 1024, 1024}};
    for (const auto& [width, height, scaled_width, scaled_height] : cases) {
        const int texture = Load("flat", width, height, 40, {.mipmap = true});
        EXPECT_EQ(Ask(texture, GL_TEXTURE_WIDTH), scaled_width);
        EXPECT_EQ(Ask(texture, GL_TEXTURE_HEIGHT), scaled_height);
        // The number of halvings until the longer side is 1, for example 9 for 512. At that level
        // a single texel is left, and it must still have the exact palette colour.
        const int last_level = std::countr_zero<unsigned>(std::max(scaled_width, scaled_height));
        EXPECT_EQ(Texels(texture, 0).back(), vid_rgba_palette[40]);
        EXPECT_THAT(Texels(texture, last_level), ElementsAre(vid_rgba_palette[40]));
    }
    Run("gl_max_size 100\n");
    // A limit of 100 is no power of two, so the side drops to 64, the next one below it.
    EXPECT_EQ(Ask(Load("capped", 256, 256, 1), GL_TEXTURE_WIDTH), 64);
}

// The alpha option alone is not enough: a picture without index 255 is still stored without an
// alpha channel. Index 255 without the option is stored as an ordinary colour.
TEST_F(Textures, IndexedPicturesGetAlphaOnlyWhenAskedAndTransparent) {
    EXPECT_EQ(Ask(Load("a", 2, 2, 7, {.alpha = true}), GL_TEXTURE_ALPHA_SIZE), 0);
    EXPECT_EQ(Ask(Load("b", 2, 2, 255), GL_TEXTURE_ALPHA_SIZE), 0);
    EXPECT_EQ(Texels(Load("c", 2, 2, 255, {.alpha = true}), 0).front(), (Color{0, 0, 0, 0}));
}

TEST_F(Textures, TheFilterModeReachesMipmappedTexturesOnly) {
    const int mipmapped = Load("a", 4, 4, 1, {.mipmap = true});
    const int plain = Load("b", 4, 4, 1);
    Printed();
    EXPECT_EQ(Run("gl_texturemode\n"), "GL_LINEAR_MIPMAP_LINEAR\n");
    EXPECT_EQ(Run("gl_texturemode foo\n"), "bad filter name\n");
    // Filter names are matched in any case, and the mode is reported back in its standard
    // spelling.
    EXPECT_EQ(Run("gl_texturemode gl_nearest_mipmap_NEAREST; gl_texturemode\n"), "GL_NEAREST_MIPMAP_NEAREST\n");
    EXPECT_EQ(MinFilter(mipmapped), GL_NEAREST_MIPMAP_NEAREST);
    EXPECT_EQ(MinFilter(plain), GL_LINEAR);
    // The command leaves existing textures without mipmaps alone, but a plain texture loaded
    // afterwards takes the simple filter that belongs to the new mode.
    EXPECT_EQ(MinFilter(Load("c", 4, 4, 1)), GL_NEAREST);
}

std::vector<Color> Reds(std::initializer_list<uint8_t> values) {
    std::vector<Color> pixels;
    for (const uint8_t red : values) pixels.push_back({red});
    return pixels;
}

TEST(Resample, InterpolatesBothWaysAndRepeatsTheEdge) {
    // The step is half a source pixel. The first row 0, 100 gives 0, 50, 100 and then 100 again,
    // as there is no pixel to the right to blend with. The second row lies halfway between 0, 50,
    // 100, 100 and 200, 150, 100, 100, which makes it 100 throughout. The last row repeats the one
    // above.
    EXPECT_EQ(GL_ResampleTexture(Reds({0, 100, 200, 100}), 2, 2, 4, 4),
              Reds({0, 50, 100, 100, 100, 100, 100, 100, 200, 150, 100, 100, 200, 150, 100, 100}));
    // Shrinking from six rows to two steps by 3, so rows 0 and 3 are taken and the ones between
    // are skipped.
    EXPECT_EQ(GL_ResampleTexture(Reds({0, 10, 20, 30, 40, 50}), 1, 6, 1, 2), Reds({0, 30}));
}

TEST(Resample, MipMapsAverageASingleRowOrColumnToo) {
    for (const auto& [width, height] : {std::pair(4, 1), std::pair(1, 4)}) {
        std::vector<Color> pixels = Reds({0, 100, 200, 250});
        // The halved picture is written over the start of the same buffer: (0 + 100) / 2 = 50 and
        // (200 + 250) / 2 = 225. The vector keeps its length, hence the resize that follows.
        GL_MipMap(pixels, width, height);
        pixels.resize(2);
        EXPECT_EQ(pixels, Reds({50, 225}));
    }
}

}  // namespace
