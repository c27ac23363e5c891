// Draws the HUD elements, and lets the console and game logic on this machine place their own.
#pragma once

// Registers "loadhud", "unloadhud", "listhud" and the builtin that does as the first.
void Hud_InitCommands();

// Then the automap and the text-defined menu.
void Hud_DrawElements();
