// Reliable and unreliable delivery over datagrams: the bytes on the wire, hostile peers and a bad network.
#include <algorithm>

#include "net/stats.h"
#include "tests/net/net_test.h"
#include "tests/support/remote_client.h"

namespace {

// Builds datagrams by hand, feeds them to one end of a connection and checks what that end
// delivers and sends back. A packet is a big-endian word of flags plus total length, 8 bytes of
// header included, then the sequence number and the data. Delivery makes a real connection first
// and then plays the peer, so nothing is acknowledged unless a test does it. The last test instead
// joins sixteen complete clients to the server over a network that loses, repeats and delays
// packets.
std::string Packet(uint32_t flags, uint32_t sequence, const std::string& data = "") {
    return BigLong(flags + 8 + data.size()) + BigLong(sequence) + data;
}
std::string Piece(uint32_t sequence, const std::string& data) { return Packet(0x10000, sequence, data); }
// The flags of Piece with 0x80000 added, which marks the end of a message. A message that fits in
// one packet has just this.
std::string LastPiece(uint32_t sequence, const std::string& data) { return Packet(0x90000, sequence, data); }
std::string Ack(uint32_t sequence) { return Packet(0x20000, sequence); }
std::string Unreliable(uint32_t sequence, const std::string& data) { return Packet(0x100000, sequence, data); }

// The engine's end of a connection whose other end is worked by hand.
class Delivery : public SimulatedNetTest {
protected:
    Delivery() {
        Start({"-listen"});
        peer.Send(kConnectRequest, engine);
        connection = Serve();
        // The accept has 4 bytes of header and 1 of code before the port. The number is
        // little-endian, so its first two bytes are enough.
        game.port = ByteReader(AsBytes(peer.Drain().at(0)).subspan(5)).U16();
    }

    NetRead Deliver(const std::string& packet) {
        peer.Send(packet, game);
        return NET_GetMessage(connection);
    }

    // Moving the clock sends nothing by itself; the read that follows is what notices an overdue
    // piece and sends it again. Packets that the peer had not drained before are returned as well.
    std::vector<std::string> SentAfter(double seconds) {
        lan.Advance(seconds);
        NET_GetMessage(connection);
        return peer.Drain();
    }

