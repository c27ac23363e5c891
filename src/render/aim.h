// What shows where the player is looking: the laser sight and the torch.
#pragma once

void R_DrawLaserSight();
void R_DrawFocusLights();
