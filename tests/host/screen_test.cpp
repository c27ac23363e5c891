// The screen update, screenshots and the yes/no question in the whole engine.
#include <SDL.h>

#include <csignal>

#include "client/input.h"
#include "core/host_state.h"
#include "core/text.h"
#include "kit/map.h"
#include "platform/system.h"
#include "tests/support/host_test.h"
#include "vm/globals.h"

namespace {

using testing::HasSubstr;

// Runs the engine with a window and judges it by its pixels, console output and variables. Run()
// carries out a command line and lets the engine step, Frames() steps alone, and Screen() draws a
// picture that does not count as a frame, which is why the order of these calls matters in the
// tests of icons and crosshairs. MeanDifference() averages the difference per byte and needs two
// pictures of equal size that are not empty.
double MeanDifference(const Image& a, const Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.bytes().size(); ++i) sum += std::abs(a.bytes()[i] - b.bytes()[i]);
    return sum / static_cast<double>(a.bytes().size());
}

class Screenshots : public HostTest {
protected:
    // Its rows are no multiple of four bytes long, and the 2D screen is smaller.
    Screenshots() : HostTest({"-width", "1366", "-height", "300", "-conwidth", "320"}) { Start(); }

    // A file that does not exist comes back as no bytes, so the caller's check for a picture fails
    // and not the reading.
    Bytes Shot(const std::string& name) const {
        const std::string file = base.Read("kestrune/" + name).value_or("");
        return {file.begin(), file.end()};
    }
};

TEST_F(Screenshots, EachFormatHoldsTheWholeWindow) {
    EXPECT_EQ(Run("screenshot; screenshot_jpg; screenshot_png"),
              "Wrote kestrune_000.tga\nWrote kestrune_000.jpg\nWrote kestrune_000.png\n");
    const struct {
        const char* command;
        const char* file;
        std::optional<Image> (*read)(ByteSpan, std::string_view);
        // The mean difference allowed per byte. JPEG loses detail, while the other two must give
        // back each pixel exactly.
        double tolerance;
    } formats[] = {{"screenshot_tga", "shots/kestrune_001.tga", LoadTGA, 0},
                   {"screenshot_jpg", "shots/kestrune_001.jpg", Image_LoadJPG, 3},
                   {"screenshot_png", "shots/kestrune_001.png", Image_LoadPNG, 0}};
    for (const auto& [command, file, read, tolerance] : formats) {
        // The screen is taken first and the command then executed directly, without Run(), so that
        // no frame can change the console between the two pictures.
        const Image screen = Screen("console");
        Cmd_ExecuteLine(command, CommandSource::Local);
        const std::optional<Image> shot = read(Shot(file), file);
        ASSERT_TRUE(shot) << file;
        // The sizes must agree before the bytes are compared, as the comparison walks both
        // pictures by one index.
        ASSERT_EQ(std::pair(shot->width, shot->height), std::pair(1366, 300)) << file;
        EXPECT_LE(MeanDifference(*shot, screen), tolerance) << file;
        EXPECT_GT(MeanDifference(*shot, *Image_Create(1366, 300)), 5) << file << " is black";
    }
}

TEST_F(Screenshots, StayInsideTheGameDirectoryAndReportFailure) {
    Run("capture_dir /my/pictures; screenshot");
    // A path that begins with a slash still ends up below the game directory.
    EXPECT_FALSE(Shot("my/pictures/kestrune_000.tga").empty());
    EXPECT_EQ(Run("capture_dir ../out; screenshot"), "SCR_ScreenShot_f: Couldn't create a TGA file\n");

    Put("shots", "a file in the folder's place");
    EXPECT_EQ(Run("screenshot_jpg"), "SCR_JPGScreenShot_f: Couldn't create a file\n");
    EXPECT_EQ(Run("screenshot_png"), "SCR_ScreenShotPNG_f: Couldn't create a PNG file\n");

    // With 000 to 999 all taken there is no free number left, and the command must report failure
    // and not overwrite a picture.
    for (int number = 0; number < 1000; ++number) Put(COM_TempPrintf("full/kestrune_%03d.tga", number), "");
    EXPECT_EQ(Run("capture_dir full; screenshot; rotate90"), "SCR_ScreenShot_f: Couldn't create a TGA file\n");
}

class ScreenUpdate : public HostTest {
protected:
    ScreenUpdate() : HostTest({"-width", "320"}) { Start(); }
};

