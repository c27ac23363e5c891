// The signon, what clients may and may not send, and how they leave.
#include <cmath>

#include "core/host_state.h"
#include "server/messages.h"
#include "tests/server/server_test.h"

namespace {

using namespace kit::program;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using ClientsTest = MultiplayerTest;

TEST_F(ClientsTest, TheSignonDescribesTheLevelStageByStage) {
    map.keys = {{"message", "The Hall"}, {"sounds", 6}};
    map.AddBrushEntity("wall", {kit::Box({64, 0, 0}, {72, 8, 8})});
    Start();
    sv.sound_precache.Add("a.wav");
    sv.lightstyles[3] = "az";
    // The first player takes entity 1, so the client under test is entity 2, the number that its
    // setview and baseline carry below.
    Join();
    ScriptedClient& client = Connect();
    // The frame runner is passed in so that the server can answer one stage of the signon before
    // the client asks for the next.
    client.SignOn([] { Frames(); });

    const Stream stream(client.reliable);
    ASSERT_EQ(stream.messages[1].code, svc_serverinfo);
    EXPECT_THAT(stream.messages[1].numbers, ElementsAre(15, 4, 0));
    EXPECT_THAT(stream.messages[1].texts,
                ElementsAre("The Hall", "maps/hall.bsp", "*1", "progs/player.mdl", "", "a.wav", ""));
    // The world's sounds key, 6, is sent twice: as the track to play and as the track to loop.
    EXPECT_THAT(stream.All(svc_cdtrack), ElementsAre(ElementsAre(6, 6)));
    EXPECT_THAT(stream.All(svc_setview), ElementsAre(ElementsAre(2)));
    // In order: entity 2, model 3 (after the map and *1), frame 0, colormap 2, skin 0, then three
    // pairs of origin and angle.
    EXPECT_THAT(stream.All(svc_spawnbaseline), Contains(ElementsAre(2, 3, 0, 2, 0, 0, 0, 0, 0, 0, 0)));
    EXPECT_EQ(stream.Text(svc_lightstyle), "az");
    EXPECT_EQ(stream.Text(svc_stufftext),
              "impaim 0;echo improved aim disabled\n"
              "OnConnect;echo Running Kestrune Server;set level hall;exec maps/cfgs/hall.cfg; loadenv maps/hall.raw\n");
    EXPECT_TRUE(Stream(client.datagram).updates.contains(2));
}

TEST_F(ClientsTest, CommandsOutOfTurnAreIgnored) {
    // The program's globals serve as counters here: total_secrets for ClientConnect,
    // total_monsters for ClientKill.
    Define(entry::ClientConnect, [] { globals.total_secrets += 1; });
    Define(entry::ClientKill, [] { globals.total_monsters += 1; });
    Start();
    ScriptedClient& client = Connect();
    // The client is connected but not signed on. The first prespawn is the one command in turn;
    // the last begin is still too early, because no spawn has been accepted.
    for (const char* line : {"begin", "spawn", "god", "pause", "give h 5", "kill", "prespawn", "prespawn", "begin"}) {
        client.Command(line);
    }
    Frames();
    EXPECT_EQ(client.slot.stage, kSignonBaselines);
    // One number comes with the connection and one with the accepted prespawn. Obeying the second
    // prespawn would make it three.
    EXPECT_EQ(Stream(client.reliable).All(svc_signonnum).size(), 2u);
    EXPECT_FALSE(sv.paused);
    EXPECT_EQ(client.player().flags(), 0);
    EXPECT_EQ(pr_globals.total_monsters(), 0);

    for (const char* line : {"spawn", "spawn", "begin", "spawn"}) client.Command(line);
    Frames();
    // Three spawns were sent, yet ClientConnect ran once.
    EXPECT_EQ(pr_globals.total_secrets(), 1);
    EXPECT_THAT(Printed(), HasSubstr("Spawn not valid -- allready spawned\n"));
    EXPECT_EQ(Run("begin"), "begin is not valid from the console\n");
}

TEST_F(ClientsTest, OnlyListedCommandsRunAndOnlyByTheirWholeName) {
    Start();
    ScriptedClient& client = Join();
    // The aliases are traps: if a client's line reached the console, names would leave 1, and its
    // new value would tell which line did it.
    Run("set names 1; alias godly \"names 2\"; alias ban \"names 3\"");
    for (const char* line :
         {"godly", "names 4", "ban", "set names 5", "ping;names 6", "ping\nnames 7", "cheatme", ""}) {
        Reply(client, line);
        // This gives the console a turn, so that text a client had slipped into it would take
        // effect before the check.
        Run("");
        EXPECT_EQ(Cvar_VariableValue("names"), 1) << line;
    }
    EXPECT_EQ(client.player().health(), 100);
    EXPECT_EQ(Reply(client, "GOD"), "godmode ON\n");
}

TEST_F(ClientsTest, AMoveSetsViewButtonsAndImpulse) {
    const Field<Float> button4{"button4"};
    program.Declare(button4);
    Start();
    ScriptedClient& client = Join();
    // Both moves arrive before one frame. Impulse 9 must survive the zero in the second move, or a
    // short key press would be lost.
    client.Move({}, {45, -90, 0}, kButtonJump | kButton4 | kButton8, 9);
    client.Move({}, {45, -90, 0}, kButtonJump | kButton4, 0);
    Frames();
    const edict_t& player = client.player();
    EXPECT_EQ(player.view_angles(), (Vec3{45, -90, 0}));
    // The body tilts by a third of the view's pitch, the other way: 45 / -3 = -15.
    EXPECT_EQ(player.angles(), (Vec3{-15, -90, 0}));
    EXPECT_THAT(
        (std::array{player.button0(), player.button2(), *player.find(OptionalField::Button4), player.impulse()}),
        ElementsAre(0, 1, 1, 9));

    Run("impaim 1");
    // A move built by hand: the time, three angles as floats, which is how they are read under
    // impaim 1, then eight zero bytes for three speeds, buttons and impulse.
    sizebuf_t move{.maxsize = 64};
    SZ_WriteByte(move, clc_move);
    for (const float value : {NAN, INFINITY, 12.5f, NAN}) SZ_WriteFloat(move, value);
    SZ_WriteData(move, Bytes(8));
    client.Send(move.data);
    Frames();
    // The infinite pitch and the NaN roll become 0, while the finite yaw between them is kept.
    EXPECT_EQ(player.view_angles(), (Vec3{0, 12.5f, 0}));
    // This is the client's third move, so its ping lands in entry 2. The NaN sent as its time must
    // not get there.
    EXPECT_TRUE(std::isfinite(client.slot.ping_times[2]));
}

TEST_F(ClientsTest, MalformedMessagesDropTheSenderUnapplied) {
    Define(entry::ClientDisconnect, [] { globals.total_secrets += 1; });
    Start();
    ScriptedClient& witness = Join();
    // With one-byte angles a move takes 1 + 4 + 3 + 6 + 2 = 16 bytes; this one stops after 10, in
    // the middle of the speeds. Its angles are already complete, so the test can tell whether they
    // were applied.
    const Bytes kCutMove = {clc_move, 0, 0, 0, 0, 64, 64, 64, 1, 0};
    // After the cut move come an unknown code, a string without its ending zero, and a plain
    // disconnect, which takes the same way out.
    for (const Bytes& message : {kCutMove, Bytes{99}, Bytes{clc_stringcmd, 'g', 'o', 'd'}, Bytes{clc_disconnect}}) {
        ScriptedClient& client = Join();
        witness.reliable.clear();
        client.Send(message);
        Frames();
        EXPECT_TRUE(client.closed);
        EXPECT_EQ(client.player().view_angles(), Vec3{});
        EXPECT_FALSE(client.player().has(EntityFlag::GodMode));
        // The dropped client's slot is free again, so the next Join gets slot 1 too, and the
        // witness hears of that slot once per round.
        EXPECT_THAT(Stream(witness.reliable).All(svc_updatename), ElementsAre(ElementsAre(1)));
    }
    // Slot 1 is already empty. Dropping it again must neither call ClientDisconnect a fifth time
    // nor lower the connection count.
    SV_DropClient(svs.slots[1], false);
    EXPECT_EQ(pr_globals.total_secrets(), 4);
    EXPECT_EQ(net_activeconnections, 1);
}

TEST_F(ClientsTest, AFloodOfRenamesReachesEverybodyWhole) {
    Start();
    ScriptedClient& flooder = Join();
    ScriptedClient& witness = Join();
    for (int i = 0; i < 1000; i++) {
        // The 2000 commands wait for a single frame. Their answers come to 1000 * (18 + 3) = 21000
        // bytes for the witness, and none may be lost or cut.
        for (const char* line : {"name fifteen_letters", "color 1 2"}) flooder.Command(line);
    }
    Frames();
    EXPECT_EQ(Stream(witness.reliable).All(svc_updatename).size(), 1000u);
    EXPECT_EQ(Stream(witness.reliable).All(svc_updatecolors).size(), 1000u);
}

TEST_F(ClientsTest, MessagesWaitForASlowClientUntilItsSlotIsFull) {
    Start();
    ScriptedClient& slow = Join();
    ScriptedClient& quick = Join();
    slow.congested = true;
    quick.player().frags() = -3;
    Frames(3);
    EXPECT_THAT(slow.reliable, IsEmpty());
    slow.congested = false;
    Frames();
    // The change was held back during the congestion and then arrives once, for slot 1.
    EXPECT_THAT(Stream(slow.reliable).All(svc_updatefrags), ElementsAre(ElementsAre(1, -3)));

    slow.congested = true;
    for (int i = 0; i < 70; i++) {
        SV_PrintToAllClients("%s", std::string(2000, 'x').c_str());
        Frames();
    }
    EXPECT_TRUE(slow.closed);
    EXPECT_FALSE(quick.closed);
}

TEST_F(ClientsTest, ALoadingClientGetsOnlyKeepAlives) {
    Start();
    ScriptedClient& client = Connect();
    // The keep-alive falls due somewhere between frame 96 and frame 105, so these two runs bracket
    // it.
    Frames(95);
    EXPECT_THAT(client.datagram, IsEmpty());
    Frames(10);
    EXPECT_THAT(client.datagram, ElementsAre(svc_nop));
}

TEST_F(ClientsTest, AConnectionWithoutASlotIsClosed) {
    Start();
    zsocket_t* const connection = NET_Connect("local");
    ASSERT_NE(connection, nullptr);
    // These four fill the server, which leaves no slot for the connection above.
    for (int i = 0; i < 4; i++) Connect();
    Frames();
    EXPECT_THAT(Printed(), HasSubstr("no free clients"));
    EXPECT_EQ(net_activeconnections, 4);
    // The server has closed its own end; this end belongs to the test.
    NET_Close(connection);
}

TEST_F(ClientsTest, AShutdownDeliversWhatWaitsAndThenSaysGoodbye) {
    Start();
    ScriptedClient& client = Join();
    // The notice of this change is still waiting when the shutdown starts, so the shutdown itself
    // has to send it before the disconnect.
    Run("sv_gravity 100");
    Host_ShutdownServer(false);
    const Stream stream(client.reliable);
    EXPECT_EQ(stream.Text(svc_print), "\"sv_gravity\" changed to \"100\"\n");
    EXPECT_EQ(stream.messages.back().code, svc_disconnect);
    EXPECT_TRUE(client.closed);
    EXPECT_FALSE(sv.active);
}

}  // namespace
