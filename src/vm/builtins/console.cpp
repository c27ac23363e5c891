// Builtins that reach the console: prints, errors, variables and commands.
#include "core/console.h"

#include "core/cmd.h"
#include "core/error.h"
#include "core/text.h"
#include "vm/builtins.h"
#include "vm/builtins/groups.h"

namespace {

// These end or replace the game, and with it the program that is running, or a connection that is being read.
constexpr std::string_view kDisruptiveCommands[] = {
    "map",      "changelevel", "restart", "load",       "connect", "reconnect", "disconnect", "record", "playdemo",
    "timedemo", "stopdemo",    "demos",   "startdemos", "kick",    "listen",    "port",       "quit",
};

void PF_BreakStatement() {
    Con_Printf("break statement\n");
    Sys_Error("break statement");
}

void PF_ServerError(JoinedText message) {
    PR_ReportError("SERVER", message);
    Host_Error("Program error");
}

void PF_DeveloperPrint(JoinedText message) {
    Con_DevPrintf("%.*s", static_cast<int>(message.text.size()), message.text.data());
}
void PF_ConsolePrint(std::string_view text) { Con_Print(text); }

void PF_TraceOn() { PR_SetTracing(true); }
void PF_TraceOff() { PR_SetTracing(false); }

float PF_CvarValue(std::string_view name) { return Cvar_VariableValue(name); }
string_t PF_CvarString(std::string_view name) { return PR_TempString(Cvar_VariableString(name)); }
void PF_SetCvar(std::string_view name, std::string_view value) { Cvar_Set(name, value); }
// Programs know the same builtin under a second number too.
constexpr auto PF_SetCvarString = PF_SetCvar;
void PF_SetCvarFloat(std::string_view name, float value) { Cvar_Set(name, COM_TempPrintf("%f", value)); }

// The value may well be something that a player typed, and must not get out of its quotes.
void PF_RegisterCvar(std::string_view name, std::string_view value) {
    if (IsPlainArgument(name) && IsQuotable(value)) {
        Cbuf_AddText(COM_TempPrintf("set %.*s \"%.*s\"\n", static_cast<int>(name.size()), name.data(),
                                    static_cast<int>(value.size()), value.data()));
    } else {
        Con_Printf("Can't set %.*s: bad characters in the name or the value\n", static_cast<int>(name.size()),
                   name.data());
    }
}

void PF_LocalCommand(std::string_view text) { Cbuf_AddText(text); }

void PF_ExecuteCommand(std::string_view text) {
    const std::string command(text);  // What runs first may overwrite or free the string.
    PR_SelectProgset(pr_progs);       // As commands expect. The interpreter selects the caller again.
    Cbuf_ExecuteNow(command, kDisruptiveCommands);
}

constexpr BuiltinRow kRows[] = {
    {6, Builtin<PF_BreakStatement>}, {10, Builtin<PF_ServerError>},    {25, Builtin<PF_DeveloperPrint>},
    {29, Builtin<PF_TraceOn>},       {30, Builtin<PF_TraceOff>},       {45, Builtin<PF_CvarValue>},
    {46, Builtin<PF_LocalCommand>},  {72, Builtin<PF_SetCvar>},        {93, Builtin<PF_RegisterCvar>},
    {97, Builtin<PF_CvarString>},    {174, Builtin<PF_SetCvarString>}, {175, Builtin<PF_ExecuteCommand>},
    {176, Builtin<PF_SetCvarFloat>}, {178, Builtin<PF_ConsolePrint>},
};

}  // namespace

void PR_RegisterConsoleBuiltins() { PR_RegisterBuiltins(kRows); }
