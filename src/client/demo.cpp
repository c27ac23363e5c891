// Recording, playing and timing demos.
#include "client/demo.h"

#include <utility>

#include "client/client.h"
#include "client/connection.h"
#include "client/demo_file.h"
#include "client/variables.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/data_names.h"
#include "core/host_state.h"
#include "core/text.h"
#include "net/net.h"
#include "scene/client_state.h"
#include "scene/screen_state.h"

// Supplies the parser with messages, from the open demo if there is one and otherwise from the
// socket, and copies socket messages into a recording. Two optionals hold the open files, and the
// functions that open and close them keep the matching flags in cls in step. StartPlayback first
// ends any recording and connection, then begins a connection of its own, so that playback passes
// through the same signon as a live server. A timed demo adds a frame count and a start time,
// which are reported when playback stops.
cvar_t demopause{"demopause", "0"};

namespace {

constexpr std::string_view kDemoExtension = ".dem";

std::optional<DemoReader> playback;
std::optional<DemoWriter> recording;

struct {
    int start_frame = 0;
    int last_frame = 0;  // the last to have read a message
    double start_time = 0;
} timing;

bool TypedLocally() { return cmd_source == CommandSource::Local; }

// Recording.

void EndRecording(bool complete) {
    recording.reset();
    cls.demorecording = false;
    Con_Print(complete ? "Completed demo\n" : "ERROR: couldn't write the demo; it is incomplete.\n");
}

void Record(ByteSpan message) {
    // While paused, messages are left out of the file. A failed write ends the recording at once,
    // so nothing is appended after a record that may be cut short.
    if (recording && !demopause.on() && !recording->Write(message, cl.viewangles)) EndRecording(false);
}

// A server can make the client type "record", so the name must not cost the player a savegame or a pack.
bool MayOverwrite(const std::string& path) {
    // A path ending in ".dem" may be replaced whatever it holds. With any other ending, the path
    // must be free or its file must begin as a demo does.
    return EndsWithNoCase(path, kDemoExtension) || !platform::PathExists(path) || IsDemoFile(path);
}

bool CheckRecordArguments() {
    if (Cmd_Argc() < 2 || Cmd_Argc() > 4) {
        Con_Printf("record <demoname> [<map> [cd track]]\n");
    } else if (Cmd_Argv(1).find("..") != std::string::npos) {
        // Refusing ".." keeps the typed name from climbing out of the game directory.
        Con_Printf("Relative pathnames are not allowed.\n");
    } else if (Cmd_Argc() == 2 && cls.connected()) {
        // Playback takes its signon from the file, so a recording that started mid-connection
        // would lack it. Naming a map avoids this, as the map command runs first.
        Con_Printf("Can not record - already connected to server\n");
        Con_Printf("Client demo recording must be started before connecting\n");
    } else {
        return true;
    }
    return false;
}

void CL_Record_f() {
    if (!TypedLocally() || !CheckRecordArguments()) return;
    const std::optional<std::string> path = COM_GamePath(COM_DefaultExtension(Cmd_Argv(1), kDemoExtension));
    if (!path) return Con_Printf("ERROR: couldn't open.\n");
    if (!MayOverwrite(*path)) return Con_Printf("ERROR: %s exists and is not a demo.\n", path->c_str());
    if (COM_NamesGameData(*path)) return Con_Printf("ERROR: couldn't open.\n");

    int track = kNoForcedTrack;
    if (Cmd_Argc() == 4) {
        track = COM_TextToInt(Cmd_Argv(3));
        Con_Printf("Forcing CD track to %i\n", track);
    }
    // The earlier recording must be closed before the map changes, and before its file can be
    // created anew under the same name.
    CL_StopRecording();
    if (Cmd_Argc() > 2) Cmd_ExecuteLine("map " + Cmd_Argv(2), CommandSource::Local);

    Con_Printf("recording to %s.\n", path->c_str());
    COM_CreatePath(com_gamedir + "/");  // A new player has no game directory yet.
    recording = DemoWriter::Create(*path, track);
    if (!recording) return Con_Printf("ERROR: couldn't open.\n");
    cls.forcetrack = track;
    cls.demorecording = true;
}

void CL_Stop_f() {
    if (!TypedLocally()) return;
    if (!recording) Con_Printf("Not recording a demo.\n");
    CL_StopRecording();
}

NetRead ReadConnection(Bytes& message) {
    while (true) {
        const NetRead read = NET_GetMessage(cls.netcon);
        if (read == NetRead::None || read == NetRead::Error) return read;
        message = net_message.data;
        // A message that is just a nop is consumed here, neither recorded nor returned, and the
        // loop goes on to the next one.
        if (message.size() != 1 || message[0] != svc_nop) {
            Record(message);
            return read;
        }
        Con_Printf("<-- server to client keepalive\n");
    }
}

// Playback.

bool StartPlayback(const std::string& name) {
    CL_StopRecording();
    // This also ends a demo that is already playing, and reports its timing if it was being timed.
    CL_Disconnect();
    Con_Printf("Playing demo from %s.\n", name.c_str());
    std::optional<FileStream> file = COM_OpenFileStream(name);
    if (!file) {
        Con_Printf("ERROR: couldn't open.\n");
        // A demo that cannot be opened stops the demo loop as well.
        cls.demonum = kDemoLoopOff;
        SCR_EndLoading();
        return false;
    }
    cls.forcetrack = playback.emplace(std::move(*file)).forced_track();
    cls.demoplayback = true;
    CL_BeginConnection();
    return true;
}

void CL_PlayDemo_f() {
    if (!TypedLocally()) return;
    if (Cmd_Argc() < 2) return Con_Printf("playdemo <demoname> : plays a demo\n");
    StartPlayback(COM_DefaultExtension(Cmd_Argv(1), kDemoExtension));
}

void CL_TimeDemo_f() {
    if (!TypedLocally()) return;
    if (Cmd_Argc() < 2) {
        Con_Printf("timedemo <demoname> : gets demo speeds\n");
        Con_Printf("timedemo <demoname> <profile>: gets demo speeds, setting fps_<profile> var to frames\n");
        return;
    }
    // Copied before StartPlayback, because ending the old connection or a local server may run
    // other commands and replace the arguments.
    const std::string profile = Cmd_Argv(2);
    // A timing that this one cuts short is still filed under its own profile.
    const bool started = StartPlayback(COM_DefaultExtension(Cmd_Argv(1), kDemoExtension));
    Cvar_Set(timedemo_profile, profile);
    if (!started) return;
    cls.timedemo = true;
    // No frame has the number -1, so the first timed message is not held back. The start time is
    // provisional until NextRecordIsDue sets it again one frame later.
    timing = {.start_frame = host_framecount, .last_frame = -1, .start_time = realtime};
}

// The first frame loads the map, and does not count.
void ReportTiming() {
    // A start at frame 100 and an end at frame 151 give 50 frames; over 2 seconds that is 25 fps.
    // A demo that ends in its first frame would give -1, hence the floor of 0, and the fallback of
    // 1 second avoids a division by zero.
    const int frames = std::max(0, host_framecount - timing.start_frame - 1);
    const double seconds = realtime > timing.start_time ? realtime - timing.start_time : 1;
    Con_Printf("%i frames %5.7f seconds %5.7f fps\n", frames, seconds, frames / seconds);
    Cbuf_AddText(
        COM_TempPrintf("set fps_%s \"%5.7f\";OnTimedemoEnd\n", timedemo_profile.string.c_str(), frames / seconds));
}

// The signon is read as fast as it comes; after it, one message a frame when timing, and else as the clock asks.
bool NextRecordIsDue() {
    if (!cls.signed_on()) return true;
    if (demopause.on()) return false;
    if (!cls.timedemo) return cl.time > cl.mtime[0];
    // CL_ReadFromServer keeps asking until it gets None, so this is what limits a timed demo to
    // one message a frame.
    if (timing.last_frame == host_framecount) return false;
    timing.last_frame = host_framecount;
    if (host_framecount == timing.start_frame + 1) timing.start_time = realtime;
    return true;
}

NetRead ReadPlayback(Bytes& message) {
    if (!NextRecordIsDue()) return NetRead::None;
    const std::optional<Vec3> angles = playback->Next(message);
    if (!angles) {
        CL_StopPlayback();
        SCR_EndLoading();
        return NetRead::None;
    }
    // The new angles go into slot 0 and the previous ones move to slot 1. The right side is built
    // in full before it is assigned.
    cl.mviewangles = {*angles, cl.mviewangles[0]};
    return NetRead::Reliable;
}

}  // namespace

void CL_InitDemos() {
    Cmd_AddCommands(
        {{"record", CL_Record_f}, {"stop", CL_Stop_f}, {"playdemo", CL_PlayDemo_f}, {"timedemo", CL_TimeDemo_f}});
}

NetRead CL_GetMessage(Bytes& message) { return playback ? ReadPlayback(message) : ReadConnection(message); }

void CL_StopPlayback() {
    if (!playback) return;
    playback.reset();
    cls.demoplayback = false;
    CL_EndConnection();
    // The flag is cleared before the report, so each timing is reported once.
    if (std::exchange(cls.timedemo, false)) ReportTiming();
}

void CL_StopRecording() {
    // Finish needs the open writer. It runs first because its result is the argument, and
    // EndRecording then destroys the writer.
    if (recording) EndRecording(recording->Finish(!demopause.on(), cl.viewangles));
}
