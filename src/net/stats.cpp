// The "net_stats" command.
#include "net/stats.h"

#include <utility>

#include "core/cmd.h"
#include "core/console.h"
#include "core/text.h"
#include "net/driver.h"

namespace {

// Prints the global traffic counters or, when the command has an argument, the state of matching
// connections. This table pairs each label with a member pointer, so one loop in NET_Stats_f reads
// them all from net_stats. PrintConnections selects the records and PrintConnection formats one.
constexpr std::pair<const char*, uint32_t NetStats::*> kCounters[] = {
    {"unreliable messages sent", &NetStats::unreliable_sent},
    {"unreliable messages recv", &NetStats::unreliable_received},
    {"reliable messages sent", &NetStats::reliable_sent},
    {"reliable messages received", &NetStats::reliable_received},
    {"packetsSent", &NetStats::packets_sent},
    {"packetsReSent", &NetStats::packets_resent},
    {"packetsReceived", &NetStats::packets_received},
    {"receivedDuplicateCount", &NetStats::duplicates},
    {"shortPacketCount", &NetStats::short_packets},
    {"droppedDatagrams", &NetStats::dropped_datagrams},
};

void PrintConnection(const zsocket_t& connection) {
    // Null for a record without a channel, which then prints canSend as 0 and default sequences.
    const NetChannel* channel = connection.channel.get();
    const NetChannel::Sequences sequences = channel ? channel->sequences() : NetChannel::Sequences{};
    Con_Printf("canSend = %4u   \n", channel && channel->CanSendMessage() ? 1u : 0u);
    Con_Printf("sendSeq = %4u   recvSeq = %4u   \n\n", sequences.send, sequences.receive);
}

// A free record still shows the last connection that it held.
void PrintConnections(std::string_view address) {
    const bool all = address == "*";
    // Records in use come first, so an address that a free record shares finds the one in use. The
    // search for a single address stops at its first match, and an unknown address prints nothing.
    for (const bool in_use : {true, false}) {
        for (const zsocket_t& connection : NET_ZSockets()) {
            if (connection.in_use != in_use || !(all || EqualsNoCase(connection.address, address))) continue;
            PrintConnection(connection);
            if (!all) return;
        }
    }
}

}  // namespace

void NET_Stats_f() {
    if (Cmd_Argc() > 1) return PrintConnections(Cmd_Argv(1));
    for (const auto& [label, counter] : kCounters) Con_Printf("%-26s = %u\n", label, net_stats.*counter);
}
