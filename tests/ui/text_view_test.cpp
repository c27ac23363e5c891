// Where the console, the centre print and the frame rate put their glyphs, and how the screen is shared out.
#include "core/console.h"
#include "core/host_state.h"
#include "core/wad.h"
#include "kit/archive.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/keys.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "tests/support/gl_test.h"
#include "ui/center_print.h"
#include "ui/chat.h"
#include "ui/console_view.h"
#include "ui/edit_line.h"
#include "ui/frame_rate.h"
#include "ui/layout.h"
#include "ui/screen.h"
#include "video/draw.h"

namespace {

using Box = std::array<int, 4>;  // x, y, width, height

// The screen is 320 x 240, and every glyph is a white square.
class TextView : public GlTest {
protected:
    TextView() {
        InitDrawing();
        Con_CheckResize(vid.width);
        Run("clear");
        scr.console_forced_up = false;
        // The clocks stand still unless a test moves them: realtime ages the notify lines and
        // blinks the cursor, and host_frametime uses up the centre print's time.
        realtime = 100;
        host_frametime = 0;
    }

    // The bounds of all that is not black.
    static Box Ink(auto draw) {
        Begin2D();
        draw();
        const Image image = GL_ReadScreen();
        // The bounds start inside out, so the first lit pixel sets all four. Right and bottom lie
        // one past the ink, which makes width and height plain differences; right still at 0 means
        // nothing was drawn.
        int left = image.width, top = image.height, right = 0, bottom = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.at(x, y) == kBlack) continue;
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
            }
        }
        return right == 0 ? Box{} : Box{left, top, right - left, bottom - top};
    }

    // A row of the screen, a character a cell: "#" for white, "r" for red.
    static std::string Cells(int y) {
        // Samples the middle of each 8-pixel cell. On a blank row find_last_not_of gives npos, and
        // adding 1 wraps it to 0, so the whole string is erased.
        const Image image = GL_ReadScreen();
        std::string cells;
        for (int x = 4; x < image.width; x += 8) {
            const Color color = image.at(x, y + 4);
            cells += color.r < 200 ? ' ' : color.g > 200 ? '#' : 'r';
        }
        return cells.erase(cells.find_last_not_of(' ') + 1);
    }

    static void DrawConsole() {
        Begin2D();
        Con_DrawConsole(120);
    }
};

TEST_F(TextView, NotifyLinesFadeAndTheChatLineFollowsThem) {
    Con_Printf("old\n");
    // When drawn, "old" is 3.5 seconds old and gone, while the next line, at 1.5 seconds, has
    // moved up to the top row.
    realtime += 2;
    Con_Printf("a &f9000 hi&r b\n");
    realtime += 1.5;
    key_dest = KeyDest::Message;
    Key_Message('x');
    Begin2D();
    Con_DrawNotify();
    EXPECT_EQ(Cells(0), " # rr#");
    EXPECT_EQ(Cells(8), " #### ##");
}

TEST_F(TextView, TheConsoleShowsItsNewestRowsOrThoseScrolledTo) {
    // A row is as long as its number, so its length identifies it. Thirteen rows fit from 0 to 96:
    // numbers 8 to 20.
    for (int row = 1; row <= 20; ++row) Con_Printf("%s\n", std::string(row, 'x').c_str());
    DrawConsole();
    EXPECT_EQ(Cells(0), ' ' + std::string(8, '#'));
    EXPECT_EQ(Cells(96), ' ' + std::string(20, '#'));
    EXPECT_EQ(Cells(104), "") << "the keys go to the game";

    // Scrolled back by 5, the row at 96 would be number 15. The two lowest rows give way to a
    // blank one and a line of marks, so the last text visible is number 13, at 80.
    Con_SetBackScroll(5);
    DrawConsole();
    EXPECT_EQ(Cells(80), ' ' + std::string(13, '#'));
    EXPECT_EQ(Cells(88), "");
    EXPECT_THAT(Cells(96), testing::StartsWith(" #   #   #"));
}

TEST_F(TextView, TheCursorBlinksAndStaysInSight) {
    key_dest = KeyDest::Console;
    // Prompt and letter fill two cells. The cursor is dark at time 100 and lit a quarter of a
    // second later, in the third.
    Key_Console('a', false);
    DrawConsole();
    EXPECT_EQ(Cells(104), " ##");
    realtime += 0.25;
    DrawConsole();
    EXPECT_EQ(Cells(104), " ###");

    // Spaces leave no ink. The line has scrolled sideways, taking the prompt and the a out of
    // view, and keeps the cursor in column 38 of the 40.
    for (int i = 0; i < 100; ++i) Key_Console(' ', false);
    DrawConsole();
    EXPECT_EQ(Cells(104), std::string(38, ' ') + '#');
}

TEST_F(TextView, TheCentrePrintHasALayoutForEachLetter) {
    const std::pair<std::string, Box> cases[] = {
        {"four\nab", {144, 84, 32, 16}},
        {"1\n2\n3\n4\n5", {156, 48, 8, 40}},
        {std::string(60, 'x') + "\ny", {0, 84, 320, 16}},
        {"/Aab", {36, 180, 16, 8}},
        {"/Dab", {104, 180, 48, 8}},
        {"/N55ab", {192, 120, 16, 8}},
        {"/O" + std::string(50, 'x'), {4, 192, 192, 40}},
        {"/Yab", {84, 160, 8, 16}},
        {"/Zab", {144, 84, 32, 8}},
        {"/N5", {}},
    };
    // Plain text is centred line by line: "four" is 32 pixels wide and starts at (320 - 32) / 2 =
    // 144. Two lines start at 84, five move up to 48. Of 60 x's the first 40 fill the width and
    // the rest are dropped, not wrapped, as the height of 16 shows. "/Y" stacks its letters in a
    // column, and "/N" with one of its two digits missing draws nothing.
    for (const auto& [text, box] : cases) {
        SCR_CenterPrint(text);
        EXPECT_EQ(Ink(SCR_CheckDrawCenterString), box) << text;
    }
}

