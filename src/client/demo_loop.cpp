// The list of demos that play in turn while nobody plays.
#include "client/client.h"
#include "client/demo.h"
#include "client/hooks.h"
#include "core/cmd.h"
#include "core/console.h"
#include "scene/client_state.h"

namespace {

// Plays a list of demos one after another by queueing a playdemo command for one at a time. The
// startdemos command fills cls.demos, and cls.demonum is both the cursor into it and, as
// kDemoLoopOff, the switch that stops the cycle. CL_NextDemo plays the entry under the cursor and
// moves on, so the next call starts the following one.
constexpr size_t kMaxDemoNameLength = 15;

void CL_StartDemos_f() {
    if (cls.dedicated()) {
        if (!client_hooks.server_active()) Cbuf_AddText("map start\n");
        return;
    }
    int count = Cmd_Argc() - 1;
    if (count > kMaxLoopDemos) {
        Con_Printf("Max %i demos in demoloop\n", kMaxLoopDemos);
        count = kMaxLoopDemos;
    }
    Con_Printf("\n%i demo(s) in loop\n", count);
    for (int index = 0; index < count; ++index) cls.demos[index] = Cmd_Argv(index + 1).substr(0, kMaxDemoNameLength);

    // The names are stored in any case, but a running server, a playing demo or a loop already off
    // keeps them from starting.
    const bool idle = !client_hooks.server_active() && cls.demonum != kDemoLoopOff && !cls.demoplayback;
    cls.demonum = idle ? 0 : kDemoLoopOff;
    CL_NextDemo();
}

void CL_Demos_f() {
    if (cls.dedicated()) return;
    if (cls.demonum == kDemoLoopOff) cls.demonum = 1;
    CL_DisconnectCommand();
    CL_NextDemo();
}

}  // namespace

void CL_InitDemoLoop() {
    Cmd_AddCommands({{"startdemos", CL_StartDemos_f}, {"demos", CL_Demos_f}});
    Cmd_AddCommand("stopdemo", [] {
        if (cls.demoplayback) CL_Disconnect();
    });
    Cvar_RegisterVariable(demopause);
}

void CL_NextDemo() {
    if (cls.demonum == kDemoLoopOff) return;
    // An empty name ends the list: with names in slots 0 to 2 only, demonum 3 wraps to 0. The
    // bound is tested first, before demonum is used as an index.
    if (cls.demonum >= kMaxLoopDemos || cls.demos[cls.demonum].empty()) cls.demonum = 0;
    if (cls.demos[cls.demonum].empty()) {
        Con_Printf("No demos listed with startdemos\n");
        cls.demonum = kDemoLoopOff;
        CL_Disconnect();
        return;
    }
    SCR_BeginLoading();
    Cbuf_InsertText("playdemo " + cls.demos[cls.demonum++] + "\n");
}
