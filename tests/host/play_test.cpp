// The real client against the real server: in one process, over UDP, and through a demo.
#include <algorithm>

#include "core/cvar.h"
#include "core/host_state.h"
#include "kit/map.h"
#include "kit/mesh.h"
#include "kit/program/builtins.h"
#include "model/model.h"
#include "scene/client_state.h"
#include "scene/screen_state.h"
#include "server/server.h"
#include "tests/support/engine_process.h"
#include "tests/support/host_test.h"

namespace {

using testing::HasSubstr;

// Plays a tiny game, built in memory, with the real client and server. WalkingRules supplies the
// game code and WalkingGame the maps, the model and the start-up script; Play writes them out
// before the engine starts, as it reads them then. Enter runs a command and waits until the client
// is fully on the named map, and the tests go on from there with console commands. RemotePlay does
// the same against a dedicated server in another process.
constexpr int kPlinthModel = 2;
// The room ends at x = 256 and the player's box reaches 16 units from its middle, so walking east
// stops at 256 - 16 = 240.
constexpr float kAgainstTheEastWall = 240;

// A player who can walk, and a plinth for the model viewer.
kit::Bytes WalkingRules() {
    using namespace kit::program;
    ProgramBuilder program;
    Define("worldspawn", [] { builtin::PrecacheModel("progs/player.mdl"); });
    // Model 1 is the map itself and the models of its brush entities follow, so the plinth, the
    // only such entity, has number 2.
    Define("viewthing", [] { self->model_index = kPlinthModel; });
    Define(entry::PutClientInServer, [] {
        builtin::SetModel(self, "progs/player.mdl");
        // Has to come after SetModel, which gives the entity the bounds of its model.
        builtin::SetSize(self, Vec3{-16, -16, -24}, Vec3{16, 16, 32});
        // The box reaches 24 below the origin, so the feet start at 25 - 24 = 1, just clear of the
        // floor.
        builtin::SetOrigin(self, Vec3{0, 0, 25});
        self->view_offset = Vec3{0, 0, 22};
        self->movetype = MoveType::Walk;
        self->health = 100;
    });
    return program.Build();
}

std::vector<kit::File> WalkingGame() {
    kit::Map map;
    map.Add(kit::Room({-256, -256, 0}, {256, 256, 128}));
    map.AddBrushEntity("viewthing", {kit::Box({-200, -8, 0}, {-184, 8, 16})});
    // Both maps share these bytes and differ in name alone, which is what IsOn goes by.
    const kit::Bytes bsp = kit::Compile(map).bsp;

    kit::Mesh mesh = kit::BoxMesh(Splat(-8), Splat(8));
    // A second frame with the same shape gives the viewer frames 0 and 1 to step between.
    mesh.frames.push_back(kit::Pose{"wave", mesh.frames[0].members[0].positions});
    // The script's stuffcmds runs the + commands of the command line, such as the dedicated
    // server's +map.
    return {{"progs.dat", WalkingRules()},
            {"maps/one.bsp", bsp},
            {"maps/two.bsp", bsp},
            {"progs/player.mdl", kit::MdlFile(mesh)},
            {"zarnu.rc", kit::TextBytes("stuffcmds\n")}};
}

class Play : public HostTest {
protected:
    explicit Play(std::vector<std::string> arguments = {}) : HostTest(std::move(arguments)) {
        for (const auto& [name, data] : WalkingGame()) Put(name, data);
        Start();
    }

    static bool IsOn(std::string_view map) { return cls.signed_on() && cl.worldmodel && cl.worldmodel->name == map; }
    // Moves stop slightly short of a wall, hence the tolerance.
    static bool IsAtTheWall() { return std::abs(CL_ViewEntity().origin.x - kAgainstTheEastWall) < 0.2f; }