TEST_F(ScreenUpdate, TheQuestionTakesOnlyItsAnswerButLetsButtonsGo) {
    Run("bind F5 +speed; bind F7 \"echo leaked\"");
    // F5 is down before the question is asked, so its release has to get through the question or
    // the speed button would stay held for good.
    Hold(kKeyF1 + 4);
    ASSERT_TRUE(in_speed.held);

    const std::pair<int, bool> answers[] = {{'y', true}, {'n', false}, {kKeyEscape, false}};
    for (const auto& [key, yes] : answers) {
        // The events are queued beforehand because the call returns only with an answer. The
        // release of y comes first and must not count as a yes, and F7 is no answer at all.
        Key_PostEvent(kKeyF1 + 4, false);
        Key_PostEvent('y', false);
        Key_PostEvent(kKeyF1 + 6, true);
        Key_PostEvent(key, true);
        EXPECT_EQ(SCR_AskYesNo("Sure?"), yes);
    }
    // The command bound to F7 must not have run, neither during the question nor after it.
    EXPECT_EQ(Run(""), "");
    EXPECT_FALSE(in_speed.held);
    EXPECT_EQ(key_dest, KeyDest::Game);
}

TEST_F(ScreenUpdate, TheQuestionHonoursARequestToQuit) {
    SDL_Event quit = {.type = SDL_QUIT};
    SDL_PushEvent(&quit);
    EXPECT_THROW(SCR_AskYesNo("Sure?"), QuitRequest);
    // The handler has to be in place before the signal is raised, or SIGTERM would end the test
    // program itself.
    platform::CatchSignals();
    std::raise(SIGTERM);
    EXPECT_THROW(SCR_AskYesNo("Sure?"), QuitRequest);
}

TEST_F(ScreenUpdate, ALoadThatNeverEndsGivesTheScreenBackAfterAMinute) {
    scr.disabled_for_loading = true;
    // The load began 59.9 seconds ago. The frame in Run() is still within the minute and leaves
    // the crosshair at 11, but five more pass it, and the first screen drawn again resets the
    // number to 0.
    scr.disabled_time = realtime - 59.9;
    EXPECT_EQ(Run("crosshair 11"), "");
    EXPECT_EQ(Cvar_VariableValue("crosshair"), 11);
    Frames(5);
    EXPECT_EQ(Printed(), "load failed.\n");
    EXPECT_EQ(Cvar_VariableValue("crosshair"), 0);
}

TEST_F(ScreenUpdate, WithoutAGameTypingGoesToTheConsole) {
    // Takes away what starting up has printed.
    Printed();
    Type("echo typed\n");
    // The console repeats the line after its prompt, and echo puts a space after each word.
    EXPECT_THAT(Printed(), HasSubstr("]echo typed\ntyped \n"));
}

Bytes PlainPicture(Color color) { return Image_EncodeTGA({8, 8, std::vector(64, color)}); }

// Replaces the engine's pictures with plain colours, so that a single pixel tells which of them
// was drawn. The files are written before the engine starts. Only hall has a map picture of its
// own, so other has to fall back on the blank one.
class ScreenInGame : public HostTest {
protected:
    static constexpr Color kRed = {255, 0, 0};
    static constexpr Color kGreen = {0, 255, 0};
    static constexpr Color kBlue = {0, 0, 255};

    ScreenInGame() : HostTest({"-width", "320"}) {
        kit::Map hall;
        hall.Add(kit::Room({-256, -256, 0}, {256, 256, 128}));
        hall.AddEntity("info_player_start", {0, 0, 24});
        for (const char* name : {"maps/hall.bsp", "maps/other.bsp"}) Put(name, kit::Compile(hall).bsp);
        Put("gfx/wad/backtile.tga", PlainPicture(kBlue));
        Put("gfx/wad/turtle.tga", PlainPicture(kGreen));
        Put("gfx/wad/net.tga", PlainPicture(kRed));
        Put("gfx/mapshots/hall.tga", PlainPicture(kGreen));
        Put("gfx/mapshots/blankpic.tga", PlainPicture(kRed));
        Start();
        Run("con_notifytime 0; map hall");
        EXPECT_TRUE(FramesUntil([] { return cls.signed_on(); }));
        Frames(1);
    }
};

TEST_F(ScreenInGame, TheConsoleSlidesByTheFrameAndIsForcedUpWithoutAMap) {
    EXPECT_EQ(scr.console_height, 0);
    Run("scr_conspeed 50");
    Press('`');
    EXPECT_EQ(scr.console_height, 50);
    Screen();
    EXPECT_EQ(scr.console_height, 50) << "a screenshot is no frame";
    Frames(3);
    // Three steps of 50 would give 200, but over a running map the console stops at 120, half of
    // the 240 it covers without one.
    EXPECT_EQ(scr.console_height, 120);
    Press('`');
    EXPECT_EQ(scr.console_height, 70);
    Run("disconnect");
    EXPECT_EQ(scr.console_height, 240);
}

