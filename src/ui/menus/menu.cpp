// The menus' state machine: which menu is open, how it is entered and left, and the commands that open one.
#include "ui/menus/menu.h"

#include <utility>

#include "client/client.h"
#include "core/cmd.h"
#include "scene/client_state.h"
#include "scene/keys.h"
#include "scene/screen_state.h"
#include "sound/sound.h"
#include "ui/console_view.h"
#include "ui/keys.h"
#include "ui/menus/page.h"
#include "video/draw.h"

namespace {

// Holds the one open menu and passes drawing and keys on to its page. Every change of menu goes
// through Menu_Resume, which takes the keys and stops the demo loop; Menu_Open also runs the
// page's open function. Whether a menu is showing is decided by key_dest and not by the stored
// state, so closing merely hands the keys back. Where no menu applies, Menu_Page yields kNoPage,
// whose functions do nothing, and callers need no null checks.
constexpr MenuPage kNoPage;

struct {
    MenuState state = MenuState::None;  // Stale once something else has taken the keys.
    bool enter_sound = false;
    // What cls.demonum held when the menus took the keys. Menu_Leave puts it back, Menu_Close does
    // not.
    int saved_demonum = kDemoLoopOff;
} menu;

// Makes a separate function without parameters for each state, which is the form the command table
// needs.
template <MenuState state>
void Open() {
    Menu_Open(state);
}

void DrawBackground() {
    // With no console on the screen the picture behind the menu is darkened; otherwise the
    // console's background is drawn at full screen height.
    if (scr.console_height == 0) return Draw_DarkenScreen();
    Con_DrawBackground(vid.height);
    S_ExtraUpdate();
}

}  // namespace

void Menu_Init() {
    Cmd_AddCommands({
        {"togglemenu", Menu_ToggleMenu},
        {"menu_main", Menu_OpenMain},
        {"menu_singleplayer", Open<MenuState::SinglePlayer>},
        {"menu_load", Open<MenuState::Load>},
        {"menu_save", Menu_OpenSave},
        {"menu_multiplayer", Open<MenuState::Multiplayer>},
        {"menu_setup", Open<MenuState::Setup>},
        {"menu_options", Open<MenuState::Options>},
        {"menu_controls", Open<MenuState::Controls>},
        {"menu_keys", Open<MenuState::KeyBindings>},
        {"menu_sound", Open<MenuState::Sound>},
        {"menu_video", Open<MenuState::Video>},
        {"menu_misc", Open<MenuState::Misc>},
        {"help", Open<MenuState::Help>},
        {"menu_quit", Menu_OpenQuit},
        {"menu_misc2", Open<MenuState::ClassSelection>},
        {"emenus", Open<MenuState::Editor>},
    });
}

// The switch has no default, so a compiler can warn when a new MenuState lacks a case. Such a
// state would fall through to the empty page: nothing drawn, and keys ignored.
const MenuPage& Menu_Page(MenuState state) {
    switch (state) {
        case MenuState::None: break;
        case MenuState::Main: return kMainPage;
        case MenuState::SinglePlayer: return kSinglePlayerPage;
        case MenuState::Load: return kLoadPage;
        case MenuState::Save: return kSavePage;
        case MenuState::Multiplayer: return kMultiplayerPage;
        case MenuState::Setup: return kSetupPage;
        case MenuState::NetworkType: return kNetworkTypePage;
        case MenuState::Options: return kOptionsPage;
        case MenuState::Controls: return kControlsPage;
        case MenuState::KeyBindings: return kKeyBindingsPage;
        case MenuState::Sound: return kSoundPage;
        case MenuState::Video: return kVideoPage;
        case MenuState::Misc: return kMiscPage;
        case MenuState::ClassSelection: return kClassSelectionPage;
        case MenuState::Editor: return kEditorPage;
        case MenuState::Help: return kHelpPage;
        case MenuState::Quit: return kQuitPage;
        case MenuState::LanSettings: return kLanSettingsPage;
        case MenuState::GameOptions: return kGameOptionsPage;
        case MenuState::ServerSearch: return kServerSearchPage;
        case MenuState::ServerList: return kServerListPage;
    }
    return kNoPage;
}

MenuState Menu_Current() { return key_dest == KeyDest::Menu ? menu.state : MenuState::None; }

void Menu_Resume(MenuState state) {
    // Saved just on the way in from outside, and so before key_dest changes. Going from menu to
    // menu would otherwise overwrite the saved number with kDemoLoopOff, and Menu_Leave could not
    // restart the loop.
    if (key_dest != KeyDest::Menu) menu.saved_demonum = std::exchange(cls.demonum, kDemoLoopOff);
    key_dest = KeyDest::Menu;
    menu.state = state;
    Menu_SetEnterSound();
}

void Menu_Open(MenuState state) {
    Menu_Resume(state);
    // Runs last so that the page can override what Menu_Resume set up, as StartSearch does when it
    // cancels the enter sound. Menu_Current already names the new menu here.
    Menu_Page(state).open();
}

void Menu_OpenMain() { Menu_Open(MenuState::Main); }

void Menu_Close() { key_dest = KeyDest::Game; }

void Menu_Leave() {
    Menu_Close();
    // The number goes back before CL_NextDemo is called. The next demo is started only if none is
    // playing and there is no connection.
    cls.demonum = menu.saved_demonum;
    if (!cls.demoplayback && !cls.connected()) CL_NextDemo();
}

// In the console this toggles the console, and in the main menu it closes the menus. From the game
// or a deeper menu it leads to the main menu, so two calls are needed to leave a submenu this way.
void Menu_ToggleMenu() {
    if (key_dest == KeyDest::Console) return Con_ToggleConsole_f();
    if (Menu_Current() == MenuState::Main) return Menu_Close();
    Menu_OpenMain();
}

void Menu_Draw() {
    if (Menu_Current() == MenuState::None) return;
    Menu_Page(menu.state).update();
    DrawBackground();
    // The state is read again because the update may have opened another menu, as a finished
    // server search does.
    Menu_Page(menu.state).draw();
    // The exchange clears the request, so the sound plays once and not on each frame.
    if (std::exchange(menu.enter_sound, false)) Menu_PlaySound(MenuSound::Choose);
    S_ExtraUpdate();
}

void Menu_HandleKey(int key) {
    const MenuPage& page = Menu_Page(Menu_Current());
    // The parent is opened, not resumed, so its open function runs again and may reset what it
    // shows.
    if (key == kKeyEscape && page.parent != MenuState::None) return Menu_Open(page.parent);
    page.key(key);
}

void Menu_PlaySound(MenuSound sound) {
    switch (sound) {
        case MenuSound::Move: return S_LocalSound("misc/menu1.wav");
        case MenuSound::Choose: return S_LocalSound("misc/menu2.wav");
        case MenuSound::Change: return S_LocalSound("misc/menu3.wav");
    }
}

void Menu_SetEnterSound(bool play) { menu.enter_sound = play; }

void Menu_MoveCursor(int& cursor, int step, int count) {
    // A count of 0, as with an empty server list, would make Cycled divide by zero.
    if (step == 0 || count == 0) return;
    Menu_PlaySound(MenuSound::Move);
    cursor = Cycled(cursor, step, count);
}

void Menu_EditField(std::string& field, int key, size_t max_length) {
    if (key == kKeyBackspace && !field.empty()) field.pop_back();
    // A full field ignores further characters: with a limit of 15, the sixteenth is dropped.
    if (IsPrintableKey(key) && field.size() < max_length) field += static_cast<char>(key);
}
