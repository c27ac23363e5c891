// What a server answers on its accept socket, byte for byte, over the real UDP and IPX sockets; and whom it admits.
#include "net/driver.h"
#include "tests/net/net_test.h"

namespace {

// Sends raw requests to a listening server and compares the replies to the byte. RealSockets runs
// each of its cases over UDP and over IPX on the local machine, with Ask driving the server until
// a reply arrives, as delivery there takes real time. Admission uses the simulated network, where
// its Ask gives the server a single turn, so an answer must come within one frame. Both fixtures
// start the server in the constructor, before a test sends its first request.
class RealSockets : public NetTest, public testing::WithParamInterface<Transport> {
protected:
    RealSockets() {
        if (GetParam() == Transport::Ipx) {
            Start({"-listen", "-port", "0", "-noudp", "-ipx"});
        } else {
            Start({"-listen", "-port", "0", "-ip", "127.0.0.1"});
        }
        name = GetParam() == Transport::Ipx ? "00007f000001" : "127.0.0.1";
        engine = driver.GetAddrFromName(name).value();
        peer.emplace(driver);
    }

    // Runs the server until it has answered.
    std::string Ask(const std::string& request) {
        peer->Send(request, engine);
        // The minute is a limit for a slow machine. The request goes out once, so a server that
        // stays silent ends in "no answer" instead of a hang.
        for (const double end = NET_Time() + 60; NET_Time() < end; NET_Idle()) {
            Serve();
            if (const auto replies = peer->Drain(); !replies.empty()) return replies.front();
        }
        return "no answer";
    }

    static NetRead Await(zsocket_t* connection, zsocket_t* other_end) {
        NetRead read = NetRead::None;
        for (const double end = NET_Time() + 60; read == NetRead::None && NET_Time() < end; NET_Idle()) {
            // Both ends live in this thread. The sender has to be read too, because that is where
            // it takes in acknowledgements and sends the next piece.
            NET_GetMessage(other_end);
            read = NET_GetMessage(connection);
        }
        return read;
    }

