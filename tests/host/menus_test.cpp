// The menus of the single player: finding one's way, saving and loading, settings, the editor and quitting.

#include <sstream>

#include "client/bindings.h"
#include "sound/channels.h"
#include "sound/sfx.h"
#include "tests/support/engine_process.h"
#include "tests/support/menu_test.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Function keys are numbered in sequence, so F3 is two after F1.
constexpr int kKeyF3 = kKeyF1 + 2;
constexpr int kKeyF4 = kKeyF1 + 3;
constexpr int kKeyF10 = kKeyF1 + 9;

class Menus : public MenuTest {
protected:
    // The engine runs before a test's body begins, with no game started. Files that a test puts
    // there afterwards are found when a menu or command looks for them.
    Menus() { Start(); }

    void StartGame() {
        Run("map start");
        ASSERT_TRUE(FramesUntil(Playing)) << Printed();
    }

    // A file that does not exist reads as empty.
    std::string Read(const std::string& name) const { return base.Read("kestrune/" + name).value_or(""); }
};

TEST_F(Menus, EachItemLeadsToItsMenuAndEscapeLeadsBack) {
    using enum MenuState;
    // One row is a step: move the cursor by items, press key, and expect state. The moves are
    // relative, as a menu remembers its cursor: back in the main menu from Multiplayer, one item
    // down is Options. A move of -1 from the first item wraps to the last.
    const struct {
        int items;
        int key;
        MenuState state;
        std::string_view screenshot;
    } walk[] = {
        {0, kKeyEscape, Main, "main"},
        {0, kKeyEnter, SinglePlayer, "single_player"},
        {-1, kKeyEnter, SinglePlayer},  // There is no game to save,
        {-1, kKeyEnter, Load},
        {0, kKeyEnter, Load},  // and none to load.
        {0, kKeyEscape, SinglePlayer},
        {0, kKeyEscape, Main},
        {1, kKeyEnter, Multiplayer, "no_network"},
        {0, kKeyEnter, Multiplayer},
        {2, kKeyEnter, Setup},
        {0, kKeyEscape, Multiplayer},
        {0, kKeyEscape, Main},
        {1, kKeyEnter, Options, "options"},
        {0, kKeyRightArrow, Options},
        {0, kKeyEnter, Controls, "controls"},
        {0, kKeyLeftArrow, KeyBindings, "keys"},
        {0, kKeyEscape, Options},
        {1, kKeyEnter, Sound, "sound"},
        {0, kKeyEscape, Options},
        {1, kKeyEnter, Video, "video"},
        {0, kKeyEscape, Options},
        {1, kKeyEnter, Misc, "misc"},
        {0, kKeyEscape, Options},
        {0, kKeyEscape, Main},
        {1, kKeyEnter, Help},
        {0, kKeyEscape, Main},
        {1, kKeyEnter, Quit, "quit"},
        {0, 'x', Quit},
        {0, 'n', Main},
        {0, kKeyEscape, None},
    };
    for (const auto& step : walk) {
        // The distance from the start of the array is the number of the step, which tells failures
        // apart. It needs step to be a reference and not a copy.
        SCOPED_TRACE(&step - walk);
        Move(step.items);
        Press(step.key);
        ExpectMenu(step.state, step.screenshot);
    }
    EXPECT_EQ(key_dest, KeyDest::Game);
}

TEST_F(Menus, TogglingClimbsToTheMainMenuAndThenLeaves) {
    Run("menu_video; togglemenu");
    ExpectMenu(MenuState::Main);
    Run("togglemenu");
    EXPECT_EQ(key_dest, KeyDest::Game);

    // With no game behind it, the console cannot close.
    Press('`');
    Press('`');
    ExpectMenu(MenuState::Main);
}

TEST_F(Menus, TheDemoLoopWaitsWhileAMenuIsOpen) {
    // Fills the list of demos by hand, so that the loop has something to go on with.
    cls.demos[0] = "reel";
    Run("menu_options");
    EXPECT_EQ(cls.demonum, kDemoLoopOff);
    Press(kKeyEscape);
    // The first Escape leads from the options to the main menu, which is still a menu. Leaving
    // that one sets the loop going, and the name of the demo it tries is printed.
    EXPECT_THAT(Printed(), Not(HasSubstr("reel")));
    Press(kKeyEscape);
    EXPECT_THAT(Printed(), HasSubstr("reel.dem"));
}

