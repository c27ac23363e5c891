// Whatever a server makes a client load, the client is left with a console and can play the next game.
#include "core/host_state.h"
#include "core/message.h"
#include "kit/map.h"
#include "model/model.h"
#include "scene/client_state.h"
#include "scene/view.h"
#include "sound/sfx.h"
#include "tests/support/host_test.h"
#include "video/draw.h"
#include "video/textures.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// The tests collect server messages in one buffer and have the client read them from a demo, which
// takes the same path through the parser without a network. The empty startup script keeps the
// engine from starting anything of its own.
class HostileServer : public HostTest {
protected:
    HostileServer() : HostTest({"-width", "320", "-height", "200"}) {
        kit::Map map;
        map.Add(kit::Room({-64, -64, -64}, {64, 64, 64}));
        map.AddEntity("info_player_start", {});
        Put("maps/cell.bsp", kit::Compile(map).bsp);
        Put(kStartupScript, "");
        Start();
    }

    void Write(ServerCode code, std::string_view text) {
        SZ_WriteByte(message, code);
        SZ_WriteString(message, text);
    }

    void Greet(const std::vector<std::string>& more_models = {}) {
        SZ_WriteByte(message, svc_serverinfo);
        SZ_WriteLong(message, kProtocolVersion);
        SZ_WriteShort(message, 1);  // One player, and no deathmatch.
        SZ_WriteString(message, "");
        SZ_WriteString(message, "maps/cell.bsp");
        for (const std::string& name : more_models) SZ_WriteString(message, name);
        // Two zero bytes are two empty strings: the first ends the list of models, the second is
        // an empty list of sounds.
        SZ_WriteShort(message, 0);
    }

    // Plays the message as a demo, and returns what was printed.
    std::string Deliver() {
        kit::Writer demo;
        // A demo is a line with the CD track, then for each message its length, three view angles
        // and its bytes. This one has a single message.
        demo.Text("-1\n").I32(message.cursize()).Vector({}).Raw(message.data);
        Put("hostile.dem", demo.bytes());
        // Emptied so that a test can build and deliver another message.
        SZ_Clear(message);
        return Run("playdemo hostile");
    }

    // Signing on to an ordinary map shows that the error left nothing behind that would stop the
    // next game.
    bool CanPlay() {
        Run("map cell");
        return FramesUntil([] { return cls.signed_on(); });
    }

    sizebuf_t message{.maxsize = kMaxReliableMessage};
};

TEST_F(HostileServer, AFileThatOnlyBeginsLikeAModelEndsItsGameAndNotTheProgram) {
    Put("condump00000.txt", "VXSP, said the server");
    Greet({"condump00000.txt"});
    EXPECT_THAT(Deliver(), HasSubstr("Host_Error: condump00000.txt has wrong version"));
    EXPECT_TRUE(CanPlay());
}

TEST_F(HostileServer, FillingTheHunkEndsItsGameAndNotTheProgram) {
    std::vector<std::string> spellings;
    // Each name puts another ./ before the last, giving 100 different spellings of one path, the
    // longest 14 + 99 * 2 = 212 characters. Which limit ends the game is left open below.
    for (std::string name = "maps/start.bsp"; spellings.size() < 100; name = "./" + name) spellings.push_back(name);
    Greet(spellings);
    EXPECT_THAT(Deliver(), HasSubstr("Host_Error: "));
    EXPECT_TRUE(CanPlay());
}

TEST_F(HostileServer, AFullTableHasRoomAgainAfterItsError) {
    const sfx_t* const own_sound = &S_FindName("weapons/tink1.wav");
    // Each function adds one new name to its own table. Pictures need a file that exists, so the
    // number becomes a count of slashes: 2 gives gfx///pause.lmp.
    void (*const adders[])(std::string) = {
        [](std::string name) { Mod_TouchByName(name); }, [](std::string name) { S_FindName(name); },
        [](std::string name) { Draw_CachePic("gfx" + std::string(1 + std::stoi(name), '/') + "pause.lmp"); }};
    for (const auto add : adders) {
        EXPECT_THROW(for (int number = 0; number < 5000; ++number) add(std::to_string(number)), HostError);
    }
    // Making room must not hand the entry of a sound found earlier to another name.
    EXPECT_STREQ(own_sound->name.data(), "weapons/tink1.wav");
    EXPECT_THAT(Run("menu_main"), Not(HasSubstr("Host_Error")));
    EXPECT_TRUE(CanPlay());
}

TEST_F(HostileServer, CannotKeepOneFrameLoading) {
    // A single one of these messages is harmless; the limit is on what one frame loads in total.
    for (int i = 0; i < 1000; ++i) Greet();
    EXPECT_THAT(Deliver(), HasSubstr("too much to load"));
    for (int i = 0; i < 10000; ++i) Write(svc_skybox, "");
    EXPECT_THAT(Deliver(), HasSubstr("too much to load"));
}

TEST_F(HostileServer, CannotTakeInTheLineThatThePlayerTypesNext) {
    // The quote is left open and the line has no end. If the text stayed in the command buffer,
    // the next typed line would become part of temp2's value.
    Write(svc_stufftext, "temp2 \"");
    Deliver();
    Type("temp1 4711\n");
    EXPECT_EQ(temp1.value, 4711);
    EXPECT_EQ(temp2.string, "");
}

TEST_F(HostileServer, GetsNoNewTexturesForOtherSpellingsOfASkybox) {
    Write(svc_skybox, "morning");
    Deliver();
    // Reserving none reads the counter without moving it.
    const int textures = GL_ReserveTextures(0);

    for (const char* name : {"/Morning", "morningbk.one", "morningbk.two"}) Write(svc_skybox, name);
    Deliver();
    EXPECT_EQ(GL_ReserveTextures(0), textures);
}

TEST_F(HostileServer, AFieldOfViewIsKeptWithinItsLimitsEveryTime) {
    // Each value comes twice because the second arrives when the variable already holds a limit,
    // and must be limited all the same.
    for (const int degrees : {200, 200, 0, 0}) {
        SZ_WriteByte(message, svc_changefov);
        SZ_WriteByte(message, degrees);
        Deliver();
        EXPECT_EQ(r_refdef.fov_x, degrees == 0 ? 10 : 170);
    }
}

TEST_F(HostileServer, AFileThatIsNoBeamIsReadOnce) {
    Greet();
    for (int i = 0; i < 2; ++i) {
        SZ_WriteByte(message, svc_temp_entity);
        SZ_WriteByte(message, static_cast<int>(TempEntity::CustomBeam));
        SZ_WriteData(message, Bytes(15));
        SZ_WriteString(message, "gfx.wad");
    }
    const std::string printed = Deliver();
    ASSERT_THAT(printed, HasSubstr("wrong version"));
    // The first and the last occurrence are the same place only if the warning was printed once.
    EXPECT_EQ(printed.find("wrong version"), printed.rfind("wrong version"));
}

TEST_F(HostileServer, CannotLeaveAFileThatPassesForGameData) {
    Run("record extra.PAK; record fx.dat; stop");
    // Saving needs a running game, recording does not.
    ASSERT_TRUE(CanPlay());
    Run("save gfx.wad");
    for (const char* name : {"extra.PAK", "fx.dat", "gfx.wad"}) {
        EXPECT_FALSE(base.Read("kestrune/" + std::string(name))) << name;
    }
}

}  // namespace
