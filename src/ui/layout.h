// How the screen is shared out in a frame: the view's rectangle and fields of view, the status bar and the console.
#pragma once

void SCR_InitLayout();

// Fills in r_refdef's rectangle and fields of view, and whether there is a view at all.
void SCR_LayOut();

// Moves the console one frame's way towards open or closed.
void SCR_SlideConsole();
