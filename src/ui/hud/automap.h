// The automap: the depth of the floor under the player's height, traced on a grid and drawn in the screen's corner.
#pragma once

// Registers "runautomap", "minimap" and "wpstart".
void AutoMap_Init();

// Also works on the waypoint map and shows its links.
void AutoMap_Draw();
