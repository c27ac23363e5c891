// The animated skybox of "scripts/skybox.txt": sets of six faces that take turns.
#pragma once

#include "video/color.h"

void Draw_LoadSkyboxScript();

// For a client whose clock starts again.
void Draw_ResetSkyboxAnimation();

// Gives the skybox the faces of the next frame when their time has come.
void R_StepSkyboxAnimation();

// The tint of the frame that shows; white without one.
Color R_SkyboxFrameColour();
