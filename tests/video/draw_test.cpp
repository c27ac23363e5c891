// Pictures and text on the 2D screen.
#include "video/draw.h"

#include "kit/image.h"
#include "tests/support/gl_test.h"

namespace {

class Drawing : public GlTest {
protected:
    // A step of its own and not part of the constructor, because tests put their image files in
    // place before drawing is set up. The output of the set-up is dropped so that later checks see
    // their own.
    void Start() {
        InitDrawing();
        Begin2D();
        Printed();
    }

    void PutImage(std::string_view name, int width, int height, kit::Color color) {
        Put(name, kit::TgaFile({width, height, color}));
    }

    // The first cells of the top row: 'w' for a white one, 'r' for a red one, '.' for an empty one.
    static std::string Cells() {
        // Reads the centres of five cells. Green is tested first, since white is bright in red as
        // well.
        const Image screen = GL_ReadScreen();
        std::string cells;
        for (int x = 4; x < 40; x += kGlyphSize)
            cells += screen.at(x, 4).g > 200 ? 'w' : screen.at(x, 4).r > 200 ? 'r' : '.';
        return cells;
    }
};

TEST_F(Drawing, StringsObeyColourCodesAndCounts) {
    Start();
    struct Case {
        const char* text;
        const char* cells;
        int count = 0;
    };
    const Case cases[] = {
        {"a b", "w.w.."},     {"&f900xxab", "rr..."},     {"&f900xxa&rbc", "rww.."}, {"a&rb", "w...."},
        {"a&f90", "w...."},   {"a&f900xx", "w...."},      {"a&b&", "www.."},         {"&f900xx&rab", "rrrr."},
        {"abcd", "ww...", 2}, {"&f900xxabc", "rr...", 9}, {"ab", "ww...", 100},      {"", "....."},
    };
    // A count of 0 means the whole string, and one beyond the end stops at the end. The characters
    // of a colour code count too: with 9, the seven of "&f900xx" leave two for "ab". A code that
    // the end cuts short, as in "a&f90", draws nothing.
    for (const Case& c : cases) {
        Begin2D();
        const DrawState before = gl_state;
        Draw_String(0, 0, c.text, c.count);
        EXPECT_EQ(Cells(), c.cells) << c.text;
        // A colour code changes gl_color on the way, so the string must put white back, or the
        // next drawing would be tinted.
        EXPECT_TRUE(gl_state == before && gl_color == kWhite) << c.text;
    }
}

TEST_F(Drawing, GlyphsComeFromTheirCellsAndOverflowStepsDown) {
    // Each glyph of this font is as red as its number.
    Put("gfx/charset.tga", kit::TgaFile(kit::Image::Painted(128, 128, [](int x, int y) {
            return kit::Color{static_cast<uint8_t>(y / 8 * 16 + x / 8)};
        })));
    Start();
    // Where char is signed, 200 becomes negative, so the glyph number has to be taken as unsigned.
    Draw_Char(0, 0, static_cast<char>(200));
    // The alternative set lies 128 glyphs further on, so A is read as 65 + 128 = 193.
    Draw_AltString(8, 0, "A");
    Draw_ScaledString(0, 16, "AB", 0, 15);
    Draw_NewFontChar(50, 50, 'N', 16, 16);
    // w and x take the columns at 296 and 304. The y, whose cell would touch the right edge at
    // 320, keeps its column at 312 but moves one row down.
    Draw_String(296, 0, "wxyz");

    const Image screen = GL_ReadScreen();
    EXPECT_EQ(screen.at(0, 0).r, 200);
    EXPECT_EQ(screen.at(15, 7).r, 'A' + 128);
    EXPECT_EQ(screen.at(36, 36).r, 'B');
    EXPECT_EQ(screen.at(112, 112).r, 'N');
    EXPECT_EQ(screen.at(308, 4).r, 'x');
    EXPECT_EQ(screen.at(316, 12).r, 'y');
}

TEST_F(Drawing, AScreenOfTextIsOneArray) {
    Start();
    const uint64_t before = Batch_DrawCount();
    // 25 rows of 40 glyphs share one texture and state, so they must fit a single draw.
    for (int i = 0; i < 1000; ++i) Draw_Char(i % 40 * 8, i / 40 * 8, 'x');
    Batch_Flush();
    EXPECT_EQ(Batch_DrawCount() - before, 1u);
}

TEST_F(Drawing, CachedPicturesHaveTheirSizeAndTransparency) {
    // Index 255 is transparent: the right half of the picture lets the background through.
    Put("gfx/half.lmp", kit::LmpFile(kit::IndexedImage::Painted(16, 8, [](int x, int) { return x < 8 ? 70 : 255; })));
    PutImage("pics/logo.tga", 30, 10, {0, 200, 0});
    Start();
    Begin2D({0, 0, 99});
    EXPECT_EQ(Draw_CachePic("gfx/half.lmp"), Draw_CachePic("gfx/half.lmp"));
    Draw_Pic(0, 0, Draw_CachePic("gfx/half.lmp"));
    // 30 x 10 is no power of two, yet the picture ends exactly after pixel 29. At half alpha the
    // green of 200 becomes 100 and the background's blue of 99 becomes 50.
    Draw_AlphaPic(0, 20, Draw_CachePic("pics/logo.tga"), 0.5f);

    EXPECT_THAT(Pixel(4, 4), IsColor(vid_rgba_palette[70]));
    EXPECT_THAT(Pixel(12, 4), IsColor({0, 0, 99}));
    EXPECT_THAT(Pixel(29, 29), IsColor({0, 100, 50}));
    EXPECT_THAT(Pixel(30, 29), IsColor({0, 0, 99}));
}

TEST_F(Drawing, APictureThatFailsIsNullThenEmptyAndDrawsNothing) {
    // One byte short of what its 16 x 16 header promises.
    Bytes cut = kit::LmpFile({16, 16, 15});
    cut.pop_back();
    Put("cut.lmp", cut);
    Put("pics/alone.lmp", kit::LmpFile({16, 16, 15}));
    Start();
    for (const char* path : {"missing.lmp", "cut.lmp", "pics/alone.lmp"}) {
        // The first request reports the failure and returns null; later ones find an empty picture
        // in the cache, which can be drawn without a check. That is why a path asked for
        // repeatedly is reported once.
        EXPECT_EQ(Draw_CachePic(path), nullptr) << path;
        ASSERT_NE(Draw_CachePic(path), nullptr) << path;
        Draw_Pic(0, 0, Draw_CachePic(path));
        Draw_PicColored(0, 0, path, 50, 50, kWhite);
    }
    Draw_Pic(0, 0, nullptr);
    EXPECT_EQ(Printed(),
              "Draw_CachePic: failed to load 'missing.lmp'Draw_CachePic: failed to load 'cut.lmp'"
              "Cant load the image you request...\n");
    EXPECT_EQ(Pixel(4, 4), kBlack);

    // With the three paths above, the names 3 to 511 fill all 512 places, so the next request
    // fails. The error itself frees places, and the same request then goes through.
    for (int i = 3; i < 512; ++i) Draw_CachePic(std::to_string(i));
    EXPECT_THAT([] { Draw_CachePic("one more"); }, Fails<HostError>("MAX_CACHED_PICS"));
    EXPECT_NO_THROW(Draw_CachePic("one more")) << "the failures have made room";
}

TEST_F(Drawing, ImagesReplaceWadPicturesAtTheLumpsSize) {
    PutImage("gfx/wad/disc.tga", 64, 64, {200, 0, 0});
    PutImage("gfx/backtile.tga", 8, 8, {0, 200, 0});
    Start();
    Draw_TileClear(0, 0, 320, 240);
    // Draws nothing yet, as the icon has not been asked for: the tile is still there at x = 300.
    Draw_DiscIcon();
    EXPECT_THAT(Pixel(300, 4), IsColor({0, 200, 0}));
    Draw_ShowDiscIcon();
    Draw_DiscIcon();
    EXPECT_THAT(Pixel(300, 4), IsColor({200, 0, 0}));
    // The image is 64 pixels high but is drawn at the lump's 24, so row 24 still shows the tile.
    EXPECT_THAT(Pixel(300, 24), IsColor({0, 200, 0}));
    EXPECT_EQ(Draw_LoadWadPic("disc")->width, 24);
    EXPECT_THAT([] { Draw_LoadWadPic("absent"); }, Fails<FatalError>("absent not found"));
}

TEST_F(Drawing, ThePlayerPreviewIsRecolouredAtAnySize) {
    Put("gfx/menuplyr.lmp",
        kit::LmpFile(kit::IndexedImage::Painted(100, 100, [](int, int y) { return y < 50 ? 255 : 20; })));
    Start();
    std::array<uint8_t, 256> translation{};
    translation[20] = 75;
    // This entry must have no effect: transparency is decided by the original index, so the upper
    // half stays black and does not turn into colour 15.
    translation[255] = 15;
    Draw_TranslatedPlayerPic(0, 0, Draw_CachePic("gfx/menuplyr.lmp"), translation);
    EXPECT_THAT(Pixel(50, 25), IsColor(kBlack));
    // Lies well inside a picture of 100 x 100, so the recolouring has to use the picture's own
    // size.
    EXPECT_THAT(Pixel(90, 90), IsColor(vid_rgba_palette[75]));
}

TEST_F(Drawing, TheConsoleBackgroundIsTranslucentOrScripted) {
    PutImage("gfx/conback.tga", 8, 8, {200, 0, 0});
    Start();
    Draw_SetConBackScript(
        7, [](int x, int y, const pic_t& pic) { Draw_FillPaletteColor(x, y, pic.width, pic.height, pic.script); });
    // Over black, half of 200 is 100. The background covers rows 0 to 99 and stops there.
    Draw_ConBack(100, 0.5f);
    EXPECT_THAT(Pixel(4, 99), IsColor({100, 0, 0}));
    EXPECT_THAT(Pixel(4, 100), IsColor(kBlack));
    EXPECT_THAT(Pixel(308, 96), IsColor(vid_rgba_palette[15])) << "the build stamp";

    // At alpha 0 the script draws in place of the image. The picture it receives carries the 7
    // registered above, which it uses as the palette colour.
    Draw_ConBack(100, 0);
    EXPECT_THAT(Pixel(4, 99), IsColor(vid_rgba_palette[7]));
    // A quarter of the brightness is left.
    Draw_DarkenScreen();
    EXPECT_NEAR(Pixel(4, 99).g, vid_rgba_palette[7].g / 4, 2);
}

}  // namespace
