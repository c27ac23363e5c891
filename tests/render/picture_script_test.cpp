// The crosshair script and the skybox script.
#include "render/crosshair.h"
#include "render/sky.h"
#include "render/skybox_script.h"
#include "tests/render/render_test.h"

using testing::HasSubstr;

namespace {

class PictureScriptTest : public RenderTest {
protected:
    static Image Crosshair(int number) {
        Begin2D();
        Draw_Crosshair(number);
        return GL_ReadScreen();
    }

    // Counts on a black screen around the crosshair, so these tests draw no scene first.
    static auto LitPixels(const Image& picture) {
        return std::ranges::count_if(picture.pixels, [](Color pixel) { return pixel != kBlack; });
    }

    void PutSkyBox(const std::string& name, kit::Color color) const {
        for (const char* suffix : kSkyBoxSuffixes) PutImage("gfx/env/" + name + suffix, color);
    }

    // Starts the renderer on its way, so a test must put its script in place before calling this.
    // The sky is painted on the east wall, where the middle of the view falls.
    void LoadUnderSkyBox() {
        PutSkyBox("plain", {0, 0, 255});
        kit::Map map = Hall();
        map.textures.push_back({"sky1", {256, 128, 1}});
        map.brushes[0].Paint(kit::kEast, "sky1");
        Load(map);
        Run("loadsky plain");
    }

    // The animation follows cl.time, and each call draws one frame, which may move it on. Calls
    // therefore depend on the ones before them.
    static Color SkyAt(double time) {
        cl.time = time;
        return RenderMiddle();
    }
};

TEST_F(PictureScriptTest, WithoutAScriptEveryCrosshairIsThePlus) {
    Start();
    EXPECT_THAT(Printed(), HasSubstr("*Failed to load crosshair script"));
    const Image plus = Crosshair(0);
    EXPECT_EQ(LitPixels(plus), 36);
    EXPECT_THAT(plus.at(kWidth / 2 - 5, kHeight / 2), IsColor({214, 214, 214}));
    EXPECT_THAT(plus.at(kWidth / 2 - 1, kHeight / 2 + 4), IsColor({214, 214, 214}));
    // Numbers past either end of the list, negative ones too, fall back to the plus.
    for (const int number : {6, -5, 1000}) EXPECT_EQ(Difference(plus, Crosshair(number)), 0);
}

TEST_F(PictureScriptTest, AScriptGivesCrosshairsTheirPictureSizeAndColour) {
    PutImage("gfx/dot", {255, 255, 255});
    const std::string size = " set xsize 32 set ysize 32 set alpha 1 ";
    // The script mixes good and bad blocks: a name that is no number, a picture that does not
    // exist, an unknown setting, and a last block without its closing brace. Block 3 also shows
    // that capitals do not matter.
    Put("scripts/crosshair.txt", "0 { file gfx/dot" + size + "} z { file gfx/dot 4 { } { } " +
                                     "4 { file gfx/missing set green 1" + size + "} " +
                                     "3 { FILE gfx/dot set XSIZE 16 set ysize 4 set shine 3 set red 1 set alpha 0.5");
    Start();
    const Image bar = Crosshair(3);
    EXPECT_EQ(LitPixels(bar), 16 * 4);
    // White times red 1, at half alpha over black, gives 128. The bar is centred, so 16 by 4
    // pixels begin 8 to the left and 2 above the middle.
    EXPECT_THAT(bar.at(kWidth / 2 - 8, kHeight / 2 - 2), IsColor({128, 0, 0}));
    EXPECT_THAT(Crosshair(4).at(kWidth / 2, kHeight / 2), IsColor({0, 214, 0}));
    // Number 0 stays the plus although the script has a block for it, and number 4 keeps the
    // plus's shape but takes the colour of its block.
    for (const int number : {0, 4, 5}) EXPECT_EQ(LitPixels(Crosshair(number)), 36) << number;
}

TEST_F(PictureScriptTest, SkyboxFramesTakeTurnsUntilOneWithoutADelay) {
    PutSkyBox("dawn", {255, 0, 0});
    PutSkyBox("noon", {255, 255, 255});
    Put("scripts/skybox.txt",
        "0 { file dawn delay 2 } 1 { file noon delay 2 set red 0 set blue 0 } 2 { file plain } \xff { file dawn }");
    LoadUnderSkyBox();
    // The first frame drawn already moves on from dawn to noon, whose white is cut down to green.
    // Each stays for its 2 seconds, so dawn is back at 3.1 and noon at 5.2. Frame 2 has no delay
    // and ends the round, so its blue does not appear.
    EXPECT_THAT(SkyAt(1), IsColor({0, 255, 0}));
    EXPECT_THAT(SkyAt(2.9), IsColor({0, 255, 0}));
    EXPECT_THAT(SkyAt(3.1), IsColor({255, 0, 0}));
    EXPECT_THAT(SkyAt(5.2), IsColor({0, 255, 0}));
    EXPECT_THAT(SkyAt(7.3), IsColor({255, 0, 0}));
    Draw_ResetSkyboxAnimation();
    EXPECT_THAT(SkyAt(1), IsColor({0, 255, 0}));
}

TEST_F(PictureScriptTest, ASkyboxScriptWithoutFramesLeavesTheMapsOwnSkybox) {
    Put("scripts/skybox.txt", "0 { delay 1 }");
    LoadUnderSkyBox();
    // A block with a delay but no file makes no frame, so the blue box that was loaded stays.
    EXPECT_THAT(SkyAt(1), IsColor({0, 0, 255}));
}

}  // namespace
