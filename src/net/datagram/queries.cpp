// The commands that ask a server about its players ("test") and its rules ("test2") without joining it.
#include "core/cmd.h"
#include "core/console.h"
#include "net/datagram/control.h"
#include "net/datagram/packet.h"
#include "net/poll.h"
#include "net/search.h"

namespace {

// Each command opens a socket, sends its questions and schedules a poll procedure, which prints
// the answers and reschedules itself until the deadline has passed. The state lives in two
// file-wide Query objects, so a player query and a rule query can run side by side, but not two of
// one kind. Between polls, a socket that is not null means that a poll is scheduled. Players are
// asked for in one burst, rules one by one, because a rule is requested by the name of the one
// before it.
constexpr double kPlayerPollInterval = 0.1;
constexpr double kRulePollInterval = 0.05;
constexpr double kPatience = 2;  // Seconds from a question until its answers are given up.

struct Query {
    std::unique_ptr<LanSocket> socket;  // Null while none runs.
    netaddr_t server;
    int slots = kMaxClients;
    double deadline = 0;

    void Ask(ControlWriter& request) {
        request.Write(*socket, server);
        // A question restarts the wait and an answer does not, so the two seconds count from the
        // last question sent.
        deadline = NET_Time() + kPatience;
    }

    void PollAgainOrEnd(PollProcedure poll, double interval) {
        if (NET_Time() < deadline) return NET_SchedulePollProcedure(poll, interval);
        socket.reset();
    }

    void End(std::string_view complaint) {
        Con_Print(complaint);
        socket.reset();
    }
};

Query player_query;
Query rule_query;

Query OpenQuery(std::string_view name) {
    if (const hostcache_t* host = NET_FindHost(name); host && host->lan) {
        // A listed server brings its own slot count, while a server found by address below keeps
        // the default of kMaxClients.
        return {host->lan->OpenSocket(0), host->address, host->max_users};
    }
    for (Lan& lan : Datagram_Lans()) {
        if (const auto address = lan.driver->GetAddrFromName(name)) return {lan.driver->OpenSocket(0), *address};
    }
    return {};
}

void PrintPlayer(ByteReader& body) {
    SZ_ReadByte(body);  // The player's number.
    const std::string name = SZ_ReadString(body);
    const unsigned colors = SZ_ReadLong(body);
    const int frags = SZ_ReadLong(body);
    const unsigned seconds = SZ_ReadLong(body);
    const std::string address = SZ_ReadString(body);
    if (!body.ok()) return;
    // One number holds two colors: 77 prints as 4 and 13. Seconds are cut to whole minutes, so 150
    // prints as 2.
    Con_Printf("%.31s\n  frags:%3i  colors:%u %u  time:%u\n  %.63s\n", name.c_str(), frags, colors / 16, colors % 16,
               seconds / 60, address.c_str());
}

void PollPlayers() {
    ControlReader replies(*player_query.socket);
    while (std::optional<ControlPacket> reply = replies.NextFrom(player_query.server)) {
        if (reply->code != ControlCode::PlayerInfo) {
            return player_query.End("Unexpected repsonse to Player Info request\n");
        }
        PrintPlayer(reply->body);
    }
    player_query.PollAgainOrEnd(PollPlayers, kPlayerPollInterval);
}

void AskForRuleAfter(std::string_view name) {
    ControlWriter request(ControlCode::RuleInfoRequest);
    request.AddText(name);
    rule_query.Ask(request);
}

void PollRules() {
    ControlReader replies(*rule_query.socket);
    // Takes one reply per poll, since the next question needs the name in this one.
    if (std::optional<ControlPacket> reply = replies.NextFrom(rule_query.server)) {
        const bool is_rule = reply->code == ControlCode::RuleInfo;
        const std::string name = SZ_ReadString(reply->body);
        const std::string value = SZ_ReadString(reply->body);
        if (is_rule && name.empty()) return rule_query.socket.reset();
        if (!is_rule || !reply->body.ok()) return rule_query.End("Unexpected repsonse to Rule Info request\n");

        Con_Printf("%-16.16s  %-16.16s\n", name.c_str(), value.c_str());
        AskForRuleAfter(name);
    }
    // After an answer the deadline is fresh, so this schedules another poll.
    rule_query.PollAgainOrEnd(PollRules, kRulePollInterval);
}

}  // namespace

void Datagram_Test_f() {
    // Replacing a running query would leave its poll procedure scheduled beside the new one.
    if (player_query.socket) return;
    player_query = OpenQuery(Cmd_Argv(1));
    if (!player_query.socket) return;

    for (int number = 0; number < player_query.slots; ++number) {
        ControlWriter request(ControlCode::PlayerInfoRequest);
        SZ_WriteByte(request.body, number);
        player_query.Ask(request);
    }
    NET_SchedulePollProcedure(PollPlayers, kPlayerPollInterval);
}

void Datagram_Test2_f() {
    if (rule_query.socket) return;
    rule_query = OpenQuery(Cmd_Argv(1));
    if (!rule_query.socket) return;

    AskForRuleAfter("");
    NET_SchedulePollProcedure(PollRules, kRulePollInterval);
}

// PollPlayers and PollRules dereference the sockets destroyed here, so neither may still be
// scheduled when this runs.
void Datagram_EndQueries() {
    player_query = {};
    rule_query = {};
}