TEST_F(Menus, MovingChoosingAndChangingEachHaveTheirSound) {
    // Idle channels have no sound, so the pointer is tested before the name is compared.
    const auto playing = [](std::string_view name) {
        return std::ranges::any_of(S_Channels(),
                                   [&](const channel_t& c) { return c.sound && c.sound->name.data() == name; });
    };
    // A frame could outlast a short sound.
    Cmd_ExecuteLine("menu_sound", CommandSource::Local);
    // Keys go straight to the menu, so no frame passes between starting a sound and looking for
    // it.
    Menu_HandleKey(kKeyDownArrow);
    EXPECT_TRUE(playing("misc/menu1.wav"));
    Menu_HandleKey(kKeyLeftArrow);
    EXPECT_TRUE(playing("misc/menu3.wav"));
    EXPECT_FALSE(playing("misc/menu2.wav"));
    // The sound of changing menus starts when the menu is next drawn, not at the key. That is why
    // Menu_Draw() stands between the two, and why the sound was not there one line earlier.
    EXPECT_TRUE((Menu_HandleKey(kKeyEscape), Menu_Draw(), playing("misc/menu2.wav")));
}

TEST_F(Menus, TheHelpHasSixPagesInARing) {
    Press(kKeyF1);
    std::vector<Bytes> pages;
    // Keeps the upper 200 lines, at four bytes a pixel, which is enough to tell the pages apart.
    const auto look = [] {
        const Image screen = Screen();
        return Bytes(screen.bytes().begin(), screen.bytes().begin() + screen.width * 4 * 200);
    };
    for (int page = 0; page < 6; ++page) {
        Frames(1);  // The icon of a file being read goes.
        ExpectMenu(MenuState::Help, "help" + std::to_string(page));
        EXPECT_EQ(std::ranges::count(pages, look()), 0) << page;
        pages.push_back(look());
        Press(kKeyRightArrow);
    }
    // Six steps to the right end where they began, and one step back from the first page is the
    // last.
    EXPECT_TRUE(look() == pages[0]);
    Press(kKeyDownArrow);
    EXPECT_TRUE(look() == pages[5]);
}

TEST_F(Menus, AGameIsStartedSavedAndLoaded) {
    Press({kKeyEscape, kKeyEnter, kKeyEnter});
    ASSERT_TRUE(FramesUntil(Playing)) << Printed();
    EXPECT_EQ(sv.name, "start");
    // Looked up at each use, because new and loaded games set up their entities again.
    const auto player = [] { return &svs.slots[0].edict(); };
    player()->health() = 37;

    Press(kKeyEscape);
    ExpectMenu(MenuState::Main, "main_in_game");
    Press(kKeyEnter);
    Choose(2);
    ExpectMenu(MenuState::Save, "save");
    // The kills are written over the name from character 22 and take 13, up to 34. The comment
    // ends after 39 characters, so 35 to 38 of the name remain: arde. Spaces become underscores.
    cl.levelname = "Highwatch Observatory and its Far Gardens";  // Its tail shows after the kills.
    // One up from the first slot wraps to the last of 20, which is s19.
    Choose(-1);
    std::istringstream saved(Read("s19.sav"));
    std::string version, comment;
    std::getline(saved, version), std::getline(saved, comment);
    EXPECT_THAT(comment, testing::MatchesRegex("Highwatch_Observatory_kills:[_0-9]{3}/[_0-9]{3}arde"));
    EXPECT_TRUE(Playing());

    // The cursor of the single player menu still stands on saving, its third and last item, so one
    // step down wraps to the new game. With a game running this asks first, and n keeps that game.
    Press({kKeyEscape, kKeyEnter, kKeyDownArrow, kKeyEnter, 'n'});
    ExpectMenu(MenuState::SinglePlayer);
    EXPECT_EQ(player()->health(), 37);
    Press({kKeyEnter, 'y'});
    ASSERT_TRUE(FramesUntil(Playing)) << Printed();
    EXPECT_EQ(player()->health(), 100);

    Press(kKeyF3);
    ExpectMenu(MenuState::Load, "load");
    // No move is needed: loading shares its cursor with saving, which left it on the last slot.
    Press(kKeyEnter);
    ASSERT_TRUE(FramesUntil(Playing)) << Printed();
    EXPECT_EQ(player()->health(), 37);
}

