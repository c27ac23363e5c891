// The levels on which a multiplayer game can be started from the menus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MenuLevel {
    std::string map;
    std::string_view description;
};

struct MenuEpisode {
    std::string_view name;
    std::vector<MenuLevel> levels;  // Never empty.
};

// Those of the game or expansion that is running. The base game's last episode is whatever maps the search path holds.
std::vector<MenuEpisode> Menu_Episodes();
