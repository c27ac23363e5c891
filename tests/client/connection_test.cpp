// Joining a server, the signon, and the ways in which a connection ends.
#include <algorithm>

#include "client/hooks.h"
#include "core/guards.h"
#include "core/host_state.h"
#include "model/model.h"
#include "scene/flares.h"
#include "scene/lights.h"
#include "scene/screen_state.h"
#include "tests/client/client_test.h"

namespace {

using Signon = ClientTest;
using Connection = InGameTest;

// Takes the signon one stage at a time. The second Frame in the helper is needed because the
// client sends its answer a frame after it has read the question.
TEST_F(Signon, AnswersEachStageAndEndsWithTheFirstUpdate) {
    Run("_cl_name Wren; _cl_color 52");
    cls.spawnparms = "fast ";
    rig.Connect();
    const auto answer = [&](const Message& message) {
        Deliver(message);
        rig.Receive();  // The keepalive of the load goes first.
        rig.Frame();
        return rig.Receive().commands;
    };
    EXPECT_THAT(answer(Message().ServerInfo().Bytes({svc_signonnum, 1})), ElementsAre("prespawn"));
    EXPECT_THAT(Printed(), HasSubstr("The Hall\n"));
    EXPECT_EQ(cl_entities[0].model, Mod_World());
    // The colour packs two numbers into one: 52 is 3 * 16 + 4, so it is sent as "3 4". The spawn
    // parameters are appended as they stand, trailing space included.
    EXPECT_THAT(answer(Message().Bytes({svc_signonnum, 2})),
                ElementsAre("name \"Wren\"\n", "color 3 4\n", "spawn fast "));
    EXPECT_THAT(answer(Message().Bytes({svc_signonnum, 3})), ElementsAre("begin"));
    EXPECT_FALSE(cls.signed_on());

    // Set by hand, to show that the first entity update is what takes the loading state away.
    scr.disabled_for_loading = true;
    Deliver(Message().Time(1).Entity(1, kRigBox, {}));
    EXPECT_TRUE(cls.signed_on());
    EXPECT_FALSE(scr.disabled_for_loading);
}

TEST_F(Signon, AServerInfoThatFailsDisconnectsAndIsNotReadFurther) {
    const std::pair<Message, std::string> cases[] = {
        {Message().Byte(svc_serverinfo).Long(14), "Server returned version 14, not 15\n"},
        {Message().ServerInfo(0), "Bad maxclients (0) from server\n"},
        {Message().ServerInfo(17), "Bad maxclients (17) from server\n"},
        {Message().ServerInfo(1, {}), "Server sent no map\n"},
        {Message().ServerInfo(1, {"maps/hall.bsp", "progs/lost.mdl"}), "Model progs/lost.mdl not found\n"},
        {Message().ServerInfo(1, {"progs/box.mdl"}), "progs/box.mdl is not a map\n"},
    };
    // Copied rather than referenced, since the print is appended to the message. If the client
    // read on after the failure, "unread" would appear.
    for (auto [message, complaint] : cases) {
        rig.Connect();
        Deliver(message.Byte(svc_print).String("unread"));
        EXPECT_THAT(Printed(), AllOf(HasSubstr(complaint), Not(HasSubstr("unread"))));
        EXPECT_FALSE(cls.connected());
        EXPECT_EQ(cl.worldmodel, nullptr);
    }
}

TEST_F(Signon, PrecacheListsHoldAsManyAsAByteCanName) {
    // Index 0 is not given to a model, so 255 names fill indices 1 to 255. One more would need
    // index 256, which a byte cannot hold.
    std::vector<std::string> models(255, "progs/box.mdl");
    models[0] = "maps/hall.bsp";
    rig.Connect();
    Parse(Message().ServerInfo(1, models));
    EXPECT_NE(cl.model_precache[255], nullptr);

    models.push_back("progs/box.mdl");
    EXPECT_THAT([&] { Parse(Message().ServerInfo(1, models)); }, Fails<HostError>("too many model precaches"));

    Message sounds;
    // Written out by hand because ServerInfo has a fixed sound list. The empty strings are the
    // level's name and the end of the models; the 256 sounds that follow are one too many.
    sounds.Byte(svc_serverinfo).Long(kProtocolVersion).Bytes({1, 0}).String("").String("maps/hall.bsp").String("");
    for (int count = 0; count < 256; ++count) sounds.String("door.wav");
    EXPECT_THAT([&] { Parse(sounds.String("")); }, Fails<HostError>("too many sound precaches"));
}

TEST_F(Signon, NothingOfAMapIsAcceptedBeforeTheServerInfo) {
    // Joining first leaves a loaded map behind, so the messages have to be refused because the
    // connection is new, not merely because no map was ever there.
    rig.Join();
    rig.Connect();
    for (const Message& early : {Message().Entity(1, kRigBox, {}), Message().Bytes({svc_signonnum, 4}),
                                 Message().Byte(svc_spawnstatic).Baseline(kRigBox, {}),
                                 Message().Byte(svc_spawnbaseline).Short(1).Baseline(kRigBox, {})}) {
        EXPECT_THROW(Parse(early), HostError);
    }
}

TEST_F(Signon, ALoadingClientKeepsTheServerWaitingAndExpectsNothingElse) {
    rig.Connect();
    // Queued ahead of the nop, so that the nop is already waiting when the client, still loading
    // within the same frame, looks at its connection. In the second round a time message waits
    // there instead and is an error.
    rig.Send(Message().ServerInfo());
    Deliver(Message().Byte(svc_nop));
    EXPECT_THAT(Printed(), AllOf(HasSubstr("<-- server to client keepalive\n"), HasSubstr("--> client to server")));

    rig.Send(Message().ServerInfo());
    EXPECT_THAT([&] { Deliver(Message().Time(1)); }, Fails<HostError>("datagram wasn't a nop"));
}

TEST_F(Signon, CommandsThatNeedAMapDoWithoutOne) {
    // With no map "entities" prints nothing, so the output goes straight from the map's name to
    // the position.
    EXPECT_EQ(Run("mapname; entities; viewpos"), "\"mapname\" is \"\"\nViewpos: (0 0 0) 0 0 0\n");
    rig.Join();
    EXPECT_EQ(Run("mapname; viewpos"), "\"mapname\" is \"hall\"\nViewpos: (0 0 24) 0 0 0\n");
    EXPECT_THAT(Run("entities"), HasSubstr("  1:progs/box.mdl: 0  (  0.0,  0.0, 24.0) [  0.0   0.0   0.0]\n"));
}

TEST_F(Connection, ANewMapStartsFromNothing) {
    // Fills one piece of each kind of state that could leak into the next map: a static entity, a
    // light style, an explosion's light, the intermission and a flare. Join has already given
    // entity 1 a model and the game four players.
    Parse(Message().Byte(svc_spawnstatic).Baseline(kRigBox, {}).Byte(svc_lightstyle).Byte(3).String("az"));
    Parse(Message().Temp(TempEntity::Explosion).Coords({}).Byte(svc_intermission));
    R_AddWhiteFlare({}, 10, FlareType::Persistent, 50);
    Run("reconnect");
    EXPECT_TRUE(scr.disabled_for_loading);

    Deliver(Message().ServerInfo(2).Bytes({svc_signonnum, 1}));
    EXPECT_EQ(cl.intermission, Intermission::None);
    EXPECT_EQ(cl.scores.size(), 2u);
    EXPECT_EQ(cl_entities[1].model, nullptr);
    EXPECT_THAT(CL_StaticEntities(), IsEmpty());
    EXPECT_EQ(cl_lightstyles[3].map, "");
    EXPECT_EQ(cl_dlights[0].radius, 0);
    EXPECT_TRUE(std::ranges::none_of(R_Flares(), &flare_t::active));
}

TEST_F(Connection, DisconnectingSaysGoodbyeOnceAndEndsALocalServer) {
    // Static, so that the lambdas can use it without a capture.
    static bool running = true;
    client_hooks.server_active = [] { return running; };
    client_hooks.shutdown_server = [] { running = false; };
    // The unsent command must be dropped with the connection, and the second disconnect must not
    // send a second goodbye.
    Run("cmd unsent; disconnect; disconnect");
    const ClientRig::Traffic traffic = rig.Receive();
    EXPECT_THAT(traffic.datagrams, ElementsAre(Bytes{clc_disconnect}));
    EXPECT_THAT(traffic.commands, IsEmpty());
    EXPECT_FALSE(running);
    EXPECT_EQ(Run("cmd late"), "Can't \"cmd\", not connected\n");
}

TEST_F(Connection, ALostServerIsAnErrorWhenReadingAndALineWhenMoving) {
    {
        // Confined to a block, so that the client has its real connection back before the other
        // end hangs up.
        const ScopedValue broken(cls.netcon, nullptr);
        EXPECT_THAT(CL_ReadFromServer, Fails<HostError>("CL_ReadFromServer: lost server connection"));
    }
    rig.HangUp();
    // The first write that finds the server gone prints the line and disconnects; the later ones
    // must stay silent. Calling CL_WriteToServer directly keeps the reading side, which would
    // throw, out of the way.
    for (int frame = 0; frame < 3; ++frame) {
        realtime += 1;
        CL_WriteToServer();
    }
    EXPECT_EQ(Printed(), "CL_SendMove: lost server connection\n");
    EXPECT_FALSE(cls.connected());
}

TEST_F(Connection, ACommandThatDoesNotFitIsDroppedAndTheOthersArrive) {
    // One command of this length fits in the outgoing message but two do not. The second is
    // dropped whole, and the short one still finds room.
    const std::string half(600, 'x');
    EXPECT_THAT(Run("cmd " + half + "; cmd " + half + "; cmd short"), HasSubstr("Command dropped"));
    rig.Frame();
    EXPECT_THAT(rig.Receive().commands, ElementsAre(half, "short"));
}

TEST_F(Connection, TheRestOfAMessageIsDroppedOnceItHasEndedTheConnection) {
    // The disconnect runs while the message is being parsed, so the time of 9 behind it must go
    // unread and the clock stays at the 1 that Join set.
    Deliver(Message().Byte(svc_rexec).String("echo first").Byte(svc_rexec).String("disconnect").Time(9));
    EXPECT_EQ(Printed(), "first \n");
    EXPECT_EQ(cl.mtime[0], 1);
}

}  // namespace
