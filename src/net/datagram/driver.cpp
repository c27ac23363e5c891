// The datagram driver, which reaches other machines through each LAN driver in turn.
#include "net/driver.h"

#include <vector>

#include "core/args.h"
#include "core/cmd.h"
#include "net/datagram/control.h"
#include "net/environment.h"
#include "net/stats.h"

namespace {

// Presents every LAN driver that has started as a single network driver. Init fills this list and
// Shutdown empties it; the calls in between walk it in order and do nothing while it is empty.
// Searching and listening reach each entry, whereas Connect and CheckNewConnections stop at the
// first that yields a connection. An entry answers requests only after Listen has opened its
// accept socket.
std::vector<Lan> lans;

bool OpenAcceptSocket(Lan& lan) {
    // A socket already on the right port is kept, so listening again does not disturb requests
    // that wait on it.
    if (lan.accept && lan.accept->address().port == NET_HostPort()) return true;

    // The old socket is closed first. If the new one cannot be opened, this LAN no longer listens
    // at all.
    lan.accept.reset();
    lan.accept = lan.driver->OpenSocket(static_cast<uint16_t>(NET_HostPort()));
    if (!lan.accept) return false;

    // Port 0 has left the choice to the system.
    NET_SetHostPort(lan.accept->address().port);
    return true;
}

class Datagram final : public net_driver_t {
public:
    bool Init(bool) override {
        Cmd_AddCommand("net_stats", NET_Stats_f);
        // The statistics command above exists even without a LAN; the two test commands below do
        // not.
        if (COM_CheckParm("-nolan")) return false;

        for (net_landriver_t* driver : net_environment.lan_drivers) {
            if (std::unique_ptr<LanSocket> control = driver->Init()) lans.push_back({driver, std::move(control)});
        }
        Cmd_AddCommands({{"test", Datagram_Test_f}, {"test2", Datagram_Test2_f}});
        return true;
    }

    void Shutdown() override {
        Datagram_EndQueries();
        lans.clear();
    }

    std::string Listen(bool on) override {
        std::string failures;
        for (Lan& lan : lans) {
            if (!on) {
                lan.accept.reset();
            } else {
                lan.driver->LookUpLocalAddress();
                // One LAN's failure does not stop the others: the texts are joined, and an empty
                // result means that all went well.
                if (!OpenAcceptSocket(lan)) failures += lan.driver->listen_failure();
            }
        }
        return failures;
    }

    void SearchForHosts(bool ask) override {
        for (Lan& lan : lans) Datagram_SearchForHosts(lan, ask);
    }

    zsocket_t* Connect(std::string_view host) override {
        for (Lan& lan : lans) {
            const std::optional<netaddr_t> server = lan.driver->GetAddrFromName(host);
            // A LAN that cannot resolve the name is passed over. One that can may block for all
            // its connection attempts before the next is tried.
            if (zsocket_t* connection = server ? Datagram_Connect(*lan.driver, *server) : nullptr) return connection;
        }
        return nullptr;
    }

    zsocket_t* CheckNewConnections() override {
        for (Lan& lan : lans) {
            // Gives at most one connection a call; the LANs after it keep their requests waiting
            // until a later call.
            if (zsocket_t* connection = lan.accept ? Datagram_AnswerRequest(lan) : nullptr) return connection;
        }
        return nullptr;
    }
};

}  // namespace

net_driver_t& DatagramDriver() {
    static Datagram driver;
    return driver;
}

std::span<Lan> Datagram_Lans() { return lans; }

std::optional<std::string> NET_LocalAddress(Transport transport) {
    for (const Lan& lan : lans) {
        if (lan.driver->transport() == transport) return lan.driver->LocalAddressText(*lan.control);
    }
    return std::nullopt;
}
