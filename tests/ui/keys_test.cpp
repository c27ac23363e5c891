// Key routing, the chat line, the console's edit line and the window's events.
#include "ui/keys.h"

#include <SDL.h>

#include "client/bindings.h"
#include "core/cmd.h"
#include "core/console.h"
#include "scene/client_state.h"
#include "scene/screen_state.h"
#include "tests/support/gl_test.h"
#include "ui/chat.h"
#include "ui/edit_line.h"
#include "ui/events.h"
#include "video/vid.h"

namespace {

using testing::HasSubstr;

// A key goes down and up before the next one does, so no two are held together; Chord is for that.
void Press(std::initializer_list<int> keys) {
    for (const int key : keys) {
        Key_Event(key, true);
        Key_Event(key, false);
    }
}

// A newline becomes the Enter key, so "act\n" types a line and submits it.
void Type(std::string_view text) {
    for (const char c : text) Press({c == '\n' ? int{kKeyEnter} : c});
}

void Chord(int modifier, int key) {
    Key_Event(modifier, true);
    Press({key});
    Key_Event(modifier, false);
}

class Keys : public GlTest {
protected:
    Keys() {
        Key_Init();
        for (const char* name : {"+fire", "-fire", "+zoom", "-zoom", "act", "say", "say_team"}) {
            Cmd_AddCommand(name, [] { Con_Printf("<%s %s>", Cmd_Argv(0).c_str(), Cmd_Args().c_str()); });
        }
        cls.state = ConnectionState::Connected;
        scr.console_forced_up = false;
        // Drops what the set-up printed, or it would turn up in a test's first check.
        Printed();
    }

