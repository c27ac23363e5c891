// The console as it is seen: pulled down from the top of the screen, or as a few fresh lines over the game.
#pragma once

// The height is in pixels.
void Con_DrawConsole(int height);
void Con_DrawBackground(int height);

// The lines of the last few seconds, and the chat line.
void Con_DrawNotify();
