// Setting the centre print, and ending the wait for a map.
#include "scene/screen_state.h"

#include <algorithm>

#include "core/console.h"
#include "scene/client_state.h"
#include "scene/variables.h"

ScreenState scr;

void SCR_CenterPrint(std::string_view text) {
    constexpr size_t kMaxLength = 1023;
    CenterPrint& center = scr.center;
    center.text = text.substr(0, kMaxLength);
    // Counted after the cut, so breaks past the limit add nothing. An empty text counts as one
    // line, "a\nb" as two.
    center.lines = 1 + static_cast<int>(std::ranges::count(center.text, '\n'));
    center.start_time = cl.time;
    // Copied here, so a later change of the variable affects only later prints.
    center.time_left = scr_centertime.value;
    if (print_center_to_console.on()) Con_Printf("%s\n", center.text.c_str());
}

void SCR_EndLoading() {
    scr.disabled_for_loading = false;
    Con_ClearNotify();
}