    RawSocket peer{lan.Machine(2)};
    netaddr_t game = engine;
    zsocket_t* connection;
};

TEST_F(Delivery, AReliableMessageGoesPieceByPieceAndEachIsResentEverySecondUntilAcknowledged) {
    const std::string text = Pattern(8001);
    NET_SendMessage(connection, Message(text));
    // The length is 0x1f48, or 8008: a full piece of 8000 and the header. The one byte left over
    // has to wait for the acknowledgement.
    EXPECT_THAT(peer.Drain(), ElementsAre("\0\x01\x1f\x48\0\0\0\0"s + text.substr(0, 8000)));
    EXPECT_THAT(SentAfter(0.99), IsEmpty());
    EXPECT_THAT(SentAfter(0.02), ElementsAre(Piece(0, text.substr(0, 8000))));

    Deliver("\0\x02\0\x08\0\0\0\0"s);
    EXPECT_THAT(peer.Drain(), ElementsAre("\0\x09\0\x09\0\0\0\x01"s + text.back()));
    // One acknowledgement is for a piece already settled and the other for a piece not yet sent.
    // Neither may release piece 1.
    Deliver(Ack(0));
    Deliver(Ack(2));
    EXPECT_FALSE(NET_CanSendMessage(connection));
    Deliver(Ack(1));
    Deliver(Ack(1));
    EXPECT_TRUE(NET_CanSendMessage(connection));
    EXPECT_THAT(SentAfter(5), IsEmpty());

    NET_SendMessage(connection, Message(Pattern(8000)));
    // Exactly 8000 bytes go as a single last piece, with no empty one after it.
    EXPECT_THAT(peer.Drain(), ElementsAre(LastPiece(2, Pattern(8000))));
    EXPECT_EQ(Run("net_stats \"" + connection->address + "\""),
              "canSend =    0   \nsendSeq =    3   recvSeq =    0   \n\n");
}

TEST_F(Delivery, AMessageSentTooEarlyWaitsItsTurn) {
    NET_SendMessage(connection, Message("first"));
    NET_SendMessage(connection, Message("second"));
    EXPECT_THAT(peer.Drain(), ElementsAre(LastPiece(0, "first")));
    Deliver(Ack(0));
    EXPECT_THAT(peer.Drain(), ElementsAre(LastPiece(1, "second")));
}

TEST_F(Delivery, ARepeatedPieceIsAcknowledgedAgainButDeliveredOnce) {
    EXPECT_EQ(Deliver(Piece(0, "ab")), NetRead::None);
    EXPECT_EQ(Deliver(Piece(0, "ab")), NetRead::None);
    EXPECT_EQ(Deliver(LastPiece(1, "cd")), NetRead::Reliable);
    EXPECT_EQ(LastMessage(), "abcd");
    EXPECT_EQ(Deliver(LastPiece(1, "cd")), NetRead::None);
    // A repeat means that the acknowledgement may have been lost, so it is sent again. The data is
    // added once, or the message would be "ababcd".
    EXPECT_THAT(peer.Drain(), ElementsAre(Ack(0), Ack(0), Ack(1), Ack(1)));
}

TEST_F(Delivery, StaleUnreliableMessagesAreDroppedAndGapsCounted) {
    NET_SendUnreliableMessage(connection, Message("a"));
    NET_SendUnreliableMessage(connection, Message("b"));
    EXPECT_THAT(peer.Drain(), ElementsAre("\0\x10\0\x09\0\0\0\0a"s, Unreliable(1, "b")));

    // Number 0 was expected, so 0, 1 and 2 count as dropped, the 3 in the statistics below. From
    // here on, numbers up to 3 are stale.
    EXPECT_EQ(Deliver(Unreliable(3, "new")), NetRead::Unreliable);
    EXPECT_EQ(Deliver(Unreliable(3, "again")), NetRead::None);
    EXPECT_EQ(Deliver(Unreliable(2, "late")), NetRead::None);
    EXPECT_EQ(LastMessage(), "new");
    EXPECT_EQ(Run("net_stats"),
              "unreliable messages sent   = 2\nunreliable messages recv   = 1\n"
              "reliable messages sent     = 0\nreliable messages received = 0\n"
              "packetsSent                = 2\npacketsReSent              = 0\n"
              "packetsReceived            = 3\nreceivedDuplicateCount     = 0\n"
              "shortPacketCount           = 0\ndroppedDatagrams           = 3\n");
}

TEST_F(Delivery, JunkAndStrangersChangeNothing) {
    NET_SendMessage(connection, Message("in flight"));
    peer.Drain();

    for (const std::string& junk :
         {""s, "\0\x09\0\x08\0\0\0"s,   // Shorter than a header.
          "\0\x09\0\x07\0\0\0\0data"s,  // A length below the header's,
          "\0\x09\0\x0d\0\0\0\0data"s,  // or beyond the datagram,
          "\0\x02\0\0\0\0\0\0"s,        // also in an acknowledgement.
          Unreliable(0, Pattern(8001)), Packet(0x80090000, 0, "control"), Packet(0, 0, "?")}) {
        EXPECT_EQ(Deliver(junk), NetRead::None);
    }
    for (const int machine : {2, 3}) {
        // The first stranger shares the peer's machine but not its port, the second the port but
        // not the machine. Both parts of the address must match.
        RawSocket stranger(lan.Machine(machine), machine == 2 ? 0 : peer.socket->address().port);
        for (const std::string& packet : {Ack(0), LastPiece(0, "x"), Unreliable(9, "x")}) stranger.Send(packet, game);
        EXPECT_EQ(NET_GetMessage(connection), NetRead::None);
        EXPECT_THAT(stranger.Drain(), IsEmpty());
    }

    EXPECT_THAT(peer.Drain(), IsEmpty());
    EXPECT_FALSE(NET_CanSendMessage(connection));
    // Had the stranger's number 9 been taken, this 0 would be stale and dropped.
    EXPECT_EQ(Deliver(Unreliable(0, "fine")), NetRead::Unreliable);
    // The length in the header decides where the data ends, so bytes after it are left out of the
    // message.
    EXPECT_EQ(Deliver(LastPiece(0, "fine") + "padding"), NetRead::Reliable);
    EXPECT_EQ(LastMessage(), "fine");
}

TEST_F(Delivery, OverlongMessagesAreRefusedAndAPeerThatSendsOneIsClosed) {
    EXPECT_FALSE(NET_SendMessage(connection, Message(Pattern(64001))));
    EXPECT_FALSE(NET_SendUnreliableMessage(connection, Message(Pattern(8001))));
    EXPECT_THAT(peer.Drain(), IsEmpty());

    const int sockets = lan.open_sockets();
    // Eight full pieces are 64000 bytes, the most that a message may have. One byte more closes
    // the connection.
    for (int i = 0; i < 8; ++i) ASSERT_EQ(Deliver(Piece(i, Pattern(8000))), NetRead::None);
    EXPECT_EQ(Deliver(LastPiece(8, "x")), NetRead::Error);
    EXPECT_EQ(lan.open_sockets(), sockets - 1);
}

TEST_F(Delivery, AFloodDoesNotHoldTheFrame) {
    for (int i = 0; i < 1000; ++i) peer.Send(Unreliable(i, "move"), game);
    const auto frame = [&] {
        int count = 0;
        while (NET_GetMessage(connection) != NetRead::None) ++count;
        return count;
    };
    int total = frame();
    // One round of reads has to stop by itself, even with packets waiting. The rest stay in the
    // socket, and ten more rounds fetch them all.
    EXPECT_LT(total, 300);
    for (int i = 0; i < 10; ++i) total += frame();
    EXPECT_EQ(total, 1000);

    for (int i = 0; i < 1000; ++i) peer.Send("junk", game);
    frame();
    // Junk yields no message to count, so the number of short packets shows that the read gave up
    // early here too.
    EXPECT_LT(net_stats.short_packets, 300u);
}

TEST_F(Delivery, SocketErrorsAreSurvivedAndAFailedPieceIsRetriedAtOnce) {
    NET_SendMessage(connection, Message(Pattern(8001)));
    peer.Drain();
    peer.Send(Ack(0), game);

    lan.conditions().reads_fail = true;
    EXPECT_EQ(NET_GetMessage(connection), NetRead::None);
    EXPECT_THAT(Printed(), EndsWith("Read Error - Survive!\n"));

    // The waiting acknowledgement can now be read, but piece 1, which it lets go, cannot be
    // written. It must then go out after 0.01 seconds, not after the usual second.
    lan.conditions() = {.writes_fail = true};
    EXPECT_EQ(NET_GetMessage(connection), NetRead::None);
    EXPECT_FALSE(NET_SendUnreliableMessage(connection, Message("x")));
    lan.conditions() = {};
    EXPECT_THAT(SentAfter(0.01), ElementsAre(LastPiece(1, Pattern(8001).substr(8000))));
}

TEST_F(Delivery, ASilentPeerTimesOutButItsRecordStaysWithItsOwner) {
    lan.Advance(299);
    Deliver(Unreliable(0, "alive"));
    // Any packet starts the time again: two silences of 299 seconds pass, and the second fails
    // once it reaches 301.
    lan.Advance(299);
    EXPECT_EQ(NET_GetMessage(connection), NetRead::None);
    lan.Advance(2);
    EXPECT_EQ(NET_GetMessage(connection), NetRead::Error);
    EXPECT_FALSE(NET_SendMessage(connection, Message("x")));

    peer.Send(kConnectRequest, engine);
    zsocket_t* next = Serve();
    // The new connection was made while the old record was still held, so closing the old one must
    // leave the new one untouched.
    NET_Close(connection);
    EXPECT_TRUE(NET_CanSendMessage(next));
}

TEST_F(Delivery, SendToAllWaitsForAcknowledgementsAndCountsThoseThatNeverCome) {
    RemoteClient attentive(lan.Machine(3), engine);
    attentive.Poll();
    zsocket_t* second = Serve();
    std::vector<std::string> heard;
    // The second client reads and acknowledges inside this hook, so its answers come while
    // NET_SendToAll waits.
    lan.while_waiting = [&] {
        for (const RemoteClient::Message& message : attentive.Poll()) heard.emplace_back(AsText(message.data));
    };

    // Still unacknowledged when the next call starts, so that call has to wait for it before it
    // can send "one".
    NET_SendMessage(second, Message("earlier"));
    EXPECT_EQ(NET_SendToAll({{nullptr, second}}, Message("one"), 5), 0);
    EXPECT_LT(NET_Time(), 1);
    // The hand-worked peer stays silent, so the call uses its full 5 seconds and reports one
    // connection left over.
    EXPECT_EQ(NET_SendToAll({{connection, second}}, Message("two"), 5), 1);
    EXPECT_NEAR(NET_Time(), 5, 0.1);
    EXPECT_THAT(heard, ElementsAre("earlier", "one", "two"));
}

// One end of a connection: sends every size in turn, and expects the same of the other end.
struct Talker {
    // The smallest message, one full piece, one byte over, the largest message, and a small one to
    // show that nothing of the largest is left behind.
    static constexpr size_t kSizes[] = {1, 8000, 8001, 64000, 1};

