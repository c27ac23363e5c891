// The sample's font and screen pictures, as the engine draws them.
#include <set>

#include "core/files.h"
#include "core/wad.h"
#include "tests/support/gl_test.h"
#include "tests/support/paths.h"
#include "video/draw.h"

namespace {

// Draws the sample's characters and pictures with the engine's 2D functions on an 800x600 screen,
// and reads the pixels back. The fixture loads the WAD and sets up 2D drawing, so that a test can
// draw at once. Shapes and brightness are checked in code, and two screens are saved as well.
class SampleScreen : public GlTest {
protected:
    SampleScreen() : GlTest({"-width", "800", "-height", "600", "-basedir", SampleBaseDir()}) {
        W_LoadWadFile("gfx.wad");
        Draw_Init();
        Begin2D();
    }
};

TEST_F(SampleScreen, NoTwoPrintableCharactersLookAlike) {
    std::set<Bytes> shapes;
    // Characters stand 64 to a row, so 'A', which is 65, is in column 1 of row 1, at (8, 8). The
    // loop below reads them back from the same grid.
    for (int c = ' '; c < 127; ++c) Draw_Char(c % 64 * kGlyphSize, c / 64 * kGlyphSize, c);
    const Image screen = GL_ReadScreen();
    for (int c = ' '; c < 127; ++c) {
        Bytes shape;
        for (int i = 0; i < 64; ++i) shape.push_back(screen.at(c % 64 * 8 + i % 8, c / 64 * 8 + i / 8).g > 128);
        // The space has its shape here too, so any other blank character fails as its double.
        EXPECT_TRUE(shapes.insert(shape).second) << static_cast<char>(c);
    }
}

TEST_F(SampleScreen, TheConsoleIsDarkBehindItsTextAndEveryPictureLoads) {
    Draw_ConBack(vid.height, 0);
    const Image screen = GL_ReadScreen();
    // One pixel is sampled in each row, along a diagonal that starts again every 280 rows: row 300
    // is read at column 20.
    for (int y = 0; y < 590; ++y) ASSERT_LT(screen.at(y % 280, y).g, 110) << y;
    SaveScreen("console_background");

    Draw_TileClear(0, 0, 400, 140);
    int x = 8;
    for (const pic_t* pic : {Draw_LoadWadPic("disc"), Draw_LoadWadPic("net"), Draw_LoadWadPic("turtle"),
                             Draw_LoadWadPic("ram"), Draw_CachePic("gfx/pause.lmp")}) {
        ASSERT_TRUE(pic && pic->texture != 0);
        Draw_Pic(x, 8, pic);
        x += 40;
    }
    for (int i = 0; i < 256; ++i) {
        Draw_Char(8 + i % 48 * kGlyphSize, 56 + i / 48 * 12, i);
        Draw_FillPaletteColor(8 + i % 32 * 12, 200 + i / 32 * 12, 12, 12, i);
    }
    Draw_String(8, 150, "]Pack my box with five dozen liquor jugs, &f950..Quickly&r: 10%");
    Draw_AltString(8, 158, "JACKDAWS LOVE MY BIG SPHINX OF QUARTZ (www.maps/keep_2.bsp)");
    Draw_String(8, 170, "\35\36\36\36\37 \200\201\203\201\202");
    SaveScreen("screen_pictures");
}

}  // namespace