TEST_F(Menus, ADamagedSavegameLeavesTheGameRunningAndTheScreenAlive) {
    // The menu reads the comments of all slots when it opens, so it meets both a line far too long
    // for its row and a file with no lines. Enter then tries to load the first.
    Put("s0.sav", "5\n" + std::string(5000, 'x'));
    Put("s1.sav", "");
    StartGame();
    Press(kKeyF3);
    Press(kKeyEnter);
    EXPECT_THAT(Printed(), HasSubstr("s0.sav"));
    EXPECT_TRUE(Playing());
}

TEST_F(Menus, AnIntermissionOrAMultiplayerGameCannotBeSaved) {
    StartGame();
    cl.intermission = Intermission::Scores;
    Run("menu_save");
    ExpectMenu(MenuState::None);

    // The number of players can change only while no server runs, hence the disconnect.
    Run("disconnect; maxplayers 2");
    StartGame();
    Run("menu_save");
    ExpectMenu(MenuState::None);
}

TEST_F(Menus, RowsChangeTheirVariablesWithinTheirLimits) {
    // The text in before is run as console commands after the menu has opened. Then key is pressed
    // on the given row, and variable must have the value after. Several cases start at or near a
    // limit: volume 0.02 goes down to 0 and not below, and sensitivity 11 stays where it is.
    const struct {
        std::string menu;
        int row;
        std::string before;
        int key;
        std::string variable;
        float after;
    } cases[] = {
        {"controls", 1, "sensitivity 3", kKeyLeftArrow, "sensitivity", 2.5},
        {"controls", 1, "sensitivity 11", kKeyRightArrow, "sensitivity", 11},
        {"controls", 2, "cl_forwardspeed 200", kKeyEnter, "cl_backspeed", 400},
        {"controls", 2, "cl_forwardspeed 201", kKeyEnter, "cl_forwardspeed", 200},
        {"controls", 3, "m_pitch 0.022", kKeyLeftArrow, "m_pitch", -0.022f},
        {"sound", 1, "volume 0.02", kKeyLeftArrow, "volume", 0},
        {"video", 0, "viewsize 100", kKeyEnter, "viewsize", 110},
        {"video", 1, "brightness 1", kKeyRightArrow, "brightness", 0.95f},
        {"video", 1, "brightness 0.5", kKeyRightArrow, "brightness", 0.5},
        {"video", 2, "r_shadows 2", kKeyLeftArrow, "r_shadows", 0},
        {"video", 12, "gl_fogend 800; gl_fogstart 280", kKeyRightArrow, "gl_fogstart", 300},
        {"video", 13, "gl_fogend 820; gl_fogstart 300", kKeyLeftArrow, "gl_fogend", 800},
        {"video", 28, "sv_skyvalue 63.8", kKeyRightArrow, "sv_skyvalue", 64},
        {"misc", 7, "r_wave 8", kKeyRightArrow, "r_wave", 9},
    };
    for (const auto& c : cases) {
        Run("menu_" + c.menu + ";" + c.before);
        Move(c.row);
        Press(c.key);
        EXPECT_FLOAT_EQ(Cvar_VariableValue(c.variable), c.after) << c.before;
        // The menu remembers its cursor, and the next case counts its row from the top.
        Move(-c.row);
    }
}

TEST_F(Menus, EveryRowChangesOneVariableThatExists) {
    // A snapshot of every variable, so a row need not be matched with the name of what it changes.
    const auto values = [] {
        std::vector<float> all;
        for (const cvar_t* variable : Cvar_All()) all.push_back(variable->value);
        return all;
    };
    for (const auto& [menu, rows] : {std::pair{"menu_sound", 2}, {"menu_video", 29}, {"menu_misc", 9}}) {
        Run(menu);
        for (int row = 0; row < rows; ++row) {
            // The step to the left comes first to make room: a variable already at its upper limit
            // could not change on the step to the right.
            Menu_HandleKey(kKeyLeftArrow);
            const std::vector<float> before = values();
            Menu_HandleKey(kKeyRightArrow);
            EXPECT_TRUE(values() != before) << menu << " " << row;
            Menu_HandleKey(kKeyDownArrow);
        }
    }
}

