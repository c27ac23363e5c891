// The mixer. Times are on the sound clock, which counts the output's frames.
#pragma once

// Everything before this time has been mixed.
int S_PaintedTime();
void S_SetPaintedTime(int time);

// Mixes every audible channel into the output's ring, from the painted time up to this one.
void S_PaintMix(int end_time);
