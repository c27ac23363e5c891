// Savegames: a single-player game as a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/server.h"

// The one word of 39 characters by which the menus show a savegame.
std::string SV_SavegameComment(std::string_view level_name, int kills, int total_monsters);

// The running game.
std::string SV_WriteSavegame(std::string_view comment);

// A savegame whose form has been checked from end to end. Its views point into the text that was parsed.
struct Savegame {
    SpawnParms spawn_parms = {};
    int skill = 0;
    std::string_view map;
    float time = 0;
    std::array<std::string_view, kMaxLightStyles> lightstyles;
    std::string_view globals;  // Each block from behind its opening brace.
    std::vector<std::string_view> entities;
};

// None, with the reason on the console, for a text that is no whole savegame. Changes nothing.
std::optional<Savegame> SV_ParseSavegame(std::string_view text);

// Whether a file begins as savegames do.
bool SV_LooksLikeSavegame(std::string_view text);

// Spawns the map and replaces its state. The game is paused until a client spawns into it.
bool SV_RestoreSavegame(const Savegame& savegame);
