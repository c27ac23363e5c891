// The network layer's start-up and shutdown, its settings and commands, and the way through the drivers to a peer.
#include "net/net.h"

#include <algorithm>
#include <vector>

#include "core/args.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/error.h"
#include "core/host_state.h"
#include "core/text.h"
#include "net/connection.h"
#include "net/driver.h"
#include "net/environment.h"
#include "net/hooks.h"
#include "net/poll.h"
#include "net/search.h"

// Starts the drivers, keeps those that work in a list, and passes connecting, listening and
// accepting on to them in order. The listening flag and the port live in one file-wide record,
// which the console commands and the start-up options change. Connecting by name may first run a
// search that blocks until it is over, because the host cache translates listed names into
// addresses. NET_Init must come before the connection calls, since the driver list is empty until
// then.
cvar_t hostname{"hostname", kUnnamedHost};

namespace {

constexpr int kDefaultPort = 26000;
constexpr int kMaxHostPort = 65534;

// There is no serial driver; these only keep their place in config.cfg.
cvar_t serial_settings[] = {
    {"_config_com_port", "0x3f8", CvarFlag::Archive},   {"_config_com_irq", "4", CvarFlag::Archive},
    {"_config_com_baud", "57600", CvarFlag::Archive},   {"_config_com_modem", "1", CvarFlag::Archive},
    {"_config_modem_dialtype", "T", CvarFlag::Archive}, {"_config_modem_clear", "ATZ", CvarFlag::Archive},
    {"_config_modem_init", "", CvarFlag::Archive},      {"_config_modem_hangup", "AT H", CvarFlag::Archive},
};

struct {
    std::vector<net_driver_t*> drivers;
    bool listening = false;
    int default_port = kDefaultPort;
    // The port in use now. NET_SetHostPort changes it alone, while "port" and the command line set
    // both fields.
    int port = kDefaultPort;
} net;

int PortFromCommandLine() {
    // The first option found in this order wins, and the others are then not looked at.
    for (const std::string_view option : {"-port", "-udpport", "-ipxport"}) {
        if (!COM_CheckParm(option)) continue;
        const std::string_view text = COM_ParmValue(option).value_or("");
        const int port = COM_TextToInt(text);
        // The check for a digit refuses text such as "abc" or "-5", whatever number the conversion
        // makes of it.
        if (text.empty() || !IsDigit(text[0]) || port < 0 || port > UINT16_MAX) {
            Sys_Error("NET_Init: you must specify a number after -port");
        }
        return port;
    }
    return kDefaultPort;
}

// Returns what went wrong, if anything. A failure leaves the wish to listen standing, so that "port" tries again.
std::string SetListening(bool on) {
    net.listening = on;
    std::string failures;
    // A failing driver does not stop the others from being told, and their messages are joined.
    for (net_driver_t* driver : net.drivers) failures += driver->Listen(on);
    return failures;
}

void NET_Listen_f() {
    if (Cmd_Argc() != 2) return Con_Printf("\"listen\" is \"%u\"\n", net.listening ? 1u : 0u);
    Con_Print(SetListening(COM_TextToInt(Cmd_Argv(1)) != 0));
}

void NET_MaxPlayers_f() {
    const ServerStatus server = net_hooks.server_status();
    if (Cmd_Argc() != 2) return Con_Printf("\"maxplayers\" is \"%u\"\n", server.max_clients);
    if (server.active) return Con_Printf("maxplayers can not be changed while a server is running.\n");

    const int wanted = COM_TextToInt(Cmd_Argv(1));
    // With a limit of 16, asking for 40 gives 16 and a message; asking for 0 gives 1 silently.
    const int count = std::clamp(wanted, 1, server.client_limit);
    if (count < wanted) Con_Printf("\"maxplayers\" set to \"%u\"\n", count);

    const bool multiplayer = count > 1;
    // The command is queued only when the state has to change, so drivers that already listen are
    // left alone.
    if (multiplayer != net.listening) Cbuf_AddText(multiplayer ? "listen 1\n" : "listen 0\n");
    net_hooks.set_max_clients(count);

    // More than one player means deathmatch unless coop is on; a single player turns both off.
    Cvar_Set(deathmatch, multiplayer && !coop.on() ? "1" : "0");
    if (!multiplayer) Cvar_Set(coop, "0");
}

void NET_Port_f() {
    if (Cmd_Argc() != 2) return Con_Printf("\"port\" is \"%u\"\n", net.port);

    const int port = COM_TextToInt(Cmd_Argv(1));
    if (port < 1 || port > kMaxHostPort) return Con_Printf("Bad value, must be between 1 and 65534\n");
    net.default_port = net.port = port;
    // Drivers are told the port through Listen, so listening is switched off and on again to take
    // up the new one.
    if (net.listening) Cbuf_AddText("listen 0\nlisten 1\n");
}

void RunSearch(SearchOptions options) {
    NET_SlistCommand(options);
    while (NET_SearchInProgress()) {
        NET_Idle();
        NET_Poll();
    }
}

// What the drivers are to look for: the address of the server that is listed under this name, else the name itself.
std::string ConnectName(std::string_view host) {
    // Brings any spelling, such as "LOCAL", to the exact form that NET_Connect and the loopback
    // driver compare with.
    if (EqualsNoCase(host, kLocalHost)) return std::string(kLocalHost);
    if (!NET_FindHost(host)) RunSearch({.silent = true});
    // Looked up again because the search may have filled the cache. A name that is still not
    // listed goes to the drivers unchanged, which is how a typed address gets through.
    const hostcache_t* listed = NET_FindHost(host);
    return listed ? listed->connect_name : std::string(host);
}

// Empty unless a search finds exactly one.
std::string OnlyServer() {
    RunSearch({});
    // None or several leave the name empty, and NET_Connect then gives up.
    if (NET_HostCache().size() != 1) return {};
    const hostcache_t& only = NET_HostCache().front();
    Con_Printf("Connecting to...\n%s @ %s\n\n", only.name.c_str(), only.connect_name.c_str());
    return only.connect_name;
}

}  // namespace

