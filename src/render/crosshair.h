// The crosshair: a built-in plus, or one of the pictures of "scripts/crosshair.txt".
#pragma once

void Draw_LoadCrosshairScript();

// In the middle of the 2D screen. A number that the script does not define gives the built-in one.
void Draw_Crosshair(int number);
