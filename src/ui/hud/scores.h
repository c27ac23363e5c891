// The players' frags and the level's statistics, wherever the status bar shows them.
#pragma once

#include "scene/client_state.h"

// Null when the view entity is no player.
const scoreboard_t* Sbar_ViewingPlayer();

// A player's shirt above their trousers, on the screen.
void Sbar_FillColors(int x, int y, int width, int shirt_height, int trousers_height, const scoreboard_t& player);

// The best four, along the top of the inventory.
void Sbar_DrawFragStrip();

void Sbar_DrawLevelStatistics();
void Sbar_DrawRanking();

// The players round the viewer's place, to the right of the bar.
void Sbar_DrawSideRanking();