    bool Enter(const std::string& command, const std::string& map) {
        Run(command);
        return FramesUntil([&] { return IsOn("maps/" + map + ".bsp"); });
    }
};

TEST_F(Play, APlayerJoinsWalksAndFollowsALevelChange) {
    ASSERT_TRUE(Enter("name Wren; map one", "one")) << Printed();
    EXPECT_STREQ(cl.scores[0].name.data(), "Wren");
    EXPECT_EQ(cl.stats[kStatHealth], 100);
    Run("+forward");
    EXPECT_TRUE(FramesUntil(IsAtTheWall));
    Run("-forward");

    ASSERT_TRUE(Enter("changelevel two", "two")) << Printed();
    EXPECT_FALSE(scr.disabled_for_loading);
    // The new level puts the player back at x = 0. With forward still held, the walk would already
    // have begun again.
    EXPECT_NEAR(CL_ViewEntity().origin.x, 0, 1);

    EXPECT_THAT(Run("disconnect"), testing::Not(HasSubstr("failed")));
    EXPECT_FALSE(sv.active || cls.connected());
}

TEST_F(Play, ADemoRetracesTheGameAcrossALevelChange) {
    // Where the player was at each server time, for every map in turn.
    using Track = std::vector<std::tuple<std::string, double, float, float>>;
    const auto follow = [](Track& track) {
        if (!cls.signed_on()) return;
        const Vec3 origin = CL_ViewEntity().origin;
        track.emplace_back(cl.worldmodel->name, cl.mtime[0], origin.x, origin.y);
    };

    Track played;
    for (const char* command : {"record walk one; +forward; +left", "changelevel two"}) {
        Cbuf_AddLine(command);
        // The condition is never true, so FramesUntil runs to its limit while follow notes a
        // position after each frame. Frames spent joining a level add nothing.
        FramesUntil([&] { return follow(played), false; }, 1);
    }
    EXPECT_THAT(Run("stop; -forward; -left"), HasSubstr("Completed demo\n"));
    ASSERT_GT(played.size(), 80u);
    EXPECT_GT(std::get<3>(played.back()), 50);

    Track watched;
    // timedemo shows one recorded message per frame without blending positions, and the client of
    // a local server does not blend either. That is why the two tracks can be compared exactly.
    Run("timedemo walk");
    EXPECT_FALSE(sv.active);
    EXPECT_TRUE(FramesUntil([&] { return follow(watched), !cls.connected(); }));
    // Playback passes over a map's first position in the frame that loads it.
    EXPECT_THAT(watched, testing::Each(testing::AnyOfArray(played)));
    // More than 80 positions were asserted above, so this unsigned subtraction cannot wrap.
    EXPECT_GE(watched.size(), played.size() - 4);
    EXPECT_THAT(Printed(), HasSubstr(" fps\n"));
}

TEST_F(Play, TheDemoLoopStartsOverUntilAGameBegins) {
    ASSERT_TRUE(Enter("record short one", "one"));
    Run("disconnect; startdemos short; demos");
    std::string printed;
    EXPECT_TRUE(
        FramesUntil([&] { return (printed += Printed()).find("Playing demo") != printed.rfind("Playing demo"); }));
    EXPECT_TRUE(Enter("map two", "two"));
    EXPECT_EQ(cls.demonum, kDemoLoopOff);
}

TEST_F(Play, ABadMessageEndsTheGameAndNotTheProgram) {
    ASSERT_TRUE(Enter("map one", "one"));
    // Light style 200 with an empty string: the number is out of range, though the message is
    // otherwise well formed.
    SZ_WriteData(svs.slots[0].message, Bytes{svc_lightstyle, 200, 0});
    EXPECT_THAT(Run(""), HasSubstr("Host_Error: svc_lightstyle > MAX_LIGHTSTYLES\n"));
    EXPECT_FALSE(sv.active || cls.connected());
    EXPECT_TRUE(Enter("map two", "two"));
}

TEST_F(Play, SettingsAreSentUnlessTheyWouldLeaveTheirQuotes) {
    ASSERT_TRUE(Enter("map one", "one"));
    Run("set sv_motto a; set sv_trap a");
    // Stored directly, because a value with quotes in it could not be given in a command. Sent as
    // it is, sv_trap would close its quotes and create sprung.
    Cvar_Store("sv_motto", "one; two");
    Cvar_Store("sv_trap", "\";set sprung 1;\"");
    // Client and server share their variables here. Changing sv_motto after the sending lets the
    // old value return only through the message.
    Run("sv2cl_settings; set sv_motto changed");
    Frames(2);
    EXPECT_EQ(Cvar_VariableString("sv_motto"), "one; two");
    EXPECT_EQ(Cvar_FindVar("sprung"), nullptr);
}

TEST_F(Play, TheViewerSwapsTheModelAndStaysWithinItsFrames) {
    EXPECT_EQ(Run("viewnext"), "No viewthing on map\n");
    ASSERT_TRUE(Enter("map one", "one"));
    Frames(5);
    EXPECT_EQ(Run("viewmodel progs/lost.mdl"), "Can't load progs/lost.mdl\n");
    // The first viewnext goes from frame 0 to 1, the last, and the second stays there.
    EXPECT_EQ(Run("viewmodel progs/player.mdl; viewnext; viewnext"), "frame 1: wave\nframe 1: wave\n");
    EXPECT_EQ(cl.model_precache[kPlinthModel]->name, "progs/player.mdl");
    // 99 is held to the last frame, 1, and viewprev steps from there to 0.
    EXPECT_THAT(Run("viewframe 99; viewprev"), testing::StartsWith("frame 0: "));
    EXPECT_THAT(Run("viewframe -5; viewnext"), testing::StartsWith("frame 0: "));
}

class RemotePlay : public Play {
protected:
    RemotePlay() : Play({"-ip", "127.0.0.1", "-port", "0"}) {}

    // The other process runs on the real clock.
    static bool Await(const std::function<bool()>& condition) {
        return Eventually([&] { return Frames(1), condition(); });
    }
};

TEST_F(RemotePlay, AClientJoinsADedicatedServerAndLeavesWhenItQuits) {
    EngineProcess server(base, {"-dedicated", "4", "-ip", "127.0.0.1", "-port", "0", "+map", "one"});
    ASSERT_TRUE(server.WaitFor("Initialized")) << server.errors();
    const std::string answer = server.Ask("port");
    const std::string port = std::to_string(std::stoi(answer.substr(answer.find_first_of("0123456789"))));

    Run("name Wren; connect \"127.0.0.1:" + port + "\"; +forward");
    // Reaching the wall takes both directions: the key press has to get to the server and the new
    // position has to come back.
    ASSERT_TRUE(Await([] { return IsOn("maps/one.bsp") && IsAtTheWall(); })) << Printed();
    EXPECT_THAT(server.Ask("status"), HasSubstr("Wren"));

    // With cl_parsesay on, %h is replaced by the player's health, 100 from PutClientInServer.
    Run("cl_parsesay 1; say health %h");
    EXPECT_TRUE(Await([&] { return server.output().find("Wren: health 100") != std::string::npos; }));

    server.Type("changelevel two\n");
    EXPECT_TRUE(Await([] { return IsOn("maps/two.bsp"); })) << Printed();

    server.Type("quit\n");
    EXPECT_TRUE(Await([] { return !cls.connected(); }));
    EXPECT_THAT(Printed(), testing::Not(HasSubstr("Host_Error")));
    // Wait gives the exit code, so the server must also have shut down in order.
    EXPECT_EQ(server.Wait(), 0) << server.errors();
}

}  // namespace