    void Send(NetChannel& from) {
        if (sent < std::size(kSizes) && from.CanSendMessage()) {
            from.SendMessage(AsBytes(Pattern(kSizes[sent], sent)));
            ++sent;
        }
        from.SendUnreliableMessage(AsBytes(BigLong(++ticks)));
    }

    void Take(NetRead kind, std::string_view text) {
        if (kind == NetRead::Unreliable) {
            // Ticks are big-endian and of equal length, so comparing them as text puts them in
            // numeric order. A repeated or late one fails.
            EXPECT_GT(text, newest_tick);
            newest_tick = text;
        } else {
            // A message delivered twice at the end would otherwise read past the sizes.
            ASSERT_LT(received, std::size(kSizes));
            EXPECT_TRUE(text == Pattern(kSizes[received], received)) << "message " << received;
            ++received;
        }
    }

    bool complete() const { return received == std::size(kSizes) && !newest_tick.empty(); }

    size_t sent = 0;
    size_t received = 0;
    uint32_t ticks = 0;
    std::string newest_tick;
};

using BadNetwork = SimulatedNetTest;

TEST_F(BadNetwork, SixteenClientsGetEveryReliableMessageOnceWholeAndInOrder) {
    server.max_clients = kMaxClients;
    Start({}, true);
    lan.conditions() = {.loss = 0.25, .duplication = 0.2, .jitter = 0.4};

    std::vector<RemoteClient> clients;
    // Four clients share each of four machines, so they differ by port alone within a machine.
    for (int i = 0; i < kMaxClients; ++i) clients.emplace_back(lan.Machine(2 + i % 4), engine);
    std::vector<zsocket_t*> connections;
    std::vector<Talker> near(kMaxClients), far(kMaxClients);

    while (!std::ranges::all_of(near, &Talker::complete) || !std::ranges::all_of(far, &Talker::complete)) {
        // Simulated seconds: a connection that stalls ends the test here instead of keeping the
        // loop running.
        ASSERT_LT(NET_Time(), 300);
        lan.Advance(0.05);
        while (zsocket_t* connection = NET_CheckNewConnections()) {
            // Connections are kept in the order of arrival, which need not be that of the clients.
            // That does no harm, since all talkers send the same messages.
            connections.push_back(connection);
            ASSERT_LE(++net_activeconnections, kMaxClients);
        }
        for (size_t i = 0; i < connections.size(); ++i) {
            for (NetRead kind; (kind = NET_GetMessage(connections[i])) != NetRead::None;) {
                ASSERT_NE(kind, NetRead::Error);
                near[i].Take(kind, LastMessage());
            }
            near[i].Send(*connections[i]->channel);
        }
        for (int i = 0; i < kMaxClients; ++i) {
            for (const auto& [kind, data] : clients[i].Poll()) far[i].Take(kind, AsText(data));
            if (clients[i].connected()) far[i].Send(clients[i].channel());
        }
    }
    // Shows that the network was bad enough to make the result mean something.
    EXPECT_GT(net_stats.packets_resent, 100u);
    EXPECT_GT(net_stats.duplicates, 50u);
}

}  // namespace
