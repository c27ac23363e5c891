// Start-up and shutdown.
#include "host/host.h"

#include <cstdio>

#include "client/bindings.h"
#include "client/chase.h"
#include "client/client.h"
#include "client/hooks.h"
#include "client/mouse.h"
#include "client/view.h"
#include "core/args.h"
#include "core/cmd.h"
#include "core/common.h"
#include "core/console.h"
#include "core/cvar_commands.h"
#include "core/error.h"
#include "core/files.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "core/memory.h"
#include "core/text.h"
#include "core/wad.h"
#include "effects/auto_dust.h"
#include "host/commands.h"
#include "host/own_player.h"
#include "host/server_status.h"
#include "model/model.h"
#include "model/terrain.h"
#include "net/hooks.h"
#include "net/net.h"
#include "platform/file.h"
#include "platform/terminal.h"
#include "render/hooks.h"
#include "render/render.h"
#include "scene/client_state.h"
#include "server/server.h"
#include "sound/cd_audio.h"
#include "sound/sound.h"
#include "ui/hud/custom_menu.h"
#include "ui/hud/status_bar.h"
#include "ui/keys.h"
#include "ui/menus/menu.h"
#include "ui/screen.h"
#include "video/draw.h"
#include "video/vid.h"
#include "vm/builtins.h"
#include "vm/progs.h"

namespace {

// Brings the engine's layers up in order, separates lasting memory from the memory of one map, and
// takes everything down again. Host_Init settles whether the process is dedicated, checks the heap
// and starts the common layers, then the client's if there is a player. Last, it marks the hunk.
// Host_ClearMemory, which server and client receive as a callback, later frees back to that mark.
// Host_Shutdown also runs after a failed start, so it must cope with a Host_Init that never
// finished.
constexpr int64_t kMinimumHeap = 5570560;
constexpr int64_t kMinimumHeapWithExpansion = 6619136;

// State of the whole process. Once shut_down is set, it is never cleared.
struct {
    bool dedicated = false;
    // Stays 0 until Host_Init has finished, which Host_ClearMemory takes to mean that nothing may
    // be freed yet.
    int64_t host_hunklevel = 0;  // Everything above this mark belongs to the current map.
    bool shut_down = false;
} host;

double Megabytes(int64_t bytes) { return static_cast<double>(bytes) / (1024 * 1024); }

// With -minmemory the result is the minimum, whatever was offered. Otherwise 6000000 bytes are
// enough for the standard game, but with an expansion they end the program with "Only  5.7 megs".
int64_t CheckedHeapSize(int64_t offered) {
    const int64_t minimum = COM_Expansions().standard_game() ? kMinimumHeap : kMinimumHeapWithExpansion;
    if (COM_CheckParm("-minmemory")) return minimum;
    if (offered < minimum) Sys_Error("Only %4.1f megs of memory available, can't execute game", Megabytes(offered));
    return offered;
}

void DescribeServerToClient() {
    // Reads sv when it is called, so the client gets the present state and not the one at
    // start-up.
    client_hooks.server_active = [] { return sv.active; };
    client_hooks.shutdown_server = [] { Host_ShutdownServer(false); };
    client_hooks.clear_memory = Host_ClearMemory;
}

// What every kind of process needs.
void StartCommonLayers(const hostparms_t& parms) {
    // Memory comes first because later layers allocate from it, and Cmd_Init comes before the
    // functions that add commands.
    Memory_Init(parms.heap_size);
    Cmd_Init();
    V_Init();
    Chase_Init();
    COM_Init(parms.basedir);
    Host_RegisterGameCommands();
    Host_RegisterListingCommands();
    Host_RegisterSettingsCommands();
    Host_RegisterViewerCommands();
    CL_InitHostCommands();
    Host_RegisterVariables();
    Host_InitMaxClients();
    // Needs COM_Init to have set up the game directories in which the file is looked for.
    W_LoadWadFile("gfx.wad");
    Key_Init();
    Con_Init();
    Menu_Init();
    PR_Init();
    Mod_Init();
    // The hooks must be filled before NET_Init, and after Host_InitMaxClients has set the limits
    // they report.
    Host_DescribeServerToNet();
    NET_Init(host.dedicated);
    SV_Init(Host_ClearMemory);
    DescribeServerToClient();
    Cvar_InitCommands();
}

// A missing or short file is fatal, and a longer one is accepted. The size check is what allows
// the caller to take the first kPaletteBytes. Both tables are loaded before the hunk mark is set,
// so they outlive every map.
std::span<uint8_t> LoadColorTable(const char* name, size_t size) {
    const std::optional<std::span<uint8_t>> table = COM_LoadFileToHunk(name);
    if (!table || table->size() < size) Sys_Error("Couldn't load %s", name);
    return *table;
}

// What only a process with a player needs.
void StartClientLayers(const hostparms_t& parms) {
    Host_IntroduceLocalPlayer();
    const std::span<uint8_t> palette = LoadColorTable("gfx/palette.lmp", kPaletteBytes);
    const std::span<uint8_t> colormap = LoadColorTable("gfx/colormap.lmp", kColorMapBytes);
    VID_Init(palette.first<kPaletteBytes>(), colormap.data(), kExtensionNames);
    Chase_ResetAutoDust();
    Cvar_RegisterVariable(pr_checkextension);
    Draw_Init();
    // Hooks into drawing and sound are set only after the layer behind them has started. A
    // dedicated server does not set them here.
    core_hooks.show_disc_icon = Draw_ShowDiscIcon;
    SCR_Init();
    client_hooks.update_screen = SCR_UpdateScreen;
    net_hooks.show_progress = SCR_UpdateScreen;
    net_hooks.connect_succeeded = Menu_ConnectSucceeded;
    net_hooks.connect_failed = Menu_ConnectFailed;
    R_Init();
    render_hooks.local_map_name = [] { return sv.active ? std::optional(sv.name) : std::nullopt; };
    S_Init(parms.heap_size);
    core_hooks.local_sound = S_LocalSound;
    CDAudio_Init();
    Sbar_Init();
    CL_Init();
    Menu_CustomInit();
    IN_Init();
    Host_RegisterBroadcastCommands();
}

void StartLayers(const hostparms_t& parms) {
    StartCommonLayers(parms);
    Host_PrintBuildStamp();
    Con_Printf("%4.1f megabyte heap\n", Megabytes(parms.heap_size));
    R_InitNoTexture();
    Con_Printf("Kestrune %s\n", host.dedicated ? "dedicated server" : "game engine");
    if (!host.dedicated) StartClientLayers(parms);
    Env_Init();
}

}  // namespace