TEST_F(Menus, KeysAreRebound) {
    // The second binding only begins with +jump, yet it counts as one of the two keys that fill
    // the row.
    Run("menu_keys; bind k \"+jump; echo hop\"");
    Move(2);

    // The row is full, so it is emptied first, of longer bindings too.
    Press({kKeyEnter, 'j'});
    EXPECT_EQ(Key_Binding('j'), "+jump");
    EXPECT_EQ(Key_Binding('k'), "");
    EXPECT_EQ(Key_Binding(kKeySpace), "");

    // Three attempts: Escape gives up, the console's key is refused, and the semicolon joins j as
    // the second key.
    Press({kKeyEnter, kKeyEscape, kKeyEnter, '`', kKeyEnter, ';'});
    ExpectMenu(MenuState::KeyBindings);
    EXPECT_EQ(Key_Binding('`'), "toggleconsole");
    EXPECT_EQ(Key_Binding('j'), "+jump");
    EXPECT_EQ(Key_Binding(';'), "+jump");

    // Clears the keys of this row and leaves those of other actions alone.
    Press(kKeyDel);
    EXPECT_EQ(Key_Binding('j'), "");
    EXPECT_EQ(Key_Binding('w'), "+forward");
}

TEST_F(Menus, QuittingAsksFirstAndKeepsWhatWasChanged) {
    Press(kKeyF10);
    ExpectMenu(MenuState::Quit);
    // Asking again while the question is open must not make the question the place to return to,
    // or n would not lead back to the game.
    Press(kKeyF10);
    Press('n');
    EXPECT_EQ(key_dest, KeyDest::Game);

    Press(kKeyF4);
    // Enters the controls, raises the sensitivity by one step from 3 to 3.5, goes back up into the
    // key bindings and gives f to the first action, attack.
    Press({kKeyEnter, kKeyDownArrow, kKeyRightArrow, kKeyUpArrow, kKeyEnter, kKeyEnter, 'f'});
    Press(kKeyF10);
    EXPECT_THROW(Press('y'), QuitRequest);
    // The settings have to be on disk before the second engine starts on the same folder.
    Stop();

    // The row was full, so its keys gave way to the new one, and the defaults do not bring them back.
    EngineProcess next_time(
        base, {"-condebug", "-nolan", "+sensitivity", "+bind", "f", "+bind", "CTRL", "+toggleconsole", "+quit"});
    EXPECT_EQ(next_time.Wait(), 0);
    // The closing quote is left out of the pattern, as zeros may follow the 3.5.
    EXPECT_THAT(next_time.output(), HasSubstr("\"sensitivity\" is \"3.5"));
    EXPECT_THAT(next_time.output(), HasSubstr("\"f\" = \"+attack\""));
    EXPECT_THAT(next_time.output(), HasSubstr("\"CTRL\" is not bound"));
}

TEST_F(Menus, AClassIsSentAsAnImpulseOnALineOfItsOwn) {
    StartGame();
    Run("menu_misc2");
    Move(3);
    ExpectMenu(MenuState::ClassSelection, "class");
    // Passed directly to the menu, so that the impulse still waits in the command buffer when the
    // next line adds its echo. Without a line end of its own it would run together with that echo.
    Menu_HandleKey(kKeyEnter);
    EXPECT_EQ(Run("echo next"), "next \n");
    EXPECT_TRUE(FramesUntil([] { return svs.slots[0].edict().impulse() == 36; }, 1));
    EXPECT_EQ(key_dest, KeyDest::Game);
}

