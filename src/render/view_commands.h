// Commands that turn the view through a full circle.
#pragma once

#include "platform/system.h"

// The clock that paces "matrix_effect". Tests put a simulated one here.
struct ViewClock {
    double (*seconds)() = Sys_Seconds;
    void (*sleep)(double seconds) = platform::Sleep;
};

inline ViewClock view_clock;

// "timerefresh": as fast as it can be drawn, to measure that.
void R_TimeRefresh_f();

// "matrix_effect": slowly, round the player, while the game stands still.
void R_MatrixEffect_f();
