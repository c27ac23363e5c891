// What is drawn in a frame, and in which order.
#include "ui/screen.h"

#include <cstdint>
#include <optional>

#include "client/hooks.h"
#include "client/mouse.h"
#include "client/programs.h"
#include "client/view.h"
#include "core/console.h"
#include "core/error.h"
#include "core/guards.h"
#include "core/host_state.h"
#include "platform/system.h"
#include "render/crosshair.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/hud.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "sound/sound.h"
#include "ui/center_print.h"
#include "ui/console_view.h"
#include "ui/events.h"
#include "ui/frame_rate.h"
#include "ui/hud/elements.h"
#include "ui/hud/status_bar.h"
#include "ui/keys.h"
#include "ui/layout.h"
#include "ui/menus/menu.h"
#include "ui/screenshot.h"
#include "video/draw.h"

namespace {

constexpr double kLongestLoad = 60;
constexpr double kSilentServerTime = 0.3;
constexpr double kSlowFrameTime = 0.1;
constexpr int kSlowFramesForTurtle = 3;
constexpr float kCrosshairs = 10;

// A screenshot draws the frame once more, only to read it back.
enum class FramePurpose : std::uint8_t { Show, Capture };

cvar_t scr_showturtle{"showturtle", "0"};
cvar_t scr_showpause{"showpause", "1"};

// Kept so that scripts and saved settings may name them. Every frame is drawn whole.
cvar_t scr_showram{"showram", "1"};
cvar_t gl_triplebuffer{"gl_triplebuffer", "1", CvarFlag::Archive};

struct {
    bool initialized = false;
    const pic_t* net = nullptr;
    const pic_t* turtle = nullptr;
    int slow_frames = 0;  // in a row
    std::optional<std::string_view> question;
} screen;

bool IsWaitingForMap() {
    if (!scr.disabled_for_loading) return false;
    if (realtime - scr.disabled_time <= kLongestLoad) return true;
    scr.disabled_for_loading = false;
    Con_Printf("load failed.\n");
    return false;
}

void DrawBorders() {
    const ViewRect view = r_refdef.vrect;
    const int right = view.x + view.width;
    const int bottom = view.y + view.height;
    Draw_TileClear(0, 0, vid.width, view.y);
    Draw_TileClear(0, view.y, view.x, view.height);
    Draw_TileClear(right, view.y, vid.width - right, view.height);
    Draw_TileClear(0, bottom, vid.width, vid.height - bottom);
}

void DrawIcons() {
    const ViewRect view = r_refdef.vrect;
    const bool server_is_silent = realtime - cl.last_received_message >= kSilentServerTime && !cls.demoplayback;
    if (server_is_silent) Draw_Pic(view.x + 64, view.y, screen.net);
    if (scr_showturtle.on() && screen.slow_frames >= kSlowFramesForTurtle) Draw_Pic(view.x, view.y, screen.turtle);

    if (!scr_showpause.on() || !cl.paused) return;
    const pic_t* const pause = Draw_CachePic("gfx/pause.lmp");
    if (pause) Draw_Pic((vid.width - pause->width) / 2, (vid.height - 48 - pause->height) / 2, pause);
}

void DrawConsole() {
    if (scr.console_height != 0) return Con_DrawConsole(ToInt(scr.console_height));
    if (key_dest != KeyDest::Console && key_dest != KeyDest::Menu) Con_DrawNotify();
}

// False when the frame must not be shown.
bool DrawGameOverlays(FramePurpose purpose) {
    // A number beyond the last crosshair is forgotten, and the frame that met it is dropped. No shown frame has such a
    // crosshair, so a screenshot goes without one and leaves the number to the next frame.
    if (crosshair.value > kCrosshairs) {
        if (purpose == FramePurpose::Show) {
            Cvar_Set(crosshair, "0");
            return false;
        }
    } else if (crosshair.on()) {
        Draw_Crosshair(ToInt(crosshair.value - 1));
    }
    // Slow frames count only while the turtle watches for them.
    if (purpose == FramePurpose::Show && scr_showturtle.on()) {
        screen.slow_frames = host_frametime < kSlowFrameTime ? 0 : screen.slow_frames + 1;
    }
    DrawIcons();
    SCR_CheckDrawCenterString();
    Sbar_Draw();
    Hud_DrawElements();
    DrawConsole();
    Menu_Draw();
    return true;
}

void DrawQuestion(std::string_view question) {
    Sbar_Draw();
    Draw_DarkenScreen();
    SCR_DrawNotifyString(question);
}

// Without a picture of the map, the console shows how the loading goes.
void DrawLocalMapLoading() {
    DrawConsole();
    Draw_MapshotScreen();
}

void DrawFinale() {
    Sbar_FinaleOverlay();
    SCR_CheckDrawCenterString();
}

// False when the frame must not be shown.
bool Draw2D(FramePurpose purpose) {
    if (screen.question) {
        DrawQuestion(*screen.question);
    } else if (scr.console_forced_up && client_hooks.server_active() && key_dest != KeyDest::Menu) {
        DrawLocalMapLoading();
    } else if (scr.draw_loading) {
        Draw_MapshotScreen();
    } else if (key_dest == KeyDest::Game && cl.intermission == Intermission::Scores) {
        Sbar_IntermissionOverlay();
    } else if (key_dest == KeyDest::Game && cl.intermission == Intermission::Finale) {
        DrawFinale();
    } else {
        return DrawGameOverlays(purpose);
    }
    return true;
}

// False when the frame must not be shown.
bool DrawFrame(FramePurpose purpose) {
    if (scr.console_forced_up) GL_Clear({.color = true});
    V_RenderView();
    GL_Set2D();
    DrawBorders();
    if (!Draw2D(purpose)) return false;
    Hud_ExpireOneShots();
    if (purpose == FramePurpose::Show) SCR_CountFrame(Sys_Seconds());
    SCR_DrawFPS();
    return true;
}

// A release still goes its usual way, or a button that was held when the question came would stay held.
std::optional<bool> PollAnswer() {
    while (const std::optional<KeyEvent> event = Sys_NextKeyEvent()) {
        if (!event->down) {
            Key_Event(event->key, false);
        } else if (event->key == 'y' || event->key == 'n' || event->key == kKeyEscape) {
            return event->key == 'y';
        }
    }
    return std::nullopt;
}

bool WaitForAnswer() {
    constexpr int kSignalCheckMilliseconds = 100;
    while (true) {
        if (const std::optional<bool> answer = PollAnswer()) return *answer;
        if (platform::QuitSignalled()) Sys_Quit();
        // After an event the window may have been uncovered.
        if (platform::WaitForInput(kSignalCheckMilliseconds)) SCR_UpdateScreen();
    }
}

bool Ask(std::string_view question) {
    const ScopedValue shown(screen.question, question);
    SCR_UpdateScreen();
    S_ClearBuffer();
    return WaitForAnswer();
}

}  // namespace

