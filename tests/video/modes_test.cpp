// Choosing the video mode, and what the running video says about it.
#include "video/modes.h"

#include <iterator>
#include <ranges>
#include <sstream>

#include "core/args.h"
#include "core/files.h"
#include "tests/support/gl_test.h"
#include "video/draw.h"

namespace {

// The cases below show how the list turns into a table: the second 1920x1080 is merged with the
// first and the 8-bit mode is dropped, so -mode 2 means 1024x600 and the last valid number is 6.
// The 2560x1024 mode is halved to 1280x1024 unless -noadjustaspect is given.
const DisplayOffer kDisplay = {.modes = {{1920, 1080, 32},
                                         {1920, 1080, 32},
                                         {1024, 600, 32},
                                         {1024, 768, 32},
                                         {800, 600, 32},
                                         {800, 600, 16},
                                         {800, 600, 8},
                                         {2560, 1024, 32}},
                               .desktop = {{1920, 1080, 32}}};
// The only mode equals the desktop and is not 800 wide, so the default size finds no match and the
// desktop is kept.
const DisplayOffer kOneMode = {.modes = {{1280, 1024, 32}}, .desktop = {{1280, 1024, 32}}};

// Options reach VID_ChooseMode through global state and not as an argument, so this has to run
// before each call. Words are split at white space, which means an option with a space inside
// can't be written here.
void SetCommandLine(const std::string& line) {
    std::istringstream words(line);
    COM_InitArgv({std::istream_iterator<std::string>(words), {}});
}

TEST(Modes, TheStartModeFollowsOptionsThenTheSavedModeThenTheDisplay) {
    // The two defaults let most rows give just options and outcome: they then use kDisplay and no
    // saved mode.
    struct Case {
        const char* arguments;
        const char* outcome;
        DisplayOffer display = kDisplay;
        std::optional<SavedMode> saved;
    };
    // An outcome without a depth is a window. A saved depth of 0 asks for one too, and -width 400
    // then changes its size but not its kind. Missing heights follow at three quarters of the
    // width, so 2000000000 is held to 10000 and gives 7500. Without options 800x600x16 wins over
    // the 32-bit mode listed before it. An empty display falls back to a window when nothing is
    // asked for, but fails when -width asks for fullscreen.
    const Case cases[] = {
        {"", "800x600x16"},
        {"-width 1024", "1024x600x32"},
        {"-width 1024 -height 768 -bpp 32", "1024x768x32"},
        {"-width 1280", "1280x1024x32"},
        {"-width 2560 -noadjustaspect", "2560x1024x32"},
        {"-width 640 -force", "640x480x32"},
        {"-mode 2", "1024x600x32"},
        {"-current", "1920x1080x32 desktop"},
        {"-window", "800x600"},
        {"-window -width 0 -height -5", "800x600"},
        {"-window -width 2000000000", "10000x7500"},
        {"", "1024x768", kDisplay, VID_ParseSavedMode("1024\n0\n// comment")},
        {"-width 400", "400x300", kDisplay, SavedMode{1024, 0}},
        {"", "800x600x32", kDisplay, VID_ParseSavedMode("800\n32\n")},
        {"", "800x600", kDisplay, VID_ParseSavedMode("")},
        {"", "1280x1024x32 desktop", kOneMode},
        {"", "1280x1024x32 desktop", kOneMode, SavedMode{640, 16}},
        {"", "800x600", {}},
        {"-width 640", "640x480", {.windows_only = true}},
        {"-width 640", "Specified video mode not available"},
        {"-bpp 8", "Specified video mode not available"},
        {"-width 640", "No RGB fullscreen modes available", {}},
        {"-mode 0", "Bad video mode\n"},
        {"-mode 7", "Bad video mode\n"},
    };
    for (const Case& c : cases) {
        SetCommandLine(c.arguments);
        std::string outcome;
        // A chosen mode and a fatal error both end up as text, so one table can hold both kinds of
        // outcome. Using at() turns a start index outside the table into an exception that is not
        // caught here and fails the test.
        try {
            const ModeChoice choice = VID_ChooseMode(c.display, c.saved);
            outcome = choice.modes.at(choice.start).Description() + (choice.keep_desktop ? " desktop" : "");
        } catch (const FatalError& error) {
            outcome = error.what();
        }
        EXPECT_EQ(outcome, c.outcome) << c.arguments;
    }
}

std::vector<std::string> Descriptions(const ModeChoice& choice) {
    std::vector<std::string> descriptions;
    // Entry 0 is skipped because it is the windowed mode, which is why -mode 0 is refused above.
    // What remains is the fullscreen part of the table.
    for (const vidmode_t& mode : choice.modes | std::views::drop(1)) descriptions.push_back(mode.Description());
    return descriptions;
}

TEST(Modes, SmallModesFollowTheDisplaysOwnInTheirOrderWhereTheDisplayCanSetThem) {
    // With a window as the start mode, no fullscreen mode has to match, yet the whole table is
    // still built and can be examined.
    SetCommandLine("-window");
    std::vector<std::string> asked;
    // Records each question in order and refuses the 400x300 modes, so the test can tell modes
    // that were asked about from modes that were added.
    const auto can_set = [&](platform::DisplayMode mode) {
        asked.push_back(vidmode_t{mode.width, mode.height, mode.bits}.Description());
        return mode.height != 300;
    };
    // Twelve small modes are asked about. Three are refused and 320x240x32 is already in the
    // display's own list, so eight are added to the two that lead the table. The 1600x600 mode is
    // shown halved, as 800x600.
    const ModeChoice choice = VID_ChooseMode({.modes = {{1600, 600, 16}, {320, 240, 32}}, .can_set = can_set}, {});
    EXPECT_THAT(asked, testing::ElementsAre("320x200x16", "320x240x16", "400x300x16", "512x384x16", "320x200x32",
                                            "320x240x32", "400x300x32", "512x384x32", "320x200x24", "320x240x24",
                                            "400x300x24", "512x384x24"));
    EXPECT_THAT(Descriptions(choice),
                testing::ElementsAre("800x600x16", "320x240x32", "320x200x16", "320x240x16", "512x384x16", "320x200x32",
                                     "512x384x32", "320x200x24", "320x240x24", "512x384x24"));

    // The display's own modes fill the table but for two places.
    DisplayOffer crowded = {.can_set = can_set};
    // Widths 1000 to 1060 make 61 different modes. Two small ones bring the table to 63 fullscreen
    // entries, and that is where it ends.
    for (int width = 1000; width < 1061; ++width) crowded.modes.push_back({width, 600, 32});
    asked.clear();
    const std::vector<std::string> full = Descriptions(VID_ChooseMode(crowded, {}));
    EXPECT_THAT(std::vector(full.begin() + 61, full.end()), testing::ElementsAre("320x200x16", "320x240x16"));
    // Once the table is full the display is not asked again, so the remaining ten questions are
    // never put.
    EXPECT_EQ(asked.size(), 2u);
}

TEST(Modes, TheConsoleSizeIsRoundedAndHeldWithinTheMode) {
    // Widths go down to a multiple of 8: 1366 becomes 1360 and 333 becomes 328, whose height is
    // 328 * 3 / 4 = 246. The lower limit is 320x200. The limit set by the mode is applied after
    // the rounding, which is why 4000 ends at 1366 and not at 1360.
    const std::pair<const char*, platform::Size> cases[] = {{"", {1360, 768}},
                                                            {"-conwidth 333", {328, 246}},
                                                            {"-conwidth 100 -conheight 50", {320, 200}},
                                                            {"-conwidth 4000", {1366, 768}}};
    for (const auto& [arguments, size] : cases) {
        SetCommandLine(arguments);
        EXPECT_EQ(VID_ConsoleSize({1366, 768}), size) << arguments;
    }
}

class Video : public GlTest {
protected:
    // The window is deliberately far from the shape of the console. With a width of 320 the
    // console gets a height of 240, so the two directions are stretched by different factors.
    Video() : GlTest({"-width", "1366", "-height", "300", "-conwidth", "320", "-gamma", "0.5", "-nomtex"}) {}
};

TEST_F(Video, ObeysItsOptions) {
    EXPECT_THAT(Printed(), testing::AllOf(testing::HasSubstr("No fullscreen DIB modes found\n"),
                                          testing::HasSubstr("Video mode 1366x300 initialized.")));
    EXPECT_FALSE(vid.multitexture);
    // The gamma option is already worked into the palette: entry 0 reads 16 in each channel, while
    // entry 255 stays fully transparent.
    EXPECT_EQ(vid_rgba_palette[0], (Color{16, 16, 16}));
    EXPECT_EQ(vid_rgba_palette[255], (Color{0, 0, 0, 0}));

    // The 2D screen is stretched over the window, and the whole window is read back.
    Begin2D();
    // Covers the lower right quarter of the 320x240 screen. Its corner lands at 160 * 1366 / 320 =
    // 683 and 120 * 300 / 240 = 150, so pixel (683, 150) is the first white one and its neighbours
    // to the left and above stay black.
    Draw_Quad({160, 120, 160, 120});
    const Image screen = GL_ReadScreen();
    ASSERT_EQ(screen.width, 1366);
    EXPECT_EQ(screen.at(1365, 299), kWhite);
    EXPECT_EQ(screen.at(683, 150), kWhite);
    EXPECT_EQ(screen.at(682, 150), kBlack);
    EXPECT_EQ(screen.at(683, 149), kBlack);
}

TEST_F(Video, DescribesAndSavesItsMode) {
    Printed();
    // The three commands run in order and their output is joined. A mode number beyond the table
    // is answered with (null) and is not an error.
    EXPECT_EQ(Run("vid_nummodes; vid_describecurrentmode; vid_describemode 9\n"),
              "1 video mode is available\n1366x300 windowed\n(null)\n");
    Run("vid_savecurrentmode\n");
    // The two numbers are the width and the depth, with 0 standing for a window. This is the form
    // VID_ParseSavedMode reads in the start mode cases, so both sides have to change together.
    EXPECT_EQ(COM_LoadTextFile("scripts/startup.txt"), "1366\n0\n// file generated by Zarnu, do not modify");
}

TEST_F(Video, AModeThatCannotBeSavedIsOnlyAConsoleLine) {
    // A plain file named scripts keeps the folder from being created, so the save fails on any
    // file system.
    Put("scripts", "a file where the folder should be");
    EXPECT_THAT(Run("vid_savecurrentmode\n"), testing::HasSubstr("Could not write startup-resolution file"));
}

TEST_F(Video, AWindowWantsTheMouseOnlyWhileItIsPlayedIn) {
    EXPECT_TRUE(VID_WantsMouse(true));
    EXPECT_FALSE(VID_WantsMouse(false));
    VID_ActivateApp(false, false);
    EXPECT_FALSE(VID_WantsMouse(true));
    // The window is made active again first, so that the variable alone is the reason for the last
    // answer.
    VID_ActivateApp(true, false);
    Run("_windowed_mouse 0\n");
    EXPECT_FALSE(VID_WantsMouse(true));
}

}  // namespace
