// The main menu, the help pages and the question before quitting.
#include "client/mouse.h"
#include "core/cmd.h"
#include "core/random.h"
#include "core/text.h"
#include "scene/keys.h"
#include "ui/menus/drawing.h"
#include "ui/menus/page.h"

namespace {

// Draws and handles the main menu, the help pages and the quit question, each of them a MenuPage
// whose functions the state machine calls. All three share one static state, so the main cursor is
// where it was when the menu is opened again. The quit question lies over another menu:
// Menu_OpenQuit notes which one, DrawQuit draws it underneath and QuitKey goes back to it. The
// cursor indexes kMainItems while the labels come from a single picture, so the order here has to
// follow that picture.
constexpr MenuState kMainItems[] = {MenuState::SinglePlayer, MenuState::Multiplayer, MenuState::Options,
                                    MenuState::Help, MenuState::Quit};
constexpr int kHelpPages = 6;

// clang-format off
constexpr MenuNotice kQuitMessages[] = {
    {"  I pity the fool who   ",
     "   tries to quit this   ",
     "         game.          "},
    {"",
     "    There is no lame    ",
     "     excuses allowed    "},
    {"",
     "    Don't quit......    ",
     "    I don't suck.       "},
    {"",
     "      If you leave,     ",
     "   you'll be branded a  ",
     "       QUITTER!         "},
    {"",
     "      if (y)            ",
     "     self.netname =     ",
     "       'loser'          "},
    {"",
     "       Not enough!      ",
     "   Go kill some more!   "},
    {"",
     " I am not through with  ",
     "        you yet.        "},
    {"      Poll results:     ",
     "      0% say yes        ",
     "      100% say no       "},
};
// clang-format on

struct {
    int cursor = 0;
    int help_page = 0;
    size_t quit_message = 0;
    // None if the question was asked from outside the menus.
    MenuState under_quit = MenuState::None;
} state;

void DrawMain() {
    Menu_DrawPlaqueAndTitle("gfx/ttl_main.lmp");
    Menu_DrawPic(72, kMenuTop, "gfx/mainmenu.lmp");
    Menu_DrawDot(state.cursor);
    const platform::Point pointer = IN_PointerPosition();
    Draw_Pic(pointer.x, pointer.y, Draw_CachePic("gfx/menudot1.lmp"));
}

void MainKey(int key) {
    Menu_MoveCursor(state.cursor, VerticalStep(key), std::size(kMainItems));
    // Escape arrives here because the main page has no parent for Menu_HandleKey to open.
    if (key == kKeyEscape) return Menu_Leave();
    if (key != kKeyEnter) return;
    // Quit needs its own way in: a plain Menu_Open would leave under_quit and the message as they
    // were last time.
    if (kMainItems[state.cursor] == MenuState::Quit) return Menu_OpenQuit();
    Menu_Open(kMainItems[state.cursor]);
}

void DrawHelp() { Menu_DrawPic(0, 0, COM_TempPrintf("gfx/help%i.lmp", state.help_page)); }

void HelpKey(int key) {
    // Right and up turn forward, left and down turn back. Up on page 5 gives 0 - (-1) = 1, and (5
    // + 1 + 6) % 6 wraps to page 0.
    const int step = HorizontalStep(key) - VerticalStep(key);
    if (step == 0) return;
    state.help_page = Cycled(state.help_page, step, kHelpPages);
    Menu_SetEnterSound();
}

void DrawQuit() {
    // Just the drawing of the menu beneath runs, not its update. For None this is the empty page,
    // which draws nothing.
    Menu_Page(state.under_quit).draw();
    Menu_DrawNotice(76, kQuitMessages[state.quit_message]);
}

void QuitKey(int key) {
    if (key == 'y' || key == 'Y') {
        key_dest = KeyDest::Console;  // From there, "quit" asks no question.
        Cmd_ExecuteLine("quit", CommandSource::Local);
    } else if (key == 'n' || key == 'N' || key == kKeyEscape) {
        // Resumed rather than opened, so the menu beneath is not reset: help page 3 is still page
        // 3 after "n".
        state.under_quit == MenuState::None ? Menu_Close() : Menu_Resume(state.under_quit);
    }
}

}  // namespace

// page.h declares the pages extern, and that gives these constants external linkage. Without the
// declaration in sight, constexpr would make them local to this source and Menu_Page could not
// link to them.
constexpr MenuPage kMainPage = {.draw = DrawMain, .key = MainKey};
constexpr MenuPage kHelpPage = {
    .parent = MenuState::Main, .open = [] { state.help_page = 0; }, .draw = DrawHelp, .key = HelpKey};
constexpr MenuPage kQuitPage = {.draw = DrawQuit, .key = QuitKey};

void Menu_OpenQuit() {
    // Asking twice would record Quit as the menu beneath itself, and DrawQuit would then call
    // itself without end.
    if (Menu_Current() == MenuState::Quit) return;
    state.under_quit = Menu_Current();
    state.quit_message = Random() % std::size(kQuitMessages);
    Menu_Open(MenuState::Quit);
}
