// Searching for servers, connecting to them and querying them, against servers that the tests play by hand.
#include <list>

#include "net/search.h"
#include "tests/net/net_test.h"

namespace {

// Plays the servers of a simulated network by script and checks what the client prints, caches and
// reports. A test gives each FakeServer a table from exact request bytes to answer bytes; the hook
// on lan.while_waiting then drains the fake sockets, records the requests and sends the answers
// while the client waits. A request that is not in the table is recorded but gets no reply, which
// is how silence is tested. Afterwards the console text, the host cache, the verdicts and the
// number of open sockets are compared.
const std::string kHeading = "Server          Map             Users\n--------------- --------------- -----\n";

// The last three bytes are the players, the most players and the protocol version, so the default
// is listed as 1/ 8. The address inside the reply is a false one, to show that the sender's
// address is used instead.
std::string Info(const std::string& name, const std::string& counts_and_version = "\x01\x08\x03") {
    return Control("\x83" + "6.6.6.6:666\0"s + name + "\0moor\0"s + counts_and_version);
}

struct FakeServer {
    RawSocket socket;
    std::map<std::string, std::string> answers;
    std::vector<std::string> requests;
};

class Client : public SimulatedNetTest {
protected:
    Client() {
        server.active = false;
        Start();
        Printed();
        lan.while_waiting = [this] {
            for (FakeServer& fake : fakes) {
                for (const std::string& request : fake.socket.Drain()) {
                    fake.requests.push_back(request);
                    // Looking the request up with [] alone would insert an empty answer and send
                    // it.
                    if (fake.answers.contains(request))
                        fake.socket.Send(fake.answers[request], fake.socket.last_sender);
                }
            }
        };
    }

    // On the next machine, from 10.0.0.2 up.
    FakeServer& AddServer(const std::string& info, uint16_t port = 26000) {
        RawSocket socket(lan.Machine(2 + static_cast<int>(fakes.size())), port);
        return fakes.emplace_back(FakeServer{std::move(socket), {{kInfoRequest, info}}});
    }

    std::vector<std::string> Search(SearchOptions options = {.silent = true}) {
        NET_SlistCommand(options);
        RunFor(2);
        std::vector<std::string> names;
        for (const hostcache_t& host : NET_HostCache()) names.push_back(host.name);
        return names;
    }

