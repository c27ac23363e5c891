// Text in the middle of the screen: the game's centre print, and the engine's own questions.
#pragma once

#include <string_view>

void SCR_InitCenterPrint();

// Counts the centre print's time down, and draws it while it lasts.
void SCR_CheckDrawCenterString();

void SCR_DrawNotifyString(std::string_view text);