TEST_F(ScreenInGame, ASmallViewIsFramedAndCarriesTheIcons) {
    Run("viewsize 50; showturtle 1; host_framerate 0.1");
    Frames(2);
    Image screen = Screen();
    // At this size the view covers x from 80 to 239 and starts at y = 60, so 79, 240 and 59 are
    // the first pixels outside it.
    for (const auto& [x, y] : {std::pair{79, 100}, {240, 100}, {160, 59}, {2, 182}}) {
        EXPECT_THAT(screen.at(x, y), IsColor(kBlue)) << x << ' ' << y;
    }
    // The icons sit at the view's corner, not the screen's: 80 + 4 and 60 + 4 for the turtle, and
    // 64 further right for the net.
    EXPECT_THAT(screen.at(84, 64), testing::Not(testing::AnyOf(IsColor(kBlue), IsColor(kGreen))));
    EXPECT_THAT(screen.at(148, 64), testing::Not(IsColor(kRed)));

    Frames(1);
    // Moving the last message into the past imitates a silent server without waiting.
    cl.last_received_message -= 0.31;
    screen = Screen();
    EXPECT_THAT(screen.at(84, 64), IsColor(kGreen)) << "the third slow frame";
    EXPECT_THAT(screen.at(148, 64), IsColor(kRed)) << "a silent server";
}

TEST_F(ScreenInGame, OnlyTheGameScreenForgetsACrosshairBeyondTheLast) {
    for (const Intermission shown : {Intermission::Scores, Intermission::Finale}) {
        // Neither of these screens draws a crosshair, so the number must still be there after a
        // frame.
        cl.intermission = shown;
        Run("crosshair 11");
        Frames(1);
        EXPECT_EQ(Cvar_VariableValue("crosshair"), 11) << static_cast<int>(shown);
    }
    cl.intermission = Intermission::None;
    // The frame that forgets it ends there: it is neither counted nor taken as slow.
    Run("fpscroak 1000000; showturtle 1; host_framerate 0.2");
    EXPECT_THAT(Run(""), HasSubstr(" Croak\n"));
    // This frame meets the number, resets it and stops, so it prints no count.
    EXPECT_THAT(Run("crosshair 11"), testing::Not(HasSubstr(" Croak\n")));
    EXPECT_EQ(Cvar_VariableValue("crosshair"), 0);
    EXPECT_THAT(Run(""), HasSubstr(" Croak\n"));
    // The slow frames counted are the one before the crosshair command and the one after it. Had
    // the broken-off frame counted too, the turtle would already be here.
    EXPECT_THAT(Screen().at(4, 4), testing::Not(IsColor(kGreen))) << "the second slow frame";
    Frames(1);
    EXPECT_THAT(Screen().at(4, 4), IsColor(kGreen)) << "the third";
}

TEST_F(ScreenInGame, TheTurtleCountsOnlyTheSlowFramesThatItWatches) {
    Run("host_framerate 0.2");
    // Slow frames that pass while the turtle is off must not be counted.
    Frames(3);
    Run("showturtle 1");
    Frames(1);
    EXPECT_THAT(Screen().at(4, 4), testing::Not(IsColor(kGreen))) << "the second slow frame that it watched";
    // Switching it off pauses the count at two and does not clear it, so the next watched frame is
    // the third.
    Run("showturtle 0");
    Run("showturtle 1");
    EXPECT_THAT(Screen().at(4, 4), IsColor(kGreen)) << "the third, with one unwatched between";
}

// Taken between the command and the next frame, the picture is whole and the number is still there for that frame.
TEST_F(ScreenInGame, AScreenshotLeavesACrosshairBeyondTheLastToTheNextFrame) {
    cl.last_received_message -= 0.31;
    // Run() would also step a frame and lose the number, so the command is executed directly.
    Cmd_ExecuteLine("crosshair 11", CommandSource::Local);
    // The net icon shows that the drawing went on to its end in spite of the number.
    EXPECT_THAT(Screen().at(68, 4), IsColor(kRed)) << "the net icon";
    EXPECT_EQ(Cvar_VariableValue("crosshair"), 11);
    Frames(1);
    EXPECT_EQ(Cvar_VariableValue("crosshair"), 0);
}

TEST_F(ScreenInGame, ALoadingMapShowsItsOwnPictureOrTheBlankOne) {
    for (const auto& [map, color] : {std::pair{"hall", kGreen}, {"other", kRed}}) {
        Run(std::string("mapshots 1; map ") + map);
        // The picture shows only until the client has signed on, so the test would prove nothing
        // after that.
        ASSERT_FALSE(cls.signed_on());
        EXPECT_THAT(Screen().at(160, 200), IsColor(color)) << map;
    }
}

TEST_F(ScreenInGame, RotatingTurnsThePlayerWhoeverThoughtLast) {
    // Leaves the world as the entity that thought last, so the command has to find the player by
    // itself.
    pr_globals.set_self(PR_EntityFromWord(0));
    Run("rotate90");
    EXPECT_NEAR(cl.viewangles[kYaw], 90, 1.5);
}

}  // namespace
