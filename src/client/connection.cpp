// The connection to the server: opening, signon, the traffic of each frame, and closing.
#include "client/connection.h"

#include "client/beams.h"
#include "client/chase.h"
#include "client/client.h"
#include "client/demo.h"
#include "client/hooks.h"
#include "client/input.h"
#include "client/mouse.h"
#include "client/parse.h"
#include "client/programs.h"
#include "client/relink.h"
#include "client/triggers.h"
#include "client/variables.h"
#include "core/console.h"
#include "core/error.h"
#include "core/guards.h"
#include "core/host_state.h"
#include "core/memory.h"
#include "core/player_colors.h"
#include "core/text.h"
#include "effects/static_effects.h"
#include "net/net.h"
#include "render/efrags.h"
#include "render/skybox_script.h"
#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/lights.h"
#include "scene/screen_state.h"
#include "sound/sound.h"

namespace {

// Takes the client's link to a server from opening to closing. Connecting opens the socket, each
// signon stage queues its reply, each frame reads what has arrived and sends what is waiting, and
// disconnecting undoes it all. Text commands gather in one shared buffer through CL_SendCommand
// and leave together as a reliable message when the channel is free. A serial number, raised at
// every begin and end, lets a loop that parses messages notice that its connection is gone.
constexpr size_t kMaxCommandBytes = 1024;
constexpr double kKeepaliveInterval = 5;

struct {
    unsigned serial = 0;
    sizebuf_t commands{.maxsize = kMaxCommandBytes};  // waiting to be sent reliably
    // Measured by NET_Time, not by the frame's clock. Zero lets the first keepalive go out without
    // a wait.
    double next_keepalive = 0;
} connection;

sizebuf_t BareMessage(ClientCode code) {
    // One byte of room is exactly enough, since the code is the whole message.
    sizebuf_t message{.maxsize = 1};
    SZ_WriteByte(message, code);
    return message;
}

void SendPlayerSettings() {
    const int colors = cl_color.integer();
    CL_SendCommand(COM_TempPrintf("name \"%s\"\n", cl_name.string.c_str()));
    CL_SendCommand(COM_TempPrintf("color %i %i\n", ShirtColor(colors), TrousersColor(colors)));
    // The signon cannot go on without this command, so it matters more than its arguments.
    if (!CL_SendCommand("spawn " + cls.spawnparms)) CL_SendCommand("spawn");
}

void SendQueuedCommands() {
    if (connection.commands.empty()) return;
    // The commands stay in the buffer while the channel is busy, so a later frame sends them in
    // their original order. They are cleared after a send that succeeded.
    if (!NET_CanSendMessage(cls.netcon)) {
        Con_DevPrintf("CL_WriteToServer: can't send\n");
        return;
    }
    if (!NET_SendMessage(cls.netcon, connection.commands)) Host_Error("CL_WriteToServer: lost server connection");
    SZ_Clear(connection.commands);
}

// A server that waits for the signon has nothing to say but that it is still there.
void ExpectOnlyKeepalives() {
    Bytes message;
    while (true) {
        switch (CL_GetMessage(message)) {
            case NetRead::None: return;
            case NetRead::Error: Host_Error("CL_KeepaliveMessage: CL_GetMessage failed");
            case NetRead::Reliable: Host_Error("CL_KeepaliveMessage: received a message");
            case NetRead::Unreliable:
                // The test for an empty message must come first, because message[0] needs at least
                // one byte.
                if (message.empty() || message[0] != svc_nop) Host_Error("CL_KeepaliveMessage: datagram wasn't a nop");
                break;
        }
    }
}

}  // namespace

unsigned CL_ConnectionSerial() { return connection.serial; }

void CL_BeginConnection() {
    ++connection.serial;
    cls.state = ConnectionState::Connected;
    cls.signon = kSignonNone;
    // Until the new map is loaded, code that tests this pointer, such as "mapname", sees no map
    // instead of the previous one.
    cl.worldmodel = nullptr;
}

void CL_EndConnection() {
    ++connection.serial;
    // Commands that were never sent must not reach the next server.
    SZ_Clear(connection.commands);
    cls.state = ConnectionState::Disconnected;
    cls.signon = kSignonNone;
}

void CL_EstablishConnection(std::string_view host) {
    if (cls.dedicated() || cls.demoplayback) return;
    const std::string name(host);  // Ending a local server runs game logic, which may overwrite the caller's text.
    CL_Disconnect();
    cls.netcon = NET_Connect(name);
    if (!cls.netcon) Host_Error("CL_Connect: connect failed\n");
    Con_DevPrintf("CL_EstablishConnection: connected to %s\n", name.c_str());
    cls.demonum = kDemoLoopOff;
    CL_BeginConnection();
}

