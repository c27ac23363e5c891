// What one menu is made of, and what the menus share: opening and closing, sounds, cursors and text fields.
#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"
#include "ui/menus/menu.h"

struct MenuPage {
    MenuState parent = MenuState::None;  // Where Escape leads. Without a parent, the page gets that key too.
    void (*open)() = [] {};
    void (*update)() = [] {};  // Before each drawing. It may open another menu.
    void (*draw)() = [] {};
    void (*key)(int key) = [](int) {};
};

extern const MenuPage kMainPage, kHelpPage, kQuitPage;
extern const MenuPage kSinglePlayerPage, kLoadPage, kSavePage;
extern const MenuPage kMultiplayerPage, kSetupPage, kGameOptionsPage;
extern const MenuPage kNetworkTypePage, kLanSettingsPage, kServerSearchPage, kServerListPage;
extern const MenuPage kOptionsPage, kControlsPage, kKeyBindingsPage, kSoundPage, kVideoPage, kMiscPage;
extern const MenuPage kClassSelectionPage, kEditorPage;

const MenuPage& Menu_Page(MenuState state);

void Menu_Open(MenuState state);

// Shows a menu again as it was left.
void Menu_Resume(MenuState state);

// Gives the keys back to the game; a demo loop that the menus stopped stays stopped.
void Menu_Close();

// Escape in the main menu: the player backs out, and the demo loop that the menus stopped goes on.
void Menu_Leave();

// Does nothing unless a single-player game can be saved now.
void Menu_OpenSave();

// Whether any transport is available.
bool Menu_HasNetwork();

// Opens the menus that lead to another's game, or to a new one on this machine.
enum class NetworkGoal { Join, Host };
void Menu_OpenNetwork(NetworkGoal goal);

enum class MenuSound { Move, Choose, Change };
void Menu_PlaySound(MenuSound sound);

// Has the next drawn frame play MenuSound::Choose, so that loading a menu's pictures does not chop the sound.
void Menu_SetEnterSound(bool play = true);

// -1, 1, or 0 for any other key.
constexpr int VerticalStep(int key) { return (key == kKeyDownArrow) - (key == kKeyUpArrow); }
constexpr int HorizontalStep(int key) { return (key == kKeyRightArrow) - (key == kKeyLeftArrow); }
constexpr int AnyArrowStep(int key) { return VerticalStep(key) + HorizontalStep(key); }

// The index `step` places on, in a ring of `count`.
constexpr int Cycled(int index, int step, int count) { return (index + step + count) % count; }

// Moves a cursor round its items, with the sound. A step of 0 does nothing.
void Menu_MoveCursor(int& cursor, int step, int count);

// Backspace deletes, and a printable key is appended while there is room.
void Menu_EditField(std::string& field, int key, size_t max_length);