    std::string Commands() { return Run(""); }
};

TEST_F(Keys, AHeldKeyPressesOnceAndIsReleasedWhereverKeysGoThen) {
    Run("bind x +fire; bind PAUSE act");
    // The second 'x' counts as a repeat and adds nothing, while Pause acts on both of its presses.
    // -1 and 256 lie outside the key range and must be ignored. The unary plus makes ints of the
    // characters and key names, since a braced list in a loop needs a single type.
    for (const int key : {+'x', +'x', +kKeyPause, +kKeyPause, -1, 256}) Key_Event(key, true);
    EXPECT_EQ(Commands(), "<+fire 120><act ><act >");
    // The release has to reach the game even though the menu now owns the keys; otherwise +fire
    // would stay down.
    key_dest = KeyDest::Menu;
    Key_Event('x', false);
    EXPECT_EQ(Commands(), "<-fire 120>");
}

TEST_F(Keys, AReleaseEndsTheButtonOfTheShiftedKeyToo) {
    Run("bind 1 +fire; bind ! +zoom");
    // '1' and '!' share a physical key, and Shift may have changed since the press, so the release
    // ends both bindings. Both carry 49, the code of '1', whichever character was bound.
    Key_Event('1', false);
    EXPECT_EQ(Commands(), "<-fire 49><-zoom 49>");
}

TEST_F(Keys, BindingsRunOnlyForKeysThatTheDestinationLeaves) {
    const struct {
        KeyDest destination;
        bool forced_up;
        int key;
        bool runs;
    } cases[] = {
        {KeyDest::Game, false, 'x', true},    {KeyDest::Game, true, 'x', false},
        {KeyDest::Game, true, kKeyF1, true},  {KeyDest::Console, false, kKeyWheelUp, false},
        {KeyDest::Console, false, '`', true}, {KeyDest::Menu, false, kKeyF12, true},
        {KeyDest::Menu, false, '`', false},   {KeyDest::Message, false, kKeyF1, false},
    };
    // "act" has no plus sign, so a press gives one command and the release none. With the console
    // forced up, 'x' is withheld from the game but F1 still runs; the backquote runs from the
    // console and not from the menu.
    for (const auto& [destination, forced_up, key, runs] : cases) {
        key_dest = destination;
        scr.console_forced_up = forced_up;
        Key_SetBinding(key, "act");
        Press({key});
        EXPECT_EQ(Commands(), runs ? "<act >" : "") << key;
    }
}

TEST_F(Keys, AnOpenQuoteInABindingDoesNotSwallowTheNext) {
    // If the apostrophe opened a quote that ran on through the queue, the second act would end up
    // inside the first one's argument and a single pair of brackets would print.
    Run("bind x \"act it's\"; bind y act");
    Press({'x', 'y'});
    EXPECT_EQ(Commands(), "<act it's><act >");
}

TEST_F(Keys, ChatIsSentAsOneArgumentWhateverIsTyped) {
    Run("messagemode");
    // The typed double quote is sent as an apostrophe, which keeps both semicolons inside the
    // quoted argument: act does not run by itself. Backspace takes the x off and the up arrow adds
    // nothing.
    Type("hi\";act;x");
    Press({kKeyBackspace, kKeyUpArrow, kKeyEnter});
    EXPECT_EQ(Commands(), "<say \"hi';act;\">");
    EXPECT_EQ(key_dest, KeyDest::Game);

    Run("messagemode2");
    // Escape discards the text, or "dropped" would stand before the o's of the next message. Of
    // those 300 characters 240 are kept.
    Type("dropped");
    Press({kKeyEscape});
    Run("messagemode2");
    Type(std::string(300, 'o') + '\n');
    EXPECT_EQ(Commands(), "<say_team \"" + std::string(240, 'o') + "\">");

    cls.state = ConnectionState::Disconnected;
    Run("messagemode");
    EXPECT_EQ(key_dest, KeyDest::Game);
}

TEST_F(Keys, TheFastCommandGoesToTheTeamAndToTheConsole) {
    Run("messagemode3");
    Type("act 1\n");
    EXPECT_EQ(Commands(), "<say_team \"act 1\"><act 1>");
}

TEST_F(Keys, WindowEventsBecomeKeysAndClosingQuits) {
    // SDL_PushEvent wants a pointer to a modifiable event and copies what it finds there, so a
    // by-value parameter is enough.
    const auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    Run("bind PRINTSCR +fire; bind MWHEELDOWN +zoom; developer 1");
    for (const SDL_EventType type : {SDL_KEYDOWN, SDL_KEYUP}) {
        push({.key = {.type = type, .keysym = {.scancode = SDL_SCANCODE_PRINTSCREEN}}});
    }
    push({.wheel = {.type = SDL_MOUSEWHEEL, .y = -1}});
    push({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_CAPSLOCK}}});
    Sys_PumpMessages();
    // Pumping only queues the commands, so the message about Caps Lock, scancode 57 or 0x39, can
    // be read before they run. A wheel step has no release of its own and yields both press and
    // release.
    EXPECT_EQ(Printed(), "key 0x39 has no translation\n");
    EXPECT_EQ(Commands(), "<+fire 253><-fire 253><+zoom 240><-zoom 240>");

    push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_CLOSE}});
    EXPECT_THROW(Sys_PumpMessages(), QuitRequest);
}

TEST_F(Keys, LosingTheKeyboardReleasesWhatIsHeld) {
    Run("bind x +fire");
    Key_Event('x', true);
    // Besides sending -fire, this forgets that x is down. The next key-down is therefore a new
    // press and not a repeat.
    Key_ClearStates();
    Key_Event('x', true);
    EXPECT_EQ(Commands(), "<+fire 120><-fire 120><+fire 120>");
}

class ConsoleLine : public Keys {
protected:
    ConsoleLine() { Run("toggleconsole"); }

    // With "|" for the cursor.
    static std::string Line() { return std::string(Key_EditLine().text).insert(Key_EditLine().cursor, "|"); }
};

TEST_F(ConsoleLine, IsEditedAtTheCursor) {
    Type("act");
    Chord(kKeyShift, '1');
    // Typing starts out overwriting: from "act!" two steps left put the cursor before the t, which
    // X replaces.
    Press({kKeyLeftArrow, kKeyLeftArrow, 'X'});
    EXPECT_EQ(Line(), "acX|!");
    // Insert switches to inserting, giving "acXt|!". The first Del removes the "!", the second
    // finds nothing at the end of the line, and Backspace then takes the X.
    Press({kKeyIns, 't', kKeyDel, kKeyDel, kKeyLeftArrow, kKeyBackspace});
    EXPECT_EQ(Line(), "ac|t");
    Press({kKeyEnter});
    EXPECT_EQ(Printed(), "]act\n");
    EXPECT_EQ(Commands(), "<act >");

    // Backspace and the left arrow do nothing on an empty line. At the end of the text the right
    // arrow copies the next character of the previous line: after "f" come the c and t of "act",
    // and the third press has nothing left to copy.
    Press({kKeyBackspace, kKeyLeftArrow, 'f', kKeyRightArrow, kKeyRightArrow, kKeyRightArrow});
    EXPECT_EQ(Line(), "fct|");
    Run("toggleconsole");
    EXPECT_EQ(key_dest, KeyDest::Game);
    EXPECT_EQ(Line(), "|");
}

