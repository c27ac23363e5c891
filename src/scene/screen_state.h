// The part of the screen's state that layers below the screen update set or read: loading, centre print and layout.
#pragma once

#include <string>
#include <string_view>

struct CenterPrint {
    std::string text;
    int lines = 0;
    double start_time = 0;  // client time
    float time_left = 0;    // counted down by whoever draws it
};

struct ScreenState {
    bool console_forced_up = true;  // there is no map to show
    float console_height = 0;       // in pixels, as it slides
    int status_bar_lines = 0;
    int fps_frames = 1;  // frames in the averages of the frame-rate display

    bool draw_loading = false;          // this update shows the loading screen
    bool disabled_for_loading = false;  // no updates until the map is there
    double disabled_time = 0;           // real time

    CenterPrint center;
};

extern ScreenState scr;

void SCR_CenterPrint(std::string_view text);

// Lets the screen be updated again.
void SCR_EndLoading();
