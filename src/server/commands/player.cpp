// The commands of players among themselves: names and colours, chat, pausing, kicking and the player lists.
#include <algorithm>
#include <numeric>

#include "core/cmd.h"
#include "core/console.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "core/player_colors.h"
#include "core/text.h"
#include "net/net.h"
#include "platform/terminal.h"
#include "server/clients.h"
#include "server/commands.h"
#include "server/local_player.h"
#include "server/messages.h"

namespace {

// Lets players rename and recolour themselves, talk, pause and kick. Most lines pass through a
// handler twice: typed here, the line is forwarded, and on the server the same handler runs with
// host_client as the sender's slot. IsLocal tells the two passes apart. The name and color
// commands store the choice in a variable on the first pass, and change the slot and tell
// everybody on the second. With a server running here, status and kick act at once.
constexpr size_t kMaxChosenName = 15;
// ChatLine adds a newline after cutting, so a chat line has at most 255 characters and a private
// one 1023.
constexpr size_t kMaxChatLine = 254;
constexpr size_t kMaxPrivateLine = 1022;

bool IsLocal() { return cmd_source == CommandSource::Local; }

// For the commands that the owner of a server runs directly.
bool ForwardedWithoutServer() {
    // True means that the line has been sent on and the handler must stop. A line that came from a
    // client is not forwarded again.
    if (!IsLocal() || sv.active) return false;
    Cmd_SendToServer();
    return true;
}

void Reply(const std::string& text) {
    if (IsLocal()) {
        Con_Print(text);
    } else {
        SV_SendText(*host_client, svc_print, text);
    }
}

// The first match in slot order wins, and case does not matter. Of two players with the same name,
// the one in the later slot can be kicked only by number.
client_t* FindClient(std::string_view name, bool must_be_spawned) {
    for (client_t& client : svs.clients()) {
        if ((must_be_spawned ? client.spawned() : client.active) && EqualsNoCase(client.name, name)) return &client;
    }
    return nullptr;
}

void ReplyWithPlayer(const client_t& client) {
    // A client that connected 3725 seconds ago is listed with 1:02:05. The number in front is the
    // slot plus one, the same that "kick #" takes.
    const int seconds = ToInt(NET_Time() - client.netconnection->connect_time);
    Reply(COM_TempPrintf("#%-2u %-16.16s  %3i  %2i:%02i:%02i\n", static_cast<unsigned>(client.slot() + 1), client.name,
                         ToInt(client.edict().frags()), seconds / 3600, seconds / 60 % 60, seconds % 60));
    Reply("   " + client.netconnection->address + "\n");
}

void Host_Status_f() {
    if (ForwardedWithoutServer()) return;
    Reply("host:    " + hostname.string + "\n");
    Reply(COM_TempPrintf("version: %4.2f\n", kServerVersion));
    if (const auto address = NET_LocalAddress(Transport::TcpIp)) Reply("tcp/ip:  " + *address + "\n");
    if (const auto address = NET_LocalAddress(Transport::Ipx)) Reply("ipx:     " + *address + "\n");
    Reply("map:     " + sv.name + "\n");
    Reply(COM_TempPrintf("players: %i active (%i max)\n\n", net_activeconnections, svs.maxclients));
    for (const client_t& client : svs.clients()) {
        if (client.active) ReplyWithPlayer(client);
    }
}

void Host_Ping_f() {
    if (!SV_SenderOrForward()) return;
    Host_ClientPrint("Client ping times:\n");
    for (const client_t& client : svs.clients()) {
        if (!client.active) continue;
        const float total = std::accumulate(client.ping_times.begin(), client.ping_times.end(), 0.0f);
        // The samples are in seconds and the list shows milliseconds: an average of 0.25 prints as
        // 250.
        Host_ClientPrint("%4i %s\n", ToInt(total / kPingSamples * 1000), client.name);
    }
}

void Rename(client_t& client, const std::string& name) {
    // This is a view of the slot's own name, not a copy, so the comparison and the message below
    // must come before set_name.
    const std::string_view old_name = client.name;
    Con_DevPrintf("host_client->name is '%s'\n", client.name);
    // The first real name replaces the placeholder that SV_ConnectClient sets, and is not reported
    // as a renaming.
    if (!old_name.empty() && old_name != "unconnected" && old_name != name) {
        Con_Printf("%s renamed to %s\n", client.name, name.c_str());
    }
    client.set_name(name);
    client.edict().set_netname(PR_BufferString(client.name));
    Con_DevPrintf("Sending new name to server...\n");
    // The size counts the command byte, the slot byte, and the name with its closing zero: "Bob"
    // takes 6 bytes.
    SV_WriteName(SV_ReliableBroadcast(3 + name.size()), client.slot(), name);
}

void Host_Name_f() {
    const std::string current = Cvar_VariableString("_cl_name");
    Con_DevPrintf("\"name\" is \"%s\"\n", current.c_str());
    if (Cmd_Argc() == 1) {
        Con_Printf("\"name\" is \"%s\"\n", current.c_str());
        return;
    }

    // A single argument is taken as parsed, and several are taken as one line, so a name with a
    // space works without quotes. Either way it is cut to 15 characters.
    const std::string name = (Cmd_Argc() == 2 ? Cmd_Argv(1) : Cmd_Args()).substr(0, kMaxChosenName);
    if (!IsLocal()) {
        Rename(*host_client, name);
    } else if (name != current) {
        // The variable keeps the choice even without a connection; the server hears of it now only
        // if there is one.
        Cvar_Set("_cl_name", name);
        if (core_hooks.client_connected()) Cmd_SendToServer();
    }
}

void Host_Color_f() {
    if (Cmd_Argc() == 1) {
        const int colors = ToInt(Cvar_VariableValue("_cl_color"));
        Con_Printf("\"color\" is \"%i %i\"\n", ShirtColor(colors), TrousersColor(colors));
        Con_Printf("color <0-13> [0-13]\n");
        return;
    }

    const auto color = [](int argument) {
        // The mask comes before the cap, so a negative number cannot slip through below zero: -1
        // turns into the mask's own value and is then capped.
        return std::min(ParseInt(Cmd_Argv(argument)).value_or(0) & kColorMask, kWearableColors - 1);
    };
    // One argument dresses both halves: "color 4" means the same as "color 4 4".
    const int colors = PackColors(color(1), color(Cmd_Argc() == 2 ? 1 : 2));
    if (IsLocal()) {
        Cvar_SetValue("_cl_color", static_cast<float>(colors));
        if (core_hooks.client_connected()) Cmd_SendToServer();
    } else {
        SV_SetClientColors(*host_client, colors);
    }
}

// The command's arguments behind a prefix, as one line.
std::string ChatLine(const std::string& prefix, size_t max_length) {
    std::string_view text = Cmd_Args();
    // Quotes around the whole text are dropped, so say "hello" and say hello give the same line. A
    // closing quote is removed only if there was an opening one.
    if (text.starts_with('"')) {
        text.remove_prefix(1);
        if (text.ends_with('"')) text.remove_suffix(1);
    }
    // The newline is added after the cut, so even a shortened line ends in one.
    return (prefix + std::string(text)).substr(0, max_length) + "\n";
}

void Host_Say(bool team_only) {
    // An operator without a player has no slot to speak from. The line is then handled here under
    // the host's name, and SV_SenderOrForward is not called, as it would forward it.
    const bool from_operator = IsLocal() && !SV_LocalPlayer().Exists();
    const client_t* const sender = from_operator ? nullptr : SV_SenderOrForward();
    if ((!sender && !from_operator) || Cmd_Argc() < 2) return;

    const std::string speaker = sender ? std::string(sender->name) + ": " : "<" + hostname.string + "> ";
    const std::string line = ChatLine(kChatMarker + speaker, kMaxChatLine);
    // This can be true only with a sender, which is what lets the loop look up the sender's team.
    // An operator's line goes to every spawned client.
    const bool for_team = sender && team_only && teamplay.on();
    for (client_t& client : svs.clients()) {
        if (!client.spawned() || (for_team && client.edict().team() != sender->edict().team())) continue;
        SV_SendText(client, svc_print, line);
    }
    // Skips the chat marker at the front of the line, which is there for the clients.
    Sys_Printf("%s", line.c_str() + 1);
}

void Host_Say_f() { Host_Say(false); }
void Host_SayTeam_f() { Host_Say(true); }

void Host_Tell_f() {
    const client_t* const sender = SV_SenderOrForward();
    if (!sender || Cmd_Argc() < 3) return;
    // Only spawned clients are found. With no match nothing is sent, and the sender is not told.
    if (client_t* const listener = FindClient(Cmd_Argv(1), true)) {
        SV_SendText(*listener, svc_print, ChatLine(std::string(sender->name) + ": ", kMaxPrivateLine));
    }
}

void Host_Kill_f() {
    const edict_t* const player = SV_PlayerOrForward();
    if (!player) return;
    if (player->health() <= 0) {
        Host_ClientPrint("Can't suicide -- allready dead!\n");
    } else {
        SV_RunEntryPoint(EntryPoint::ClientKill, *player);
    }
}

void Host_Pause_f() {
    const edict_t* const player = SV_PlayerOrForward();
    if (!player) return;
    if (!pausable.on()) {
        Host_ClientPrint("Pause not allowed.\n");
        return;
    }
    // Switched before anything is written, because both the text and the message below report the
    // new state.
    sv.paused = !sv.paused;
    const std::string_view name = player->netname();
    SV_PrintToAllClients(sv.paused ? "%.*s paused the game\n" : "%.*s unpaused the game\n",
                         static_cast<int>(name.size()), name.data());
    sizebuf_t& message = SV_ReliableBroadcast(2);
    SZ_WriteByte(message, svc_setpause);
    SZ_WriteByte(message, sv.paused);
}

client_t* ClientByNumber(std::string_view text) {
    const int number = ToInt(COM_TextToFloat(text));
    // Numbers count from 1, so number 1 is slot 0. The range is checked before the slot is read.
    if (number < 1 || number > svs.maxclients || !svs.slots[number - 1].active) return nullptr;
    return &svs.slots[number - 1];
}

std::string KickerName() {
    if (!IsLocal()) return host_client->name;
    return SV_LocalPlayer().Exists() ? Cvar_VariableString("_cl_name") : "Console";
}

// Parses tokens off the front of the raw line and returns the rest as typed, with its inner
// spacing. For "kick # 2 too loud" a count of 2 removes "#" and "2" and leaves "too loud".
std::string ArgumentsAfter(int count) {
    std::string_view text = Cmd_Args();
    for (int i = 0; i < count; i++) COM_ParseToken(text);
    // If only spaces are left, the search returns npos. Limiting that to the size gives an empty
    // string, where substr would otherwise throw.
    return std::string(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

void Host_Kick_f() {
    // In a deathmatch players may not kick one another, but a line typed at the server still
    // works.
    if (ForwardedWithoutServer() || (!IsLocal() && pr_globals.deathmatch() != 0)) return;

    // The "#" must stand apart: "kick # 2" means the second slot, while "kick #2" looks for a
    // player of that name.
    const bool by_number = Cmd_Argc() > 2 && Cmd_Argv(1) == "#";
    // By name, a client that is still signing on can be kicked too.
    client_t* const target = by_number ? ClientByNumber(Cmd_Argv(2)) : FindClient(Cmd_Argv(1), false);
    if (!target) return;
    // The game ends for everybody when the player who hosts it leaves.
    if (!IsLocal() && (target == host_client || (target->netconnection->local && !host_client->netconnection->local)))
        return;

    // Any argument after the first asks for a reason, even one that leaves it empty ("kick # 2").
    const bool gives_reason = Cmd_Argc() > 2;
    const std::string reason = gives_reason ? ": " + ArgumentsAfter(by_number ? 2 : 1) : "";
    // The text only waits in the target's buffer. The drop that follows is not a crash, so its
    // goodbye can carry the text along.
    SV_SendText(*target, svc_print, "Kicked by " + KickerName() + reason + "\n");
    SV_DropClient(*target, false);
}

}  // namespace

client_t* SV_SenderOrForward() {
    if (!IsLocal()) return host_client;
    Cmd_SendToServer();
    return nullptr;
}

edict_t* SV_PlayerOrForward() {
    const client_t* const sender = SV_SenderOrForward();
    return sender && sender->has_player() ? &sender->edict() : nullptr;
}

void SV_RegisterPlayerCommands() {
    Cmd_AddCommands({
        {"status", Host_Status_f},
        {"name", Host_Name_f},
        {"say", Host_Say_f},
        {"say_team", Host_SayTeam_f},
        {"tell", Host_Tell_f},
        {"color", Host_Color_f},
        {"kill", Host_Kill_f},
        {"pause", Host_Pause_f},
        {"kick", Host_Kick_f},
        {"ping", Host_Ping_f},
    });
}