TEST_F(ConsoleLine, NeverOutgrowsItsLimit) {
    // The line holds 254 characters, so the c is refused. Inserting x into the full line then
    // pushes the final b off the end.
    Type(std::string(253, 'a') + "bc");
    EXPECT_EQ(Line(), std::string(253, 'a') + "b|");
    Press({kKeyIns, kKeyLeftArrow, kKeyLeftArrow, 'x'});
    EXPECT_EQ(Line(), std::string(252, 'a') + "x|a");
}

TEST_F(ConsoleLine, RemembersTheLastLinesAndStaysOnTheOldest) {
    // The empty line between the two is not remembered, so one step up from "two" reaches "one".
    Type("one\n\ntwo\n");
    const std::pair<int, const char*> steps[] = {{kKeyDownArrow, "|"},  {kKeyUpArrow, "two|"},   {kKeyUpArrow, "one|"},
                                                 {kKeyUpArrow, "one|"}, {kKeyDownArrow, "two|"}, {kKeyDownArrow, "|"}};
    for (const auto& [key, line] : steps) {
        Press({key});
        EXPECT_EQ(Line(), line);
    }
    for (int i = 0; i < 40; ++i) Type(std::to_string(i) + '\n');
    for (int i = 0; i < 40; ++i) Press({kKeyUpArrow});
    EXPECT_EQ(Line(), "9|");
}

TEST_F(ConsoleLine, CompletesOneMatchAndListsSeveral) {
    Type("togglec\t");
    EXPECT_EQ(Line(), "toggleconsole |");

    Key_ClearEditLine();
    Run("alias toggleconA x; alias toggleconB y");
    Type("togglec\t");
    EXPECT_EQ(Line(), "toggleconB |");

    Key_ClearEditLine();
    Run("set messagecount 1");
    // Three commands and a variable share no more than the typed prefix, so the line stays as it
    // is and the matches are listed by kind.
    Type("message\t");
    EXPECT_EQ(Line(), "message|");
    EXPECT_THAT(Printed(), testing::ContainsRegex("3 possible commands:\n.*messagemode2.*1 possible variable:\n"));
}

TEST_F(ConsoleLine, APasteRunsNothingAndStaysOneLine) {
    // Line breaks inside the paste become spaces and the trailing one is dropped; a break kept as
    // Enter would have run the first half at once.
    SDL_SetClipboardText("1\nact 2\r\n");
    Type("act ");
    Chord(kKeyCtrl, 'v');
    EXPECT_EQ(Line(), "act 1 act 2|");
    Press({kKeyEnter});
    EXPECT_EQ(Commands(), "<act 1 act 2>");

    SDL_SetClipboardText(std::string(1000, 'p').c_str());
    Type("v");
    Chord(kKeyCtrl, 'v');
    EXPECT_EQ(Line(), 'v' + std::string(253, 'p') + '|');
}

TEST_F(ConsoleLine, ScrollsByHalfAPageWithinTheText) {
    scr.console_height = 120;
    // At 120 pixels the console has 15 rows of 8, and half of that rounds down to 7. The furthest
    // scroll leaves a full screen's worth of rows, plus one, out of the total.
    const int oldest = Con_TotalLines() - vid.height / 8 - 1;
    const std::pair<int, int> steps[] = {{kKeyPgUp, 7},      {kKeyWheelUp, 14}, {kKeyPgDn, 7},     {kKeyHome, oldest},
                                         {kKeyPgUp, oldest}, {kKeyEnd, 0},      {kKeyWheelDown, 0}};
    for (const auto& [key, rows] : steps) {
        Press({key});
        EXPECT_EQ(Con_BackScroll(), rows) << key;
    }
}

}  // namespace
