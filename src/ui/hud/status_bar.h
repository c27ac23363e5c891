// The status bar, and the overlays that take the place of the game between levels.
#pragma once

// Loads the pictures from "gfx.wad"; a missing one is fatal.
void Sbar_Init();

void Sbar_Draw();
void Sbar_IntermissionOverlay();
void Sbar_FinaleOverlay();
