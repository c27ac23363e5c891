// The built-in menus: one state machine, drawn over the game, that takes the keys while key_dest is Menu.
#pragma once

#include <string_view>

enum class MenuState {
    None,
    Main,
    SinglePlayer,
    Load,
    Save,
    Multiplayer,
    Setup,
    NetworkType,
    Options,
    Controls,
    KeyBindings,
    Sound,
    Video,
    Misc,
    ClassSelection,
    Editor,
    Help,
    Quit,
    LanSettings,
    GameOptions,
    ServerSearch,
    ServerList,
};

// Registers the commands that open menus.
void Menu_Init();

// The menu that is on the screen.
MenuState Menu_Current();

void Menu_Draw();
void Menu_HandleKey(int key);

// The command "togglemenu", and Escape outside the menus.
void Menu_ToggleMenu();

void Menu_OpenMain();

// Asks whether the player really wants to quit.
void Menu_OpenQuit();

// How an attempt to reach a server ended. After a failure the menu that began it opens again and shows the reason.
void Menu_ConnectSucceeded();
void Menu_ConnectFailed(std::string_view reason);
