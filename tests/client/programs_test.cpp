// When the client's programs run, and what they are told.
#include "client/programs.h"

#include <utility>

#include "core/text.h"
#include "kit/program/program.h"
#include "tests/client/client_test.h"
#include "vm/builtins.h"

namespace {

// Shared by the two noting builtins and the tests. Each entry ends with a space, so an empty
// string still leaves a mark.
std::string calls;

void NoteText(std::string_view text) { calls += std::string(text) + " "; }
void NoteNumber(float number) { calls += COM_TempPrintf("%g ", number); }

namespace logic {

using namespace kit::program;

// The numbers 438 and 439 must match the rows that the Programs constructor registers, or the
// notes never reach the log.
const Function<void(String)> Note{"Note", 438};
const Function<void(Float)> NoteFloat{"NoteFloat", 439};
const Function<void(String)> AddCommand{"AddCommand", 173};

kit::Bytes Process() {
    ProgramBuilder program;
    Define("Loaded", [] {
        AddCommand("greet");
        AddCommand("late");
    });
    for (const char* name : {"NewMap", "PrecacheClient"}) Define(name, [&] { Note(name); });
    Define("FrameSounds", [] { NoteFloat(globals.time); });
    Define("late", [] { AddCommand("more"); });
    // All six parameters are declared, but only the first and the last are noted, which is enough
    // to show that the sixth gets through.
    Define<void(String, String, String, String, String, String)>(
        "greet", [](String first, String, String, String, String, String sixth) {
            Note(first);
            Note(sixth);
        });
    return program.Build();
}

kit::Bytes Hud() {
    ProgramBuilder program;
    Define<void(Float)>("StatUpdate", [](Float stat) { NoteFloat(stat); });
    return program.Build();
}

kit::Bytes Effects() {
    ProgramBuilder program;
    Define<void(Vector)>("Te_TarExplosion", [](Vector point) { NoteFloat(point.z()); });
    Define<void(Vector, Vector, Vector)>("Te_Rain", [](Vector, Vector, Vector maxs) { NoteFloat(maxs.x()); });
    Define("Te_NetworkMessage", [] { Note("network"); });
    return program.Build();
}

}  // namespace logic

class Programs : public UnstartedClientTest {
protected:
    // The programs are put in place before the start because the start loads them: "greet" works
    // in a test that never joins a map.
    Programs() {
        Put("conproc.dat", logic::Process());
        Put("clhud.dat", logic::Hud());
        Put("fx.dat", logic::Effects());
        rig.Start();
        PR_RegisterBuiltins(std::array{BuiltinRow{438, Builtin<NoteText>}, BuiltinRow{439, Builtin<NoteNumber>}});
    }

    // Empties the log as it reads it, so an expectation sees only the calls since the previous
    // one.
    static std::string Calls() { return std::exchange(calls, ""); }

    // Te_TarExplosion notes the z of its point, 33. Te_Rain notes the x of its third argument, 44,
    // which is sent as the second set of coordinates.
    const Message effects = Message()
                                .Temp(TempEntity::TarExplosion)
                                .Coords({0, 0, 33})
                                .Temp(TempEntity::Rain)
                                .Coords({})
                                .Coords({44, 9, 9})
                                .Short(1);
    const Message unknown_effect = Message().Bytes({svc_temp_entity, 30});
};

TEST_F(Programs, WithoutTheSwitchOnlyMapsAndStatsAreReported) {
    rig.Join();
    // The 0 is a stat number from StatUpdate, as frames are not reported without the switch.
    EXPECT_EQ(Calls(), "NewMap 0 ");
    Parse(Message().ClientData(100, 0, 5).Bytes({svc_updatestat, 200}).Long(1).Bytes({svc_updatestat, 255}).Long(1));
    Parse(effects);
    CL_RunFrameProgram();
    // The client data gives 6 and the first stat update 200. Stat 255, the effects and the frame
    // leave nothing.
    EXPECT_EQ(Calls(), "6 200 ");
    EXPECT_THAT([&] { Parse(unknown_effect); }, Fails<HostError>("bad type"));
}

TEST_F(Programs, TheWeaponsFrameIsReportedWheneverItIsSentAndWhenItEnds) {
    const Message firing =
        Message().Byte(svc_clientdata).Short(kClientWeaponFrame).Long(0).Byte(3).Short(100).Bytes({0, 0, 0, 0, 0, 0});
    const Message resting = Message().ClientData(100);
    rig.Join();
    Calls();
    // The same firing message is reported twice although its frame is still 3. The first resting
    // message reports the end, the second has nothing to end.
    for (const auto& [message, calls] : {std::pair{firing, "5 "}, {firing, "5 "}, {resting, "5 "}, {resting, ""}}) {
        Parse(message);
        EXPECT_EQ(Calls(), calls);
    }
}

TEST_F(Programs, WithTheSwitchEffectsAndFramesAreToo) {
    // Set before the join, so that PrecacheClient is called while joining.
    Run("cl_fxprog 1");
    rig.Join();
    EXPECT_EQ(Calls(), "NewMap PrecacheClient 0 ");
    Parse(effects);
    // The type that is an error without the switch goes to Te_NetworkMessage here.
    Parse(unknown_effect);
    CL_RunFrameProgram();
    EXPECT_EQ(Calls(), "33 44 network 1 ");
}

TEST_F(Programs, CommandsTakeSixArgumentsAndAreAddedAtStartUpOnly) {
    Run("greet a b c d e f g h; greet " + std::string(300, 'x'));
    // Arguments g and h are dropped. The long argument is cut to 199 characters, and its missing
    // sixth is noted as an empty string, hence the two spaces at the end.
    EXPECT_EQ(Calls(), "a f " + std::string(199, 'x') + "  ");
    // "late" itself exists, but the command it tries to add is refused, so "more" stays unknown.
    EXPECT_THAT(Run("late"), HasSubstr("after start-up"));
    EXPECT_THAT(Run("more"), HasSubstr("Unknown command"));
}

}  // namespace