TEST_F(Menus, TheEditorSavesAMenuThatCanBeRunAgain) {
    Run("menu_items 1; menu_0 " + std::string(100, 't') + "; emenus");
    // Enter begins the edit and ends it. A line holds 40 characters, so the long title is cut and
    // the x finds no room.
    Type("\nx\n");
    EXPECT_EQ(Cvar_VariableString("menu_0"), std::string(40, 't'));

    // An item has two rows, its title and its command, so item 3 is at rows 6 and 7.
    Move(6);
    Type("\nFly!");
    Press(kKeyBackspace);
    EXPECT_EQ(Cvar_VariableString("menu_3"), "Fly");
    ExpectMenu(MenuState::Editor, "editor");

    // Ending the edit keeps the line that was edited and its buffer: what is typed next goes into the buffer, and
    // a later BACKSPACE still sets the line to it.
    Type("s\n");
    EXPECT_EQ(Cvar_VariableString("menu_3"), "Flys");
    Type("ab");
    EXPECT_EQ(Cvar_VariableString("menu_3"), "Flys");
    // The buffer held Flysab by now. BACKSPACE shortens it to Flysa and copies that into the line,
    // which is how the b goes and the a appears.
    Press(kKeyBackspace);
    EXPECT_EQ(Cvar_VariableString("menu_3"), "Flysa");
    Press({kKeyBackspace, kKeyBackspace});
    EXPECT_EQ(Cvar_VariableString("menu_3"), "Fly");

    // Moving on ends the editing, so these keys go nowhere.
    Press({kKeyDownArrow, 'z', kKeyBackspace, kKeyBackspace});
    // Double quotes become single ones, since the command is saved inside double quotes.
    Type("\necho \"up\";fly\n");
    Choose(14);
    EXPECT_THAT(Printed(), HasSubstr("Saved edit settings."));
    EXPECT_EQ(key_dest, KeyDest::Game);

    // Everything is cleared first, so the values below can come only from the saved file. The
    // count of 3 follows from the last item filled in, although menu_items was 1 before the editor
    // opened.
    Run("menu_clear; menu_items 0; menu_mode 0; exec new.menu.txt");
    EXPECT_EQ(Cvar_VariableString("menu_3"), "Fly");
    EXPECT_EQ(Cvar_VariableString("xmenu_3"), "echo 'up';fly");
    EXPECT_EQ(Cvar_VariableValue("menu_items"), 3);
    EXPECT_EQ(Cvar_VariableValue("menu_mode"), 1);
}

TEST_F(Menus, TheEditorKeepsItsEditWhileItIsClosed) {
    Run("menu_0 Old; emenus");
    // Escape closes the editor in the middle of this edit. The Enter typed after reopening ends it
    // instead of beginning a new one, and so stores Oldx.
    Type("\nx");
    Press(kKeyEscape);
    Run("emenus");
    Type("\n");
    EXPECT_EQ(Cvar_VariableString("menu_0"), "Oldx");

    Press(kKeyEscape);
    Run("emenus");
    // The edit has ended, but the buffer still holds Oldx. It grows to Oldxyz, and BACKSPACE sets
    // the line to Oldxy.
    Type("yz");
    Press(kKeyBackspace);
    EXPECT_EQ(Cvar_VariableString("menu_0"), "Oldxy");
}

TEST_F(Menus, TheEditorAdmitsAFailedSave) {
    // A file inside new.menu.txt makes that name a folder, so the menu cannot be written there.
    // The last row, reached by wrapping upwards, is the one that saves.
    Put("new.menu.txt/in_the_way", "");
    Run("emenus");
    Choose(-1);
    EXPECT_THAT(Printed(), testing::AllOf(HasSubstr("Couldn't save"), Not(HasSubstr("Saved"))));
}

TEST_F(Menus, DamagedPicturesCrashNoMenu) {
    for (const char* name : {"zplaque", "ttl_main", "ttl_sgl", "ttl_cstm", "p_load", "p_multi", "p_option", "mainmenu",
                             "menudot1", "box_tl", "box_mm", "bigbox", "menuplyr", "help0", "mech/mech3"}) {
        // A single byte is shorter than the width and height with which such a picture begins.
        Put("gfx/" + std::string(name) + ".lmp", "?");
    }
    for (const char* command : {"menu_main", "menu_singleplayer", "menu_load", "menu_multiplayer", "menu_setup",
                                "menu_options", "menu_keys", "help", "menu_misc2", "emenus", "menu_quit"}) {
        Run(command);
        // The frame draws the menu, and so reads its pictures if the command has not. The menu has
        // to stay open without them.
        Frames(1);
        EXPECT_NE(Menu_Current(), MenuState::None) << command;
    }
}

}  // namespace
