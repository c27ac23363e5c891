// The screen update: one whole frame, from the 3D view to the last glyph.
#pragma once

#include <string_view>

#include "core/cvar.h"
#include "scene/screen_state.h"
#include "video/image.h"

extern cvar_t scr_viewsize;

// Needs Draw_Init.
void SCR_Init();

// Draws a frame and presents it, unless a map is loading.
void SCR_UpdateScreen();

// Draws the present frame once more, with no time passing, and returns the whole window.
Image SCR_CaptureFrame();

// The vertical field of view, in degrees, that goes with a horizontal one.
float SCR_CalcFov(float fov_x, float width, float height);

// Shows a question over the darkened game, and sleeps until "y", "n" or Escape is pressed. Without a screen, the answer
// is yes.
bool SCR_AskYesNo(std::string_view question);
