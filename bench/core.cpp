// Starts the engine's core, once.
#include "bench/core.h"

#include "core/args.h"
#include "core/cmd.h"
#include "core/common.h"
#include "core/console.h"
#include "core/host_state.h"
#include "core/memory.h"

namespace {

struct Core {
    Core() {
        base.LinkSample();
        COM_InitArgv({});
        Memory_Init(64 << 20);
        Cmd_Init();
        COM_Init(base.path());
        Host_RegisterVariables();
        Con_Init();
    }

    TempDir base;
};

}  // namespace

const TempDir& StartCore() {
    // The static runs the constructor on the first call only, and core lasts until the process
    // exits, so the reference returned stays good for the whole run.
    static const Core core;
    return core.base;
}
