// The view's size by "viewsize" and "fov", and the console's height.
#include "ui/layout.h"

#include <algorithm>
#include <cmath>

#include "core/cmd.h"
#include "core/console.h"
#include "core/error.h"
#include "scene/client_state.h"
#include "scene/keys.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "ui/screen.h"
#include "video/vid.h"

cvar_t scr_viewsize{"viewsize", "100", CvarFlag::Archive};

namespace {

constexpr int kNarrowestView = 96;
constexpr float kSizeStep = 10;

cvar_t scr_conspeed{"scr_conspeed", "900"};

void KeepWithin(cvar_t& variable, int lowest, int highest) {
    // Phrased as a negation so that a NaN, which fails every ordered comparison, takes this branch
    // too.
    if (!(variable.value >= static_cast<float>(lowest))) Cvar_Set(variable, std::to_string(lowest));
    if (variable.value > static_cast<float>(highest)) Cvar_Set(variable, std::to_string(highest));
    // A server sets the field of view by its value alone, and to set a text that is already there does nothing.
    variable.value = std::clamp(variable.value, static_cast<float>(lowest), static_cast<float>(highest));
}

// A viewsize of 100 leaves 48 lines, 110 leaves 24 and 120 leaves none.
int StatusBarLines(float viewsize) { return viewsize >= 120 ? 0 : viewsize >= 110 ? 24 : 48; }

// The status bar is drawn over the view, and takes nothing from it.
ViewRect ViewRectangle(float viewsize) {
    // The lower bound keeps the view 96 pixels wide: on a 320 pixel screen that is 30 percent. The
    // cap of 100 is applied last, so a screen narrower than 96 is simply filled, and sizes 110 and
    // 120 change the status bar but not the rectangle.
    const double percent = std::min<double>(std::max<double>(viewsize, kNarrowestView * 100.0 / vid.width), 100);
    const int width = ToInt(vid.width * percent / 100);
    const int height = std::max(ToInt(vid.height * percent / 100), 1);
    return {(vid.width - width) / 2, (vid.height - height) / 2, width, height};
}

void CalcRefdef() {
    KeepWithin(scr_viewsize, 30, 120);
    KeepWithin(scr_fov, 10, 170);
    // An intermission is laid out as size 120, full view and no status bar, without touching the
    // player's setting.
    const float viewsize = cl.intermission == Intermission::None ? scr_viewsize.value : 120;
    scr.status_bar_lines = StatusBarLines(viewsize);

    const ViewRect rect = ViewRectangle(viewsize);
    r_refdef.vrect = rect;
    r_refdef.fov_x = scr_fov.value;
    r_refdef.fov_y = SCR_CalcFov(scr_fov.value, static_cast<float>(rect.width), static_cast<float>(rect.height));
}

// May step outside the range; the next CalcRefdef brings the value back to 30 to 120.
void SCR_SizeUp_f() { Cvar_SetValue(scr_viewsize, scr_viewsize.value + kSizeStep); }
void SCR_SizeDown_f() { Cvar_SetValue(scr_viewsize, scr_viewsize.value - kSizeStep); }

}  // namespace

void SCR_InitLayout() {
    Cvar_RegisterVariables({&scr_viewsize, &scr_fov, &scr_conspeed});
    Cmd_AddCommands({{"sizeup", SCR_SizeUp_f}, {"sizedown", SCR_SizeDown_f}});
}

// Finds the viewer's distance from the screen in pixels, then the vertical angle from it. For 640
// by 480 at 90 degrees, the distance is 640 / tan 45 = 640, and twice atan(480 / 640) is about
// 73.7 degrees.
float SCR_CalcFov(float fov_x, float width, float height) {
    if (fov_x < 1 || fov_x > 179) Sys_Error("Bad fov: %f", fov_x);
    const double distance = width / std::tan(fov_x / 360 * kPi);
    return static_cast<float>(std::atan(height / distance) * 360 / kPi);
}

void SCR_LayOut() {
    CalcRefdef();
    Con_CheckResize(vid.width);
    // Until there is a world and sign-on is complete, the console covers the whole screen, and
    // SCR_SlideConsole leaves it alone.
    scr.console_forced_up = !cl.worldmodel || !cls.signed_on();
    if (scr.console_forced_up) scr.console_height = static_cast<float>(vid.height);
}

void SCR_SlideConsole() {
    if (scr.console_forced_up) return;
    const int half_screen = vid.height / 2;
    const float target = key_dest == KeyDest::Console ? static_cast<float>(half_screen) : 0;
    const float step = std::max(0.0f, scr_conspeed.value);
    // The step is per call, not per second. With a step of 50, a console at 0 heading for 240 goes
    // to 50. A negative speed was raised to 0 above, because clamp needs its lower bound not to
    // exceed the upper.
    scr.console_height = std::clamp(target, scr.console_height - step, scr.console_height + step);
}