void CL_Disconnect() {
    S_StopAllSounds(true);
    // Playback is tested before the connection because starting a demo also sets the state to
    // Connected, though there is no socket to close.
    if (cls.demoplayback) {
        CL_StopPlayback();
    } else if (cls.connected()) {
        // The recording ends while the connection is still up, before the state that belongs to it
        // is reset.
        CL_StopRecording();
        Con_DevPrintf("Sending clc_disconnect\n");
        NET_SendUnreliableMessage(cls.netcon, BareMessage(clc_disconnect));
        NET_Close(cls.netcon);
        cls.netcon = nullptr;
        CL_EndConnection();
        // The client is already disconnected here, so a disconnect reached from the server's
        // shutdown finds no connection to close a second time.
        if (client_hooks.server_active()) client_hooks.shutdown_server();
    }
}

void CL_DisconnectCommand() {
    CL_Disconnect();
    if (client_hooks.server_active()) client_hooks.shutdown_server();
}

void CL_ForgetMap() {
    cl = {};
    cls.signon = kSignonNone;
    // A local server's entities add to these two while its map spawns, which is before the server info arrives.
    CL_ClearStaticFX();
    R_ClearFlares();
}

void CL_ClearClientState() {
    if (!client_hooks.server_active()) client_hooks.clear_memory();
    cl = {};
    SZ_Clear(connection.commands);
    CL_ResetHealthTriggers();
    CL_ClearEntities();
    R_ClearEfrags();
    CL_ClearLights();
    CL_ClearBeams();
    CL_ClearCameraPoints();
    Draw_ResetSkyboxAnimation();
    // Runs last, after every list above is emptied, so that whatever the program adds for the new
    // map is not wiped.
    CL_RunNewMapProgram();
}

void CL_AnswerSignon(SignonStage stage) {
    // The replies below are only queued. CL_WriteToServer sends them later, which is why it also
    // sends commands before the signon is complete.
    cls.signon = stage;
    scr.fps_frames = 0;
    switch (stage) {
        case kSignonNone: break;
        case kSignonServerInfo: CL_SendCommand("prespawn"); break;
        case kSignonBaselines: SendPlayerSettings(); break;
        case kSignonSpawned:
            CL_SendCommand("begin");
            Cache_Report();
            break;
        case kSignonComplete:
            IN_DropMotion();
            SCR_EndLoading();
            break;
    }
}

bool CL_SendCommand(std::string_view line) {
    // A demo has no server to answer, so the command counts as sent. Callers with a fallback then
    // do not try again.
    if (cls.demoplayback) return true;
    constexpr size_t kCodeAndTerminator = 2;
    // Checked before anything is written, so a command is queued whole or not at all. "prespawn"
    // takes 8 + 2 = 10 bytes.
    if (!connection.commands.fits(line.size() + kCodeAndTerminator)) {
        Con_Printf("Command dropped: too much text for the server at once\n");
        return false;
    }
    SZ_WriteByte(connection.commands, clc_stringcmd);
    SZ_WriteString(connection.commands, line);
    return true;
}

void CL_WriteToServer() {
    if (!cls.connected()) return;
    // Moves wait for the end of the signon, but queued commands do not, since the signon itself
    // depends on them.
    if (cls.signed_on()) {
        movecmd_t move = CL_BaseMove();
        IN_Move(move);
        CL_SendMove(move);
    }
    SendQueuedCommands();
}

void CL_ReadFromServer() {
    // The clock advances before the messages are read, because demo playback compares it with the
    // last message's time to decide whether another is due.
    cl.oldtime = cl.time;
    cl.time += host_frametime;

    Bytes message;
    const unsigned serial = connection.serial;
    // Parsing a message may run a command that disconnects or starts a demo. The serial then
    // differs, and the loop ends before it reads from the new source.
    while (connection.serial == serial) {
        const NetRead read = CL_GetMessage(message);
        if (read == NetRead::Error) Host_Error("CL_ReadFromServer: lost server connection");
        if (read == NetRead::None) break;
        cl.last_received_message = realtime;
        CL_ParseServerMessage(message);
    }

    CL_RelinkVisibleEntities();
    CL_UpdateTEnts();
}

void CL_KeepaliveMessage() {
    if (client_hooks.server_active() || cls.demoplayback) return;
    ExpectOnlyKeepalives();

    // The frame's clock stands still during a load.
    const double now = NET_Time();
    // After a keepalive at 100 seconds, the next goes out at 105 or later. A busy channel leaves
    // the time unchanged, so the next call tries again.
    if (now < connection.next_keepalive || !NET_CanSendMessage(cls.netcon)) return;
    connection.next_keepalive = now + kKeepaliveInterval;
    Con_Printf("--> client to server keepalive\n");
    NET_SendMessage(cls.netcon, BareMessage(clc_nop));
}

void SCR_BeginLoading() {
    S_StopAllSounds(true);
    if (!cls.connected() || !cls.signed_on()) return;
    Con_ClearNotify();
    scr.center.time_left = 0;
    scr.console_height = 0;
    {
        // The flag is set for this one screen update and restored at the end of the block, before
        // the screen is frozen below.
        const ScopedValue loading(scr.draw_loading, true);
        client_hooks.update_screen();
    }
    scr.disabled_for_loading = true;
    scr.disabled_time = realtime;
}
