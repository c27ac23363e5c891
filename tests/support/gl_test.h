// The fixture for tests that draw: core and video running on an offscreen window, whose pixels can be read back.
#pragma once

#include <ostream>

#include "tests/support/core_test.h"
#include "video/image.h"

class GlTest : public CoreTest {
protected:
    // The window is 320 x 240 unless the arguments give "-width" and "-height". The palette is the kit's, a shade
    // brighter: compare with vid_rgba_palette.
    explicit GlTest(std::vector<std::string> arguments = {});

    // Fails the test if it left an OpenGL error.
    ~GlTest() override;

    // Runs Draw_Init on plain stand-ins for its files: every glyph of the font is a solid white square. Images that
    // should replace them are put first.
    void InitDrawing();

    // Clears every buffer and sets the 2D screen up.
    static void Begin2D(Color background = kBlack);

    // From the upper left. For more than a few pixels, call GL_ReadScreen once.
    static Color Pixel(int x, int y);
};

// Writes "<name>.png" into the directory that KESTRUNE_SHOTS names, for a person to look at; nothing when it is unset.
void SaveScreen(std::string_view name);

// Compares red, green and blue.
testing::Matcher<Color> IsColor(Color expected, int tolerance = 3);

void PrintTo(Color color, std::ostream* out);