    // A list, because tests hold on to the reference from AddServer while they add more, and a
    // vector would move its elements.
    std::list<FakeServer> fakes;
};

TEST_F(Client, SlistListsEachServerOnceUnderTheAddressThatItAnsweredFrom) {
    const FakeServer& tower = AddServer(Info("Tower"));
    // Version 2 earns the star, which takes one of the 15 columns and leaves 14 for the name. A
    // maximum of 0 leaves the user count blank.
    AddServer(Info("A name that is too long", "\0\0\x02"s));
    AddServer(Info("Cut short", "\x01"));
    AddServer(Control("\x84not a server\0"s));
    AddServer(Info("Another port"), 27000);

    EXPECT_EQ(Run("slist; slist"), "Looking for Zarnu servers...\n" + kHeading);
    EXPECT_EQ(RunFor(1.4), "Tower           moor             1/ 8\n*A name that is moor           \n");
    EXPECT_EQ(RunFor(0.3), "== end list ==\n\n");
    EXPECT_FALSE(NET_SearchInProgress());
    EXPECT_EQ(NET_HostCache()[0].connect_name, "10.0.0.2:26000");
    // Tower was asked twice and so answered twice, yet it was listed once.
    EXPECT_THAT(tower.requests, ElementsAre(kInfoRequest, kInfoRequest));

    Run("port 27000");
    EXPECT_THAT(Search(), ElementsAre("Another port"));
}

TEST_F(Client, ClashingNamesAreMadeUniqueAndTheCacheHoldsEight) {
    const std::string full = "fifteen letter\xfe";
    // Names are compared without regard to case. The third server tries "Base0", finds "base0"
    // taken and becomes "Base1". Nine servers answer, and the ninth finds the cache full.
    for (const std::string& name : {"Base"s, "base"s, "Base"s, "Base9"s, "Base9"s, ""s, ""s, "Last"s, "Ninth"s}) {
        AddServer(Info(name));
    }
    EXPECT_THAT(Search(), ElementsAre("Base", "base0", "Base1", "Base9", "Base90", "", "0", "Last"));

    fakes.clear();
    for (int i = 0; i < 3; ++i) AddServer(Info(full));
    // A name of 15 characters has no room for a digit, so its last character is counted up
    // instead. After \xff comes '0', not a zero byte that would cut the name short.
    EXPECT_THAT(Search(), ElementsAre(full, "fifteen letter\xff", "fifteen letter0"));
}

TEST_F(Client, TheOwnServerIsListedAsLocalBesideTheOthersAndNotByItsAddress) {
    server.active = true;
    Run("listen 1");
    AddServer(Info("Tower"));
    // The old hook is captured by value, since this assignment replaces it and the fakes must
    // still answer.
    lan.while_waiting = [others = lan.while_waiting] {
        Serve();
        others();
    };
    EXPECT_THAT(Search(), ElementsAre("local", "Tower"));
    EXPECT_THAT(Search({.silent = true, .include_local = false}), ElementsAre("Tower"));
}

TEST_F(Client, ConnectsByAddressByNameOrToTheOnlyServerAndThenTalksToTheNewPort) {
    AddServer(Info("Tower")).answers[kConnectRequest] = Control("\x81" + LittleLong(31000));
    RawSocket game(lan.Machine(2), 31000);

    // The empty name stands for the one server that a search finds. With two servers, further
    // down, it connects to neither and prints the list.
    for (const char* host : {"10.0.0.2", "tower", ""}) {
        zsocket_t* connection = NET_Connect(host);
        ASSERT_NE(connection, nullptr) << host;
        NET_SendUnreliableMessage(connection, Message("move"));
        EXPECT_THAT(game.Drain(), ElementsAre(EndsWith("move")));
        NET_Close(connection);
    }
    EXPECT_THAT(Printed(), EndsWith("Connecting to...\nTower @ 10.0.0.2:26000\n\ntrying...\nConnection accepted\n"));
    EXPECT_THAT(verdicts, ElementsAre("success", "success", "success"));

    AddServer(Info("Second"));
    EXPECT_EQ(NET_Connect(""), nullptr);
    EXPECT_THAT(Printed(), EndsWith("Second          moor             1/ 8\n== end list ==\n\n"));
}

TEST_F(Client, AFailedConnectTellsWhyAndGivesEverythingBack) {
    FakeServer& fake = AddServer("");
    const std::string wordy = "%s is not welcome on this server until further notice";
    const int sockets = lan.open_sockets();

    // The port must arrive whole and fit in 16 bits: 65536 + 80 would otherwise pass for port 80,
    // and \x50 alone is one byte of four. Junk counts as no answer, so the client tries three
    // times.
    const std::pair<std::string, std::string> cases[] = {
        {Control("\x82" + wordy + '\0'), wordy},
        {Control("\x83"), "Bad Response"},
        {Control("\x81" + LittleLong(0)), "Connect to Game failed"},
        {Control("\x81" + LittleLong(65536 + 80)), "Connect to Game failed"},
        {Control("\x81\x50"), "Connect to Game failed"},
        {"junk", "still trying...\nstill trying...\nNo Response"},
    };
    for (const auto& [answer, said] : cases) {
        fake.answers[kConnectRequest] = answer;
        EXPECT_EQ(NET_Connect("2"), nullptr);
        EXPECT_EQ(Printed(), "trying...\n" + said + "\n\n" + kHeading + "No Zarnu servers found.\n\n");
        // The verdict is the last line, cut to 31 characters. Without a line break rfind gives
        // npos, and adding 1 wraps it to 0, the start. The %s in the text must come through as it
        // is.
        EXPECT_EQ(verdicts.back(), said.substr(said.rfind('\n') + 1, 31));
    }

    lan.conditions().reads_fail = true;
    EXPECT_EQ(NET_Connect("2"), nullptr);
    EXPECT_EQ(verdicts.back(), "Network Error");
    EXPECT_EQ(lan.open_sockets(), sockets);

    // The search for the only server has listed it already, and the list is not repeated.
    lan.conditions() = {};
    AddServer(Info("Tower")).answers[kConnectRequest] = Control("\x82"s + "Go away\n" + '\0');
    EXPECT_EQ(NET_Connect(""), nullptr);
    EXPECT_THAT(Printed(),
                EndsWith("== end list ==\n\nConnecting to...\nTower @ 10.0.0.3:26000\n\ntrying...\nGo away\n"));
}

TEST_F(Client, AnAcceptFromSomebodyElseIsIgnored) {
    RawSocket silent(lan.Machine(2), 26000), impostor(lan.Machine(3), 26000);
    lan.while_waiting = [&] {
        if (!silent.Drain().empty()) impostor.Send(Control("\x81" + LittleLong(31000)), silent.last_sender);
    };
    EXPECT_EQ(NET_Connect("2"), nullptr);
    // The search that comes first takes 1.5 seconds and three tries take 2.5 each, 9 in all, so
    // the impostor's accept did not end the wait.
    EXPECT_NEAR(NET_Time(), 1.5 + 3 * 2.5, 0.2);
}

TEST_F(Client, TestListsThePlayers) {
    FakeServer& fake = AddServer(Info("Tower"));
    fake.answers[Control("\x03\x01")] =
        Control("\x84\x01" + "Bo\0"s + LittleLong(0x4d) + LittleLong(-2) + LittleLong(185) + "far away\0"s);
    Search();
    fake.requests.clear();

    Run("test tower; test tower");
    EXPECT_EQ(RunFor(2.2), "Bo\n  frags: -2  colors:4 13  time:3\n  far away\n");
    // The search told the client that Tower holds 8 players, so 8 slots are asked about, and the
    // second command adds none. Given a bare address, further down, it asks about 16.
    EXPECT_EQ(fake.requests.size(), 8u);

    fake.answers[Control("\x03\0"s)] = Control("\x85");
    Run("test 10.0.0.2");
    EXPECT_EQ(RunFor(0.2), "Unexpected repsonse to Player Info request\n");
    EXPECT_EQ(fake.requests.size(), 8u + 16u);
}

TEST_F(Client, Test2ListsTheRulesAndGivesUpOnASilentHost) {
    FakeServer& fake = AddServer("");
    const int sockets = lan.open_sockets();
    Run("test2 2");
    EXPECT_EQ(RunFor(3), "");
    EXPECT_EQ(lan.open_sockets(), sockets);

    // An empty name asks for the first rule, and the name in each answer goes into the next
    // request. An answer without a rule ends the list.
    fake.answers[Control("\x04\0"s)] = Control("\x85gravity\0low\0"s);
    fake.answers[Control("\x04gravity\0"s)] = Control("\x85");
    Run("test2 2");
    EXPECT_EQ(RunFor(0.3), "gravity           low             \n");
    EXPECT_EQ(lan.open_sockets(), sockets);

    fake.answers[Control("\x04\0"s)] = Control("\x84");
    Run("test2 2");
    EXPECT_EQ(RunFor(0.3), "Unexpected repsonse to Rule Info request\n");
}

}  // namespace
