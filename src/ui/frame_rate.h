// The frame-rate display of "show_fps", and the complaints of "fpscroak".
#pragma once

// Takes a frame into the figures. `now` is the system's clock.
void SCR_CountFrame(double now);

void SCR_DrawFPS();
