// The client's start-up, and its commands for connecting and for looking at its state.
#include "client/beams.h"
#include "client/builtins.h"
#include "client/client.h"
#include "client/demo.h"
#include "client/input.h"
#include "client/locations.h"
#include "client/macros.h"
#include "client/programs.h"
#include "client/triggers.h"
#include "client/variables.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/hooks.h"
#include "core/text.h"
#include "model/model.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/screen_state.h"
#include "sound/builtin_sounds.h"

namespace {

// The server sends this before it changes the map.
void CL_Reconnect_f() {
    // A demo has played the whole new signon by the time that the command runs.
    if (cls.demoplayback) return;
    SCR_BeginLoading();
    cls.signon = kSignonNone;
}

// The tokeniser makes a token of each colon in "host:port".
std::string HostArgument() {
    std::string host = Cmd_Argv(1);
    for (int i = 2; Cmd_Argv(i) == ":"; i += 2) host += ':' + Cmd_Argv(i + 1);
    return host;
}

void CL_Connect_f() {
    cls.demonum = kDemoLoopOff;
    if (cls.demoplayback) CL_Disconnect();
    CL_EstablishConnection(HostArgument());
    CL_Reconnect_f();
}

void CL_Disconnect_f() {
    CL_DisconnectCommand();
    SCR_EndLoading();
}

void CL_PrintEntities_f() {
    for (int number = 0; number < cl.num_entities; ++number) {
        const entity_t& entity = cl_entities[number];
        Con_Printf("%3i:", number);
        if (!entity.model) {
            Con_Printf("EMPTY\n");
            continue;
        }
        Con_Printf("%s:%2i  (%5.1f,%5.1f,%5.1f) [%5.1f %5.1f %5.1f]\n", entity.model->name.c_str(), entity.frame,
                   entity.origin.x, entity.origin.y, entity.origin.z, entity.angles.x, entity.angles.y,
                   entity.angles.z);
    }
}

// Only the values change. The texts are what config.cfg keeps, so the fog lasts for this run only.
void CL_Fog_f() {
    if (Cmd_Argc() == 1)
        return Con_Printf("\"fog\" is \"%f %f %f\"\n", gl_fogred.value, gl_foggreen.value, gl_fogblue.value);
    gl_fogenable.value = 1;
    gl_fogred.value = COM_TextToFloat(Cmd_Argv(1));
    gl_foggreen.value = COM_TextToFloat(Cmd_Argv(2));
    gl_fogblue.value = COM_TextToFloat(Cmd_Argv(3));
}

void CL_Viewpos_f() {
    const Vec3 origin = CL_ViewEntity().origin;
    Con_Printf("Viewpos: (%i %i %i) %i %i %i\n", ToInt(origin.x), ToInt(origin.y), ToInt(origin.z),
               ToInt(cl.viewangles[kPitch]), ToInt(cl.viewangles[kYaw]), ToInt(cl.viewangles[kRoll]));
}

void CL_Mapname_f() {
    const std::string name(cl.worldmodel ? CL_MapName(cl.worldmodel->name) : "");
    Con_Printf("\"mapname\" is \"%s\"\n", name.c_str());
}

// The timer itself runs with the renderer's frames.
void CL_SetCrono_f() {
    if (Cmd_Argc() != 3 && Cmd_Argc() != 4) {
        Con_Printf("setcrono <delay> <command> <times>\n");
        Con_Printf("times = -1, forever. %d\n", Cmd_Argc());
        return;
    }
    Cvar_Set("cronostep", Cmd_Argv(1));
    Cvar_Set("cronocmd", Cmd_Argv(2));
    Cvar_Set("crono", Cmd_Argv(3));
    Cvar_Set("cronotime", "0");
    Con_Printf("cmd:%s,times %f, step %f\n", Cvar_VariableString("cronocmd").c_str(), Cvar_VariableValue("crono"),
               Cvar_VariableValue("cronostep"));
}

}  // namespace

void CL_InitHostCommands() {
    Cmd_AddCommands({{"connect", CL_Connect_f}, {"reconnect", CL_Reconnect_f}});
    CL_InitDemoLoop();
}

void CL_Init() {
    core_hooks.client_connected = [] { return cls.connected(); };
    core_hooks.send_command = [](std::string_view line) { CL_SendCommand(line); };
    core_hooks.expand_macros = CL_ParseMacroString;

    CL_RegisterVariables();
    CL_InitInput();
    S_PrecacheBuiltinSounds();
    CL_InitBeams();
    CL_InitDemos();
    CL_InitTriggers();
    CL_InitLocations();
    CL_InitMacros();
    Cmd_AddCommands({
        {"entities", CL_PrintEntities_f},
        {"disconnect", CL_Disconnect_f},
        {"fog", CL_Fog_f},
        {"tracepos", [] {}},  // Accepted so that scripts which use it run without complaint.
        {"viewpos", CL_Viewpos_f},
        {"mapname", CL_Mapname_f},
        {"setcrono", CL_SetCrono_f},
    });
    CL_RegisterBuiltins();
    CL_LoadPrograms();
}
