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

// Those of the game or expansion that is running, without the levels whose maps are not installed. The base game's last
// episode is whatever maps the search path holds. A game with no map at all still offers its first level.
std::vector<MenuEpisode> Menu_Episodes();
