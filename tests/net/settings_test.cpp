// The command line, the commands that configure the layer, and the poll procedures.
#include "core/host_state.h"
#include "net/poll.h"
#include "tests/net/net_test.h"

namespace {

class Settings : public SimulatedNetTest {
protected:
    // Tries to open the port on the engine's own machine, which fails if the engine holds it. The
    // probe is a temporary and gives the port back at once.
    bool Listens(uint16_t port) { return !RawSocket(lan.Machine(SimulatedLan::kEngineMachine), port).socket; }
};

TEST_F(Settings, MaxplayersSwitchesListeningAndTheGameType) {
    Start();
    EXPECT_EQ(Run("maxplayers 2"), "maxplayers can not be changed while a server is running.\n");
    // The fixture's server starts out active, which is why the first command was refused.
    server.active = false;

    // 99 is cut to the client limit of 16. More than one player also starts listening and, unless
    // coop is on, selects deathmatch.
    EXPECT_EQ(Run("maxplayers 99"), "\"maxplayers\" set to \"16\"\n");
    EXPECT_TRUE(Listens(26000) && deathmatch.on());
    Run("coop 1; maxplayers 4");
    EXPECT_TRUE(coop.on() && !deathmatch.on());
    EXPECT_EQ(Run("maxplayers; listen"), "\"maxplayers\" is \"4\"\n\"listen\" is \"1\"\n");

    // 0 is raised to 1, and a game for one player closes the socket and clears both game types.
    Run("maxplayers 0");
    EXPECT_EQ(server.max_clients, 1);
    EXPECT_FALSE(Listens(26000) || coop.on() || deathmatch.on());
}

TEST_F(Settings, PortMovesTheAcceptSocket) {
    Start({"-listen", "-udpport", "27000"});
    EXPECT_TRUE(Listens(27000));
    // Both values lie just outside the range, and a refused value leaves the port as it was.
    EXPECT_EQ(
        Run("port 0; port 65535; port"),
        "Bad value, must be between 1 and 65534\nBad value, must be between 1 and 65534\n\"port\" is \"27000\"\n");
    // The change takes effect while listening: the new port is opened and the old one released.
    Run("port 65534");
    EXPECT_TRUE(Listens(65534) && !Listens(27000));
    EXPECT_EQ(NET_DefaultHostPort(), 65534);
}

TEST_F(Settings, ABusyPortStopsADedicatedServer) {
    const RawSocket squatter(lan.Machine(SimulatedLan::kEngineMachine), 26000);
    EXPECT_THAT([&] { Start({}, true); }, Fails<FatalError>("busy"));
}

TEST_F(Settings, ABusyPortDoesNotStopAPlayer) {
    const RawSocket squatter(lan.Machine(SimulatedLan::kEngineMachine), 26000);
    Start({"-listen"});
    EXPECT_THAT(Printed(), HasSubstr("busy"));
    // Without its socket the player still has the local connection, so the failure is only
    // printed.
    EXPECT_NE(NET_Connect("local"), nullptr);
}

TEST_F(Settings, NolanOpensNoSocket) {
    Start({"-nolan", "-listen"});
    EXPECT_EQ(lan.open_sockets(), 0);
    EXPECT_FALSE(NET_LocalAddress(Transport::TcpIp));
}

TEST_F(Settings, BadArgumentsAreFatal) {
    EXPECT_THAT([&] { Start({"-port"}); }, Fails<FatalError>("you must specify a number after -port"));
    // An option where the number should be counts as a missing number.
    EXPECT_THAT([&] { Start({"-ipxport", "-listen"}); }, Fails<FatalError>("you must specify a number after -port"));
    COM_InitArgv({"-ip"});
    EXPECT_THAT([] { UdpDriver().Init(); }, Fails<FatalError>("you must specify an IP address after -ip"));
    // All four parts are needed here, whereas a partial address to connect to is completed from
    // the driver's own.
    COM_InitArgv({"-ip", "1.2.3"});
    EXPECT_THAT([] { UdpDriver().Init(); }, Fails<FatalError>("1.2.3 is not a valid IP address"));
}

TEST_F(Settings, PollProceduresRunWhenDueAndTheNewestOfEqualsFirst) {
    static std::string order;
    // Scheduled latest first, so the order of running cannot be the order of the calls. At 1.5
    // seconds both that were due at 1 have run, the newer one first; the third follows by 2.5.
    NET_SchedulePollProcedure([] { order += 'c'; }, 2);
    NET_SchedulePollProcedure([] { order += 'b'; }, 1);
    NET_SchedulePollProcedure([] { order += 'a'; }, 1);
    RunFor(1.5);
    EXPECT_EQ(order, "ab");
    RunFor(1);
    EXPECT_EQ(order, "abc");
}

}  // namespace
