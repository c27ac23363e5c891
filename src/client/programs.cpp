// Loading the client's programs, and calling into them.
#include "client/programs.h"

#include <optional>

#include "client/variables.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/host_state.h"
#include "scene/client_state.h"
#include "vm/builtins.h"

namespace {

constexpr int kRegisterCommandBuiltin = 173;
constexpr int kCommandArguments = 6;
constexpr size_t kMaxArgumentLength = 199;

// Static, so the text stays in place after CL_ProgsCommand returns, until the next such command
// overwrites it.
std::array<std::array<char, kMaxArgumentLength + 1>, kCommandArguments> command_arguments;
std::optional<func_t> stat_function;  // none until it has been looked for

// One handler serves every command that the programs register: the command's own name, argument 0,
// is also the name of the function to call.
void CL_ProgsCommand() {
    if (!pr_conproc.loaded()) return;
    PR_SelectProgset(pr_conproc);
    for (int index = 0; index < kCommandArguments; ++index) {
        auto& text = command_arguments[index];
        // Cleared first because copy adds no terminator. At most 199 characters are copied, so the
        // last byte stays zero.
        text = {};
        Cmd_Argv(index + 1).copy(text.data(), kMaxArgumentLength);
        PR_SetParm(index, PR_BufferString(text.data()));
    }
    const std::string function = Cmd_Argv(0);
    PR_CallProgsetFunction(function, pr_conproc);
}

void PF_RegisterProgsCommand(std::string_view name) {
    if (host_initialized) {
        Con_Printf("Can't add the command \"%s\" after start-up\n", std::string(name).c_str());
        return;
    }
    Cmd_AddCommand(name, CL_ProgsCommand);
}

}  // namespace

void CL_LoadPrograms() {
    constexpr BuiltinRow kRows[] = {{kRegisterCommandBuiltin, Builtin<PF_RegisterProgsCommand>}};
    // Must come before the call of "Loaded" below, in which a program can already register its
    // commands.
    PR_RegisterBuiltins(kRows);

    // The function found before belongs to the old program, so it has to be looked up again.
    stat_function.reset();
    PR_LoadProgset("fx.dat", pr_fx);
    PR_LoadProgset("clhud.dat", pr_clhud);
    PR_LoadProgset("conproc.dat", pr_conproc);
    // Set before "Loaded" runs, so the program has a clock from its first call. It is a pointer,
    // so it follows cl.time without further updates.
    pr_conproc.clock = &cl.time;
    PR_CallProgsetFunction("Loaded", pr_conproc);
}

void CL_RunNewMapProgram() { PR_CallProgsetFunction("NewMap", pr_conproc); }

void CL_StatUpdate(int stat) {
    if (!pr_clhud.loaded()) return;
    // Looked up once per load, at the first update, whatever the search returns. Stats can change
    // with every message, so a search by name each time would be wasteful.
    if (!stat_function) stat_function = PR_FindProgsetFunction("StatUpdate", pr_clhud);
    PR_CallProgsetFunctionFloat(*stat_function, pr_clhud, static_cast<float>(stat));
}

void CL_RunPrecacheProgram() {
    if (cl_fxprog.on()) PR_CallProgsetFunction("PrecacheClient", pr_conproc);
}

void CL_RunFrameProgram() {
    if (cl_fxprog.on()) PR_CallProgsetFunction("FrameSounds", pr_conproc);
}

bool CL_RunEffectProgram(std::string_view function, const EffectPlace& place) {
    // False means that no effect program took the call, and it is also what a program's result of
    // zero gives, so a caller cannot tell the two apart.
    if (!cl_fxprog.on() || !pr_fx.loaded()) return false;
    PR_SelectProgset(pr_fx);
    PR_SetParm(0, place.first);
    PR_SetParm(2, place.second);
    return static_cast<bool>(PR_CallProgsetFunction(function, pr_fx));
}
