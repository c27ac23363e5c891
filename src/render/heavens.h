// The sun and the plane of clouds.
#pragma once

// Adds the sun's flares while it can be seen. Only a single player has one.
void R_DrawSun();

void R_DrawCloudPlane();
