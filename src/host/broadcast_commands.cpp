// Hands a listen server's settings to its clients, as commands for their consoles.
#include "core/cmd.h"
#include "core/cvar.h"
#include "core/text.h"
#include "host/commands.h"
#include "server/messages.h"

namespace {

constexpr size_t kLongestLine = 1023;

bool IsServerSetting(const cvar_t& variable) {
    return variable.flags.has(CvarFlag::Server) || variable.name.find("sv_") != std::string::npos;
}

void Host_SendSettings_f() {
    for (const cvar_t* variable : Cvar_All()) {
        if (!IsServerSetting(*variable)) continue;
        // A value that ends its quotes early, or loses them to a cut, would run as commands on every client.
        const std::string line = variable->name + " \"" + variable->string + "\"\n";
        if (!IsPlainArgument(variable->name) || !IsQuotable(variable->string) || line.size() > kLongestLine) continue;
        for (client_t& client : svs.clients()) {
            if (client.spawned()) SV_SendText(client, svc_stufftext, line);
        }
    }
}

}  // namespace

void Host_RegisterBroadcastCommands() { Cmd_AddCommand("sv2cl_settings", Host_SendSettings_f); }