void Host_Init(hostparms_t parms) {
    // Settled before StartLayers, because NET_Init and the choice of layers depend on it.
    host.dedicated = COM_CheckParm("-dedicated") != 0;
    cls.state = host.dedicated ? ConnectionState::Dedicated : ConnectionState::Disconnected;
    parms.heap_size = CheckedHeapSize(parms.heap_size);
    // Host_Frame normally recovers from these errors. During start-up there is no frame to return
    // to, so both are made fatal.
    try {
        StartLayers(parms);
    } catch (const HostError& error) {
        Sys_Error("Host_Error: %s\n", error.what());
    } catch (const GameEnded& end) {
        Sys_Error("Host_EndGame: %s\n", end.what());
    }

    // Only queues the script. Its settings are not in force until the command buffer runs.
    Cbuf_InsertText(COM_TempPrintf("exec %s\n", kStartupScript));
    Hunk_AllocName(0, "-HOST_HUNKLEVEL-");
    // Taken after all layers have started, so that what they allocated stays below the mark. Taken
    // earlier, the first map change would free memory still in use.
    host.host_hunklevel = Hunk_LowMark();
    host_initialized = true;
    Sys_Printf("========Zarnu Initialized=========\n");
}

// Server, client and models let go of the old map before the memory under it is freed. With the
// order reversed, they would still point into freed memory.
void Host_ClearMemory() {
    Con_DevPrintf("Clearing memory\n");
    SV_ClearState();
    CL_ForgetMap();
    Mod_FlagAllForReload();
    COM_RemoveEmbeddedPacks();
    Hunk_Check();
    if (host.host_hunklevel != 0) Hunk_FreeToLowMark(host.host_hunklevel);
}

void Host_Shutdown() {
    if (host.shut_down) {
        std::puts("recursive shutdown");
        return;
    }
    // Set before the work starts, so that a second call from within the shutdown returns at once.
    host.shut_down = true;

    // The program may be ending because no descriptor is left: the configuration is then not written, and the rest of
    // the shutdown still runs.
    platform::OnDescriptorsExhausted([] {});
    // Nothing is written before the settings have run, since values not yet read from the scripts
    // would replace the player's own.
    if (host_initialized && !host.dedicated && Cbuf_SettingsHaveRun()) Host_WriteConfiguration();
    Host_ShutdownServer(true);  // After a signal or a fatal error, the clients have not been told yet.
    // This and the CD and sound shutdowns also run on a dedicated server, which never started
    // those layers, so they must bear being called without their Init.
    CL_Disconnect();
    CDAudio_Shutdown();
    NET_Shutdown();
    S_Shutdown();
    // Input and video were started only for a process with a player.
    if (host.dedicated) return;
    IN_Shutdown();
    VID_Shutdown();
}

// The time and date at which this source file was compiled. Rebuilding other files alone does not
// change them.
void Host_PrintBuildStamp() { Con_Printf("Exe: %s\n", __TIME__ " " __DATE__); }

bool Host_IsDedicated() { return host.dedicated; }
