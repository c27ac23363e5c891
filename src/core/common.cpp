/*
 * Start-up steps in order: the variable reads "0" until the last one copies the command line into
 * it.
 */
#include "core/common.h"

#include "core/args.h"
#include "core/cmd.h"
#include "core/cvar.h"
#include "core/files.h"

namespace {

cvar_t cmdline{"cmdline", "0", CvarFlag::Server};

}  // namespace

void COM_Init(std::string_view basedir) {
    Cvar_RegisterVariable(cmdline);
    Cmd_AddCommand("path", COM_PrintSearchPath);
    COM_InitFilesystem(basedir);
    Cvar_Set(cmdline, COM_CommandLine());
}