    net_landriver_t& driver = GetParam() == Transport::Ipx ? IpxDriver() : UdpDriver();
    std::string name;
    netaddr_t engine;
    // Empty until the constructor has started the network. A test fills it again to appear as a
    // new client on another port.
    std::optional<RawSocket> peer;
};

TEST_P(RealSockets, AcceptsAndRejects) {
    // The fourth byte is the length of the whole packet: 4 of header, 1 of code, 6 of name and 1
    // of version make 12. The reply has 4 + 1 + 23 = 28, or 0x1c.
    EXPECT_EQ(Ask("\x80\0\0\x0c\x01ZARNU\0\x02"s), "\x80\0\0\x1c\x82Incompatible version.\n\0"s);

    const std::string accept = Ask(kConnectRequest);
    ASSERT_EQ(slots.size(), 1u);
    slots[0]->connection->channel->SendUnreliableMessage(AsBytes("hello"));
    // Draining notes the sender of the greeting, which reveals the port of the new connection, to
    // be compared with the one in the accept.
    for (const double end = NET_Time() + 60; peer->Drain().empty() && NET_Time() < end;) NET_Idle();
    EXPECT_NE(peer->last_sender.port, engine.port);
    EXPECT_EQ(accept, "\x80\0\0\x09\x81"s + LittleLong(peer->last_sender.port));

    server.max_clients = 1;
    // The old socket would count as a repeated request and get its accept again, so the refusal
    // needs a new one.
    peer.emplace(driver);
    EXPECT_EQ(Ask(kConnectRequest), "\x80\0\0\x16\x82Server is full.\n\0"s);
}

TEST_P(RealSockets, DescribesTheServerItsPlayersAndItsRules) {
    Run("hostname Tower");
    const zsocket_t connection{.connect_time = NET_Time() - 1000, .address = "far away"};
    slots = {PlayerStatus{"Ann", 0, 0, &connection}, std::nullopt, PlayerStatus{"Bo", 0x4d, -2, &connection}};
    net_activeconnections = 2;

    const std::string address = NET_LocalAddress(GetParam()).value() + ":" + std::to_string(engine.port);
    EXPECT_EQ(Ask(kInfoRequest), Control("\x83" + address + "\0Tower\0keep\0\x02\x04\x03"s));

    // Players are numbered without the empty slots, so number 1 is Bo, although he sits in slot 2.
    const std::string player = Ask("\x80\0\0\x06\x03\x01"s);
    ASSERT_EQ(player.size(), 30u);
    EXPECT_EQ(player.substr(0, 17), "\x80\0\0\x1e\x84\x01"s + "Bo\0\x4d\0\0\0\xfe\xff\xff\xff"s);
    // The connection is 1000 seconds old, and Ask may take up to 60 more.
    EXPECT_NEAR(ByteReader(AsBytes(player).subspan(17)).I32(), 1030, 30);
    EXPECT_EQ(player.substr(21), "far away\0"s);

    static cvar_t older{"older", "1", CvarFlag::Server}, secret{"secret", "x"}, newer{"newer", "2", CvarFlag::Server};
    Cvar_RegisterVariables({&older, &secret, &newer});
    // The rules run from the newest to the oldest and leave out variables without the Server flag,
    // so "secret" is passed over. Asking for what follows the last one brings a bare reply of 5
    // bytes.
    EXPECT_EQ(Ask("\x80\0\0\x06\x04\0"s), "\x80\0\0\x0d\x85newer\0"s + "2\0"s);
    EXPECT_EQ(Ask(Control("\x04newer\0"s)), "\x80\0\0\x0d\x85older\0"s + "1\0"s);
    EXPECT_EQ(Ask(Control("\x04" + Cvar_All().front()->name + '\0')), "\x80\0\0\x05\x85"s);
}

TEST_P(RealSockets, JunkIsNotAnsweredAndDoesNotBlockTheSocket) {
    for (const std::string& junk :
         {""s, "\x80"s, "\x80\0\0\x04"s, "\xff\xff\xff\xff"s, kConnectRequest + "x", kConnectRequest.substr(0, 11),
          "\x80\x01\0\x0c\x01ZARNU\0\x03"s, "\0\0\0\x0c\x01ZARNU\0\x03"s, Control("\x01OTHER\0\x03"s),
          Control("\x01ZARNU\0"s), Control("\x02OTHER\0\x03"s), Control("\x03"), Control("\x03\0"s), Control("\x04"),
          Control("\x04unknown\0"s), Control("\x81\1\0\0\0"s), Control("\x01" + Pattern(20000))}) {
        peer->Send(junk, engine);
    }
    // Ask returns the first reply to arrive, so an answer to any of the junk would show up here in
    // place of the server's description.
    EXPECT_THAT(Ask(kInfoRequest), HasSubstr("keep"));
    EXPECT_THAT(slots, IsEmpty());
}

TEST_P(RealSockets, AClientConnectsAndTheLargestMessageGetsThrough) {
    static zsocket_t* served;
    // Connect blocks until it is answered, and the server shares its thread, so the server gets
    // its turns from inside the client's sleep.
    net_environment.sleep = [](double seconds) {
        if (zsocket_t* connection = Serve()) served = connection;
        platform::Sleep(seconds);
    };

    // Straight to the driver, because the search that NET_Connect makes first would be broadcast on the real network.
    zsocket_t* client = DatagramDriver().Connect(name);
    ASSERT_TRUE(client && served) << Printed();

    NET_SendMessage(served, Message(Pattern(64000)));
    EXPECT_EQ(Await(client, served), NetRead::Reliable);
    EXPECT_EQ(LastMessage(), Pattern(64000));
}

TEST_P(RealSockets, ListeningTwiceIsHarmlessAndABusyPortIsAConsoleLine) {
    EXPECT_EQ(Run("listen 1"), "");
    Run("listen 0");
    {
        // The port is free after "listen 0", and the squatter holds it until the end of this
        // block, after which listening works again.
        const RawSocket squatter(driver, engine.port);
        EXPECT_THAT(Run("listen 1"), EndsWith("_Listen: Unable to open accept socket\n"));
    }
    EXPECT_EQ(Run("listen 1"), "");
    EXPECT_THAT(Ask(kInfoRequest), HasSubstr("keep"));
}

INSTANTIATE_TEST_SUITE_P(, RealSockets, testing::Values(Transport::TcpIp, Transport::Ipx),
                         [](const auto& test) { return test.param == Transport::Ipx ? "Ipx" : "Udp"; });

class Admission : public SimulatedNetTest {
protected:
    Admission() { Start({"-listen"}); }

    std::string Ask(RawSocket& client, const std::string& request = kConnectRequest) {
        client.Send(request, engine);
        Serve();
        // With no reply at(0) throws, so the test fails at once.
        return client.Drain().at(0);
    }
};

TEST_F(Admission, ARepeatedRequestGetsTheSamePortAndANeighbourItsOwn) {
    RawSocket first(lan.Machine(2)), neighbour(lan.Machine(2));
    const std::string accept = Ask(first);
    EXPECT_EQ(Ask(first), accept);
    // Both sockets are on one machine, so the server has to tell clients apart by port as well as
    // by address.
    EXPECT_NE(Ask(neighbour), accept);

    // The retry of a client that missed the answer comes after 2.5 seconds.
    lan.Advance(2.5);
    EXPECT_EQ(Ask(first), accept);
    EXPECT_EQ(slots.size(), 2u);
}

TEST_F(Admission, JunkAheadOfARequestDoesNotDelayItByAFrameEach) {
    RawSocket client(lan.Machine(2));
    for (int i = 0; i < 100; ++i) client.Send(i % 2 ? "junk" : Control("\x7f"), engine);
    // Nine bytes are the length of an accept: all 100 bad packets were passed over in a single
    // turn of the server.
    EXPECT_EQ(Ask(client).size(), 9u);
}

TEST_F(Admission, AHugeSettingCannotOverflowAReply) {
    Cvar_Set(hostname, std::string(20000, 'x'));
    RawSocket client(lan.Machine(2));
    // The long name is shortened, not the reply, so the map, the counts and the version still
    // follow it.
    EXPECT_THAT(Ask(client, kInfoRequest), EndsWith("x\0keep\0\0\x04\x03"s));
}

}  // namespace