void NET_Init(bool dedicated) {
    net.default_port = net.port = PortFromCommandLine();
    // A local game uses two records, one for the client's end and one for the server's. With a
    // limit of 16 this makes 17, so the client's own end does not cost a player slot. A dedicated
    // server has no such end.
    NET_AllocZSockets(net_hooks.server_status().client_limit + (dedicated ? 0 : 1));

    // Registered before the drivers start, because the LAN drivers' Init may set "hostname".
    Cvar_RegisterVariables({&net_messagetimeout, &hostname});
    for (cvar_t& setting : serial_settings) Cvar_RegisterVariable(setting);
    Cmd_AddCommands({
        {"slist", [] { NET_SlistCommand(); }},
        {"listen", NET_Listen_f},
        {"maxplayers", NET_MaxPlayers_f},
        {"port", NET_Port_f},
    });

    // The order here is the order in which drivers are asked later, so loopback has to stay first.
    for (net_driver_t* driver : {&LoopbackDriver(), &DatagramDriver()}) {
        if (driver->Init(dedicated)) net.drivers.push_back(driver);
    }

    // A dedicated server that nobody can reach is of no use, while a player can still play alone.
    const std::string failures = SetListening(dedicated || COM_CheckParm("-listen"));
    if (dedicated && !failures.empty()) Sys_Error("%s", failures.c_str());
    Con_Print(failures);

    if (const auto address = NET_LocalAddress(Transport::Ipx)) Con_DevPrintf("IPX address %s\n", address->c_str());
    if (const auto address = NET_LocalAddress(Transport::TcpIp)) Con_DevPrintf("TCP/IP address %s\n", address->c_str());
}

void NET_Shutdown() {
    // Scheduled procedures may use sockets that the drivers close, so they are cancelled first.
    // Connections are closed next, while their drivers are still running.
    NET_CancelPollProcedures();
    for (zsocket_t& connection : NET_ZSockets()) NET_Close(&connection);
    for (net_driver_t* driver : net.drivers) driver->Shutdown();
    // The list does not own the drivers, which are static objects.
    net.drivers.clear();
}

std::span<net_driver_t* const> NET_Drivers() { return net.drivers; }

double NET_Time() { return net_environment.seconds(); }

int NET_HostPort() { return net.port; }
void NET_SetHostPort(int port) { net.port = port; }
int NET_DefaultHostPort() { return net.default_port; }

zsocket_t* NET_Connect(std::string_view host) {
    const std::string name = host.empty() ? OnlyServer() : ConnectName(host);
    if (name.empty()) return nullptr;

    for (net_driver_t* driver : net.drivers) {
        // Keeps "local" from reaching the network drivers, which might look it up as a machine's
        // name.
        if (name == kLocalHost && driver != &LoopbackDriver()) continue;
        if (zsocket_t* connection = driver->Connect(name)) return connection;
    }
    // The search for the only server has listed what it found already.
    if (!host.empty()) {
        Con_Printf("\n");
        NET_PrintHostCache();
    }
    return nullptr;
}

zsocket_t* NET_CheckNewConnections() {
    // Returns at the first connection found, so the drivers after that one are not asked in this
    // call.
    for (net_driver_t* driver : net.drivers) {
        if (zsocket_t* connection = driver->CheckNewConnections()) return connection;
    }
    return nullptr;
}
