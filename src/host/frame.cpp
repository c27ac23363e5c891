// One frame, and the recovery from the errors that end one early.
#include <algorithm>

#include "client/client.h"
#include "client/joystick.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/error.h"
#include "core/host_state.h"
#include "core/random.h"
#include "host/host.h"
#include "net/net.h"
#include "platform/system.h"
#include "platform/terminal.h"
#include "scene/client_state.h"
#include "scene/keys.h"
#include "scene/lights.h"
#include "scene/screen_state.h"
#include "scene/view.h"
#include "server/server.h"
#include "sound/cd_audio.h"
#include "sound/sound.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace {

constexpr float kDefaultMaxFps = 80;
constexpr double kShortestFrame = 0.001;
constexpr double kLongestFrame = 0.1;
constexpr int kProfiledFrames = 1000;

// Clock readings for "host_speeds".
struct FrameTimes {
    double before_screen = 0;
    double after_screen = 0;
    double end = 0;
};

struct {
    double oldrealtime = 0;  // When the last frame ran.
    double last_frame_end = 0;
    double profile_seconds = 0;
    int profile_frames = 0;
} frame;

int Milliseconds(double seconds) { return ToInt(seconds * 1000); }

// Decides whether a frame is due, and how much game time it covers.
bool FilterTime(float elapsed) {
    realtime += elapsed;
    if (!(max_fps.value >= 1)) Cvar_SetValue(max_fps, kDefaultMaxFps);
    if (Host_TimeUntilFrame() > 0) return false;

    const double passed = (realtime - frame.oldrealtime) * (slowmo.on() ? slowmo.value : 1);
    frame.oldrealtime = realtime;
    host_frametime =
        host_framerate.value > 0 ? host_framerate.value : std::clamp(passed, kShortestFrame, kLongestFrame);
    return true;
}

// A script piped in can be longer than the command buffer, so the rest of it waits for later frames.
void ReadConsoleCommands() {
    constexpr int kLinesPerFrame = 64;
    for (int i = 0; i < kLinesPerFrame; ++i) {
        const std::optional<std::string> line = Sys_ReadConsoleLine();
        if (!line) return;
        Cbuf_AddLine(*line);
    }
}

void ReportSpeeds(const FrameTimes& times) {
    const int server = Milliseconds(times.before_screen - frame.last_frame_end);
    const int graphics = Milliseconds(times.after_screen - times.before_screen);
    const int sound = Milliseconds(times.end - times.after_screen);
    Con_Printf("%3i tot %3i server %3i gfx %3i snd\n", server + graphics + sound, server, graphics, sound);
}

void Host_RunFrame(float elapsed) {
    Random();  // So that the sequence moves with the frames, whoever else draws from it.
    if (!FilterTime(elapsed)) return;

    IN_JoyButtons();
    Sys_PumpMessages();
    Cbuf_Execute();
    NET_Poll();
    if (sv.active) CL_WriteToServer();  // A local server acts on the move in this very frame.
    ReadConsoleCommands();
    if (sv.active) SV_Frame(key_dest == KeyDest::Game || Host_IsDedicated());
    if (!sv.active) CL_WriteToServer();
    host_time += host_frametime;
    if (cls.connected()) CL_ReadFromServer();

    FrameTimes times{.before_screen = Sys_Seconds()};
    SCR_UpdateScreen();
    times.after_screen = Sys_Seconds();
    if (cls.signed_on()) {
        S_Update(r_view.origin, r_view.forward, r_view.right, r_view.up);
        CL_DecayLights();
    } else {
        S_Update({}, {}, {}, {});
    }
    CDAudio_Update();
    times.end = Sys_Seconds();

    if (host_speeds.on()) ReportSpeeds(times);
    frame.last_frame_end = times.end;
    ++host_framecount;
}

void RecoverFromError(const char* message) {
    try {
        SCR_EndLoading();
        Con_Printf("Host_Error: %s\n", message);
        Host_ShutdownServer(false);
        if (Host_IsDedicated()) Sys_Error("Host_Error: %s\n", message);
        CL_Disconnect();
        cls.demonum = kDemoLoopOff;
    } catch (const HostError&) {
        Sys_Error("Host_Error: recursively entered");
    }
}

void RecoverFromEndOfGame(const char* message) {
    Con_DevPrintf("Host_EndGame: %s\n", message);
    Host_ShutdownServer(false);
    if (Host_IsDedicated()) Sys_Error("Host_EndGame: %s\n", message);
    if (cls.demonum == kDemoLoopOff) return CL_Disconnect();
    CL_NextDemo();
}

// A server or a demo chooses which files are loaded, as what and how often. What would be fatal in the player's own
// game therefore only ends theirs.
void RunFrameAsGuestOrOwner(float elapsed) {
    try {
        Host_RunFrame(elapsed);
    } catch (const FatalError& error) {
        if (sv.active || !cls.connected()) throw;
        Host_Error("%s", error.what());
    }
}

// Nested, since ending a game runs game logic, which may fail.
void RunFrameAndRecover(float elapsed) {
    try {
        try {
            RunFrameAsGuestOrOwner(elapsed);
        } catch (const GameEnded& end) {
            RecoverFromEndOfGame(end.what());
        }
    } catch (const HostError& error) {
        RecoverFromError(error.what());
    }
}

void Profile(double seconds) {
    frame.profile_seconds += seconds;
    if (++frame.profile_frames < kProfiledFrames) return;
    const int clients = net_activeconnections;
    Con_Printf("serverprofile: %2i clients %2i msec\n", clients, Milliseconds(frame.profile_seconds / kProfiledFrames));
    frame.profile_seconds = 0;
    frame.profile_frames = 0;
}

}  // namespace

double Host_TimeUntilFrame() {
    if (cls.timedemo) return 0;
    return 1.0 / std::max(1.0f, max_fps.value) - (realtime - frame.oldrealtime);
}

void Host_Frame(float elapsed) {
    if (!serverprofile.on()) return RunFrameAndRecover(elapsed);
    const double start = Sys_Seconds();
    RunFrameAndRecover(elapsed);
    Profile(Sys_Seconds() - start);
}