TEST_F(TextView, TheCentrePrintFadesEndsAndIsTypedInAnIntermission) {
    SCR_CenterPrint("0123456789");
    Cvar_Set(centerfade, "1");
    // Fading follows cl.time: half a second on, the text is complete but at about half brightness.
    cl.time += 0.5;
    EXPECT_EQ(Ink(SCR_CheckDrawCenterString), (Box{120, 84, 80, 8}));
    EXPECT_NEAR(Pixel(124, 88).r, 128, 12);

    // A frame of 2 seconds uses up the remaining display time.
    host_frametime = 2;
    EXPECT_EQ(Ink(SCR_CheckDrawCenterString), Box{});
    // A finale ignores that expiry and types the text instead: after half a second 5 of the 10
    // glyphs are out. The left edge stays at 120 because the whole line is centred, not the part
    // typed so far.
    cl.intermission = Intermission::Finale;
    EXPECT_EQ(Ink(SCR_CheckDrawCenterString), (Box{120, 84, 40, 8}));
    key_dest = KeyDest::Console;
    EXPECT_EQ(Ink(SCR_CheckDrawCenterString), Box{});
}

TEST_F(TextView, TheFrameRateCroaksTenTimesASecondAndShowsItsExtremesLate) {
    Cvar_Set(show_fps, "1");
    // Steps of 0.04 seconds make a steady 25 frames per second.
    const auto frames = [](int count) {
        for (int i = 0; i < count; ++i) SCR_CountFrame(cl.time += 0.04);
    };
    frames(190);
    EXPECT_EQ(Ink(SCR_DrawFPS), (Box{224, 0, 56, 16}));
    // The threshold of 30 lies above the rate of 25, so the warning is due. It needs at least 0.1
    // seconds between lines, which is three frames of 0.04; nine frames therefore print three.
    Cvar_Set(fpscroak, "30");
    Printed();
    frames(9);
    EXPECT_EQ(Printed(), " 25 FPS, 30 Croak\n 25 FPS, 30 Croak\n 25 FPS, 30 Croak\n");
    // The same width but twice the height: the extremes have joined the display, which they had
    // not done after 190 frames, or 7.6 seconds.
    EXPECT_EQ(Ink(SCR_DrawFPS), (Box{224, 0, 56, 32}));
}

TEST_F(TextView, TheScreenCannotStartWithoutAnyOfItsIcons) {
    constexpr uint8_t kWhiteIndex = 15;
    constexpr const char* kIcons[] = {"ram", "net", "turtle"};
    for (const std::string_view missing : kIcons) {
        std::vector<kit::Lump> lumps;
        // The archive holds the other two icons, so the error must name the one left out.
        for (const std::string_view icon : kIcons) {
            if (icon != missing) lumps.push_back(kit::PictureLump(std::string(icon), {8, 8, kWhiteIndex}));
        }
        Put("gfx.wad", kit::Wad2File(lumps));
        W_LoadWadFile("gfx.wad");
        EXPECT_THAT([] { SCR_Init(); }, Fails<FatalError>(std::string(missing) + " not found")) << missing;
    }
}

TEST_F(TextView, TheViewFollowsItsSettingsWithinLimits) {
    SCR_InitLayout();
    const struct {
        const char* commands;
        Box view;
        int status_bar_lines;
    } cases[] = {
        {"viewsize 50", {80, 60, 160, 120}, 48},
        {"viewsize 25", {112, 84, 96, 72}, 48},
        {"viewsize 100; sizeup", {0, 0, 320, 240}, 24},
        {"sizeup; sizeup; fov 200", {0, 0, 320, 240}, 0},
    };
    // The cases build on one another. 25 is raised to 30 percent, which gives 96 x 72; one sizeup
    // from 100 gives 110 and a status bar of 24 lines; of the next two, the second is held at 120,
    // where the bar is gone.
    for (const auto& [commands, view, status_bar_lines] : cases) {
        Run(commands);
        SCR_LayOut();
        const ViewRect rect = r_refdef.vrect;
        EXPECT_EQ((Box{rect.x, rect.y, rect.width, rect.height}), view) << commands;
        EXPECT_EQ(scr.status_bar_lines, status_bar_lines) << commands;
    }
    // The limits are written back to the variables, not merely applied to the view.
    EXPECT_EQ(scr_viewsize.string, "120");
    EXPECT_EQ(scr_fov.string, "170");

    Run("viewsize 50; fov 90");
    // An intermission takes the full width in spite of viewsize 50. At 4:3 a horizontal 90 degrees
    // gives 2 * atan(0.75 * tan 45) = 73.74 vertically.
    cl.intermission = Intermission::Scores;
    SCR_LayOut();
    EXPECT_EQ(r_refdef.vrect.width, 320);
    EXPECT_NEAR(r_refdef.fov_y, 73.74, 0.01);
    // Half of 180 degrees has no finite tangent, so the calculation refuses it; the limit of 170
    // keeps the variable short of that.
    EXPECT_THAT([] { SCR_CalcFov(180, 4, 3); }, Fails<FatalError>("Bad fov: 180"));
}

}  // namespace
