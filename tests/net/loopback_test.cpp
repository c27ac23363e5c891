// The connection between the local player and the server.
#include "tests/net/net_test.h"

namespace {

// Each test starts with both ends connected. NET_Connect gives the client's end and leaves the
// server's waiting until NET_CheckNewConnections takes it, so the two calls must come in this
// order.
class Loopback : public SimulatedNetTest {
protected:
    Loopback() {
        Start();
        client = NET_Connect("local");
        served = NET_CheckNewConnections();
    }

    zsocket_t* client;
    zsocket_t* served;
};

TEST_F(Loopback, CarriesMessagesInOrderAndHoldsTheSenderUntilTheReliableOneIsRead) {
    ASSERT_TRUE(client && served);
    EXPECT_EQ(client->address, "localhost");
    EXPECT_EQ(served->address, "LOCAL");
    EXPECT_EQ(NET_CheckNewConnections(), nullptr);

    NET_SendMessage(client, Message("one"));
    NET_SendUnreliableMessage(client, Message("two"));
    // The reliable message blocks its sender until it is read. The other direction has its own
    // state and stays open.
    EXPECT_FALSE(NET_CanSendMessage(client));
    EXPECT_TRUE(NET_CanSendMessage(served));

    EXPECT_EQ(NET_GetMessage(served), NetRead::Reliable);
    EXPECT_EQ(LastMessage(), "one");
    // Reading "one" is enough to free the client, although "two" is still queued.
    EXPECT_TRUE(NET_CanSendMessage(client));
    EXPECT_EQ(NET_GetMessage(served), NetRead::Unreliable);
    EXPECT_EQ(LastMessage(), "two");

    lan.Advance(1e6);
    EXPECT_EQ(NET_GetMessage(served), NetRead::None) << "a local connection never times out";
}

TEST_F(Loopback, AFullQueueDropsUnreliableMessagesAndStillTakesReliableOnes) {
    // All twenty sends report success, but only the first eight, 8 * 7996 = 63968 bytes, are there
    // to be read below. The salt tells them apart.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(NET_SendUnreliableMessage(served, Message(Pattern(7996, i))));
    EXPECT_TRUE(NET_SendMessage(served, Message(Pattern(64000))));
    // The 64000 bytes before this are still unread, yet this message is queued behind them and
    // arrives last.
    EXPECT_EQ(NET_SendToAll({{served}}, Message("reconnect"), 5), 0);

    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(NET_GetMessage(client), NetRead::Unreliable);
        EXPECT_EQ(LastMessage(), Pattern(7996, i));
    }
    ASSERT_EQ(NET_GetMessage(client), NetRead::Reliable);
    EXPECT_EQ(LastMessage(), Pattern(64000));
    ASSERT_EQ(NET_GetMessage(client), NetRead::Reliable);
    EXPECT_EQ(LastMessage(), "reconnect");
}

TEST_F(Loopback, AClosedEndFailsItsPeerAndIsMadeAnewByTheNextConnect) {
    NET_SendMessage(served, Message("goodbye"));
    NET_Close(served);
    EXPECT_EQ(NET_GetMessage(served), NetRead::Error);
    EXPECT_FALSE(NET_CanSendMessage(client));
    EXPECT_FALSE(NET_SendMessage(client, Message("x")));
    EXPECT_FALSE(NET_SendUnreliableMessage(client, Message("x")));
    // What was sent before the close can still be read, even though the client can no longer send.
    EXPECT_EQ(NET_GetMessage(client), NetRead::Reliable);

    EXPECT_EQ(NET_Connect("local"), client);
    served = NET_CheckNewConnections();
    // Left unread on purpose: the second connect reuses the same two ends and must empty their
    // queues.
    NET_SendMessage(client, Message("stale"));
    EXPECT_EQ(NET_Connect("local"), client);
    EXPECT_EQ(NET_CheckNewConnections(), served);
    EXPECT_EQ(NET_GetMessage(served), NetRead::None);
}

TEST_F(Loopback, AConnectThatFailsOrIsAbandonedLeavesNothingBehind) {
    NET_Close(client);
    NET_Close(served);
    // Repeated so that an end which was not given back, or a connection still waiting for the
    // server, would show up.
    for (int i = 0; i < 50; ++i) {
        zsocket_t* impatient = NET_Connect("local");
        ASSERT_NE(impatient, nullptr);
        NET_Close(impatient);
        ASSERT_EQ(NET_CheckNewConnections(), nullptr);
    }

    // Makes the server look full. The refused connect must not leave a connection waiting either.
    net_activeconnections = server.max_clients;
    EXPECT_EQ(NET_Connect("local"), nullptr);
    EXPECT_THAT(Printed(), HasSubstr("Loop_Connect: no zsocket available\n"));
    EXPECT_EQ(NET_CheckNewConnections(), nullptr);
}

}  // namespace