void SCR_Init() {
    SCR_InitLayout();
    SCR_InitCenterPrint();
    SCR_InitScreenshotCommands();
    Cvar_RegisterVariables(
        {&scr_showram, &scr_showturtle, &scr_showpause, &gl_triplebuffer, &brightness, &dbrightness});
    Draw_LoadWadPic("ram");  // Nothing draws it, but like the other icons it must be there.
    screen.net = Draw_LoadWadPic("net");
    screen.turtle = Draw_LoadWadPic("turtle");
    screen.initialized = true;
}

void SCR_UpdateScreen() {
    if (IsWaitingForMap() || !screen.initialized) return;
    SCR_LayOut();
    if (!scr.draw_loading) SCR_SlideConsole();
    if (!DrawFrame(FramePurpose::Show)) return;
    Draw_DiscIcon();

    CL_RunFrameProgram();
    V_UpdatePalette();
    VID_EndFrame();
    IN_UpdateMouseCapture();
}

// The frame that was presented last cannot be read back.
Image SCR_CaptureFrame() {
    const ScopedValue frozen_host(host_frametime, 0);
    const ScopedValue frozen_client(cl.oldtime, cl.time);
    SCR_LayOut();
    DrawFrame(FramePurpose::Capture);
    return GL_ReadScreen();
}

bool SCR_AskYesNo(std::string_view question) {
    if (!screen.initialized) return true;
    const bool yes = Ask(question);
    SCR_UpdateScreen();
    return yes;
}
