// Commands that turn the view through a full circle.
#pragma once

// "timerefresh": as fast as it can be drawn, to measure that.
void R_TimeRefresh_f();

// "matrix_effect": slowly, round the player, while the game stands still.
void R_MatrixEffect_f();
