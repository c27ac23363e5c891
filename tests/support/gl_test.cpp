// Starts the video offscreen, and looks at what was drawn.
#include "tests/support/gl_test.h"

#include <GL/gl.h>

#include <cstdlib>

#include "core/paths.h"
#include "core/wad.h"
#include "kit/archive.h"
#include "video/draw.h"

namespace {

// Of two equal options the first holds.
std::vector<std::string> WithWindowSize(std::vector<std::string> arguments) {
    // Added at the end, so a test's own "-width 640" comes before this 320 and wins.
    arguments.insert(arguments.end(), {"-width", "320", "-height", "240"});
    return arguments;
}

// With a tolerance of 3, an expected 100 accepts 97 to 103. Each channel must pass by itself, and
// alpha is not looked at.
MATCHER_P2(IsNearColor, expected, tolerance, "is near " + testing::PrintToString(expected)) {
    return std::abs(arg.r - expected.r) <= tolerance && std::abs(arg.g - expected.g) <= tolerance &&
           std::abs(arg.b - expected.b) <= tolerance;
}

}  // namespace

GlTest::GlTest(std::vector<std::string> arguments) : CoreTest(WithWindowSize(std::move(arguments))) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Handed over as a bare pointer, so it is static and outlives the constructor; the palette is
    // a local that goes when the constructor returns.
    static const Bytes colormap = kit::ColorMapFile();
    Bytes palette = kit::PaletteFile();
    VID_Init(std::span(palette).first<kPaletteBytes>(), colormap.data());
}

GlTest::~GlTest() {
    // Flushing first brings out errors from drawing that was still queued. The check needs the
    // context, so the shutdown comes last.
    Batch_Flush();
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    VID_Shutdown();
}

void GlTest::InitDrawing() {
    constexpr uint8_t kGreyIndex = 8;
    constexpr uint8_t kWhiteIndex = 15;
    Put("gfx.wad", kit::Wad2File({{"conchars", Bytes(128 * 128, kWhiteIndex)},
                                  kit::PictureLump("disc", {24, 24, kWhiteIndex}),
                                  kit::PictureLump("backtile", {64, 64, kGreyIndex})}));
    Put("gfx/conback.lmp", kit::LmpFile({32, 32, kGreyIndex}));
    // The files must be written before this, and the wad loaded before Draw_Init, which needs its
    // pictures.
    W_LoadWadFile("gfx.wad");
    Draw_Init();
}

void GlTest::Begin2D(Color background) {
    // Set before the clear, which fills with whatever color is current.
    GL_SetClearColor(background);
    GL_Clear({.color = true, .depth = true, .stencil = true});
    GL_Set2D();
}

Color GlTest::Pixel(int x, int y) { return GL_ReadScreen().at(x, y); }

void SaveScreen(std::string_view name) {
    const char* directory = std::getenv("KESTRUNE_SHOTS");
    if (!directory) return;
    // A failed write marks the test as failed but lets it go on.
    EXPECT_TRUE(
        COM_WriteFileFullPath(directory + ("/" + std::string(name)) + ".png", Image_EncodePNG(GL_ReadScreen())));
}

testing::Matcher<Color> IsColor(Color expected, int tolerance) { return IsNearColor(expected, tolerance); }

void PrintTo(Color color, std::ostream* out) {
    *out << '(' << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ')';
}
