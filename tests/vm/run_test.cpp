// Whole runs: their limits, their reports, and the state that they leave behind.
#include "tests/vm/vm_test.h"

namespace {

using RunTest = VmTest;

// Runs small game programs through the engine and compares the notes, printed reports and leftover
// state with what each should give. A test defines its functions, starts the server, which builds
// and loads them, and then calls them by name. Hook is the opening into engine code: tests put
// their own C++ into slot 210 of pr_builtins, often after the start, to act in the middle of a
// run.
const Procedure Hook{"Hook", 210};

TEST_F(RunTest, ThirtyOneFramesFitAndAnOverflowLeavesNoneBehind) {
    const Function<void(Float)> Descend{"Descend"};
    // Descend(n) nests n frames and its caller adds one, so Descend(30) makes 31 frames and
    // Descend(31) makes 32, one too many.
    Define(Descend, [&](Float levels) { If(levels > 1, [&] { Descend(levels - 1); }); });
    Define("Fits", [&] { Descend(30); });
    Define("Overflows", [&] { Descend(31); });
    StartServer();
    // Often enough to fill the locals stack, were it left as the errors found it.
    for (int round = 0; round < 50; ++round) {
        EXPECT_THAT(ReportOf("Overflows"), testing::EndsWith("<NO FUNCTION>\nstack overflow\n"));
        Call("Fits");
    }
}

TEST_F(RunTest, AnErrorReportsTheStatementAndTheCallers) {
    // The global is never assigned, so the call goes through function number zero.
    const Procedure Inner = Define("Inner", [] { Global<Callback>{"unset"}(); });
    Define("Outer", [&] { Inner(); });
    StartServer();
    EXPECT_EQ(ReportOf("Outer"),
              COM_TempPrintf("CALL0      %i(unset)()         \n", ED_GlobalDefByName("unset")->word) +
                  "run_test.cpp : Inner\nrun_test.cpp : Outer\n<NO FUNCTION>\nNULL function at OP_CALL\n");

    // A negative number runs that builtin directly, with no game function on the stack, which is
    // why the report has no callers.
    EXPECT_THAT([] { PR_ExecuteProgram({-440}); }, Fails<HostError>("Program error"));
    EXPECT_EQ(Printed(), "<NO STACK>\nBad builtin call number '440'\n");

    pr_globals.set_self(EDICT_NUM(1));
    // Zero and a number past the function table are refused alike, before anything runs; the
    // report then shows self, set above to entity 1.
    for (const func_t none : {func_t{}, func_t{9999}}) {
        EXPECT_THAT([&] { PR_ExecuteProgram(none); }, Fails<HostError>("PR_ExecuteProgram: NULL function"));
        EXPECT_EQ(Printed(), "\nEDICT 1:\n");
    }
}

TEST_F(RunTest, ABuiltinMayRunGameLogicButNotWithoutEnd) {
    Define("Inner", [] { Note(Float(5) + 1); });
    Define("Outer", [] {
        // The nested run of Inner must not disturb this local: 6 is noted first, then the 9 that
        // was stored before the hook.
        const Float kept = 9;
        Hook();
        Note(kept);
    });
    StartServer();

    pr_builtins[210] = [] {
        Call("Inner");
        // Read after the nested run has returned, so the name must be that of the caller again.
        texts.emplace_back(PR_CurrentFunctionName());
    };
    Call("Outer");
    EXPECT_THAT(notes, ElementsAre(6, 9));
    EXPECT_THAT(texts, ElementsAre("Outer"));

    // The builtin starts itself again with no game function in between, so the depth limit has to
    // count these runs too.
    pr_builtins[210] = [] { PR_ExecuteProgram({-210}); };
    EXPECT_THAT(ReportOf("Outer"), HasSubstr("stack overflow"));

    // Here the exception is not a run-time error of the program, yet it must also leave no current
    // function behind.
    pr_builtins[210] = [] { Host_EndGame("over"); };
    EXPECT_THROW(Call("Outer"), GameEnded);
    EXPECT_EQ(PR_CurrentFunctionName(), "");
}

TEST_F(RunTest, AnEscapedRunawayUnwindsAllItsFrames) {
    static cvar_t mod_prydon{"mod_prydon", "1"};
    Cvar_RegisterVariable(mod_prydon);
    const Procedure Spin = Define("Spin", [] { While([] { return true; }, [] {}); });
    Define("Outer", [&] {
        Spin();
        Note(1);
    });
    StartServer();
    // Returns normally instead of throwing, but Outer does not resume after Spin, so its note is
    // never taken.
    Call("Outer");
    EXPECT_EQ(Printed(), "RUNAWAY ESCAPING!!\n");
    EXPECT_THAT(notes, ElementsAre());
    EXPECT_EQ(PR_CurrentFunctionName(), "");
}

TEST_F(RunTest, AProgramThatABuiltinUnloadsStops) {
    Define("Main", [] {
        Hook();
        Note(1);
    });
    StartServer();
    // Loads progs.dat again while Main is still running from the old program; the run must stop
    // before its next note.
    pr_builtins[210] = PR_LoadServerProgsets;
    EXPECT_THAT(ReportOf("Main"), HasSubstr("unloaded while it ran"));
    EXPECT_THAT(notes, ElementsAre());
}

TEST_F(RunTest, TracingShowsStatementsUntilTheRunEnds) {
    Define("Quiet", [] { globals.coop = globals.time; });
    Define("Traced", [] {
        // Runs before tracing starts, so the expected text begins with the store after it.
        globals.time = 2.5;
        builtin::TraceOn();
        globals.coop = globals.time;
        If(globals.coop, [] { globals.up = globals.right + globals.forward; });
    });
    StartServer();
    Call("Traced");
    // Prints nothing, although Traced never turned tracing off.
    Call("Quiet");
    EXPECT_EQ(Printed(),
              "STORE_F    31(time)  2.5        36(coop)             \n"
              "IFNOT      36(coop)  2.5        branch 2\n"
              "ADD_V      65(right)'  0.0   0.0   0.0' 59(forward)'  0.0   0.0   0.0' 62(up)               \n"
              "DONE       \n");
}

TEST_F(RunTest, TheProfileCountsStatementsByFunctionAndThenForgets) {
    const Procedure Leaf = Define("Leaf", [] { globals.time += 1; });
    Define("Main", [&] {
        // This loop runs while the program is built and emits three calls. Main thus counts three
        // calls and its DONE, 4 in all, and Leaf counts two statements in each of three calls, 6
        // in all.
        for (int i = 0; i < 3; ++i) Leaf();
    });
    StartServer();
    Call("Main");
    EXPECT_EQ(Run("profile"), "      6 Leaf\n      4 Main\n");
    EXPECT_EQ(Run("profile"), "");
}

TEST_F(RunTest, EngineStringsAreOverwrittenKeptOrFreed) {
    Define("Main", [] {
        const String temporary = builtin::Concatenate("one", "+");
        const String kept = builtin::Keep(temporary);
        // Overwrites the text that temporary still refers to. The 400 characters are cut to 127,
        // so temporary now reads as 127 x's, while the kept copy is still "one+".
        builtin::Concatenate(std::string(200, 'x'), std::string(200, 'y'));
        NoteText(temporary);
        NoteText(kept);
        builtin::Release(kept);
        // Raises the error, as the string has been released; so only two texts are noted.
        NoteText(kept);
    });
    Define("FreesAConstant", [] { builtin::Release("constant"); });
    pr_builtins[79] = Builtin<PR_ZoneString>;
    pr_builtins[80] = Builtin<PR_FreeZoneString>;
    pr_builtins[82] = [] { PR_Return(PR_TempString(PR_JoinParms(0).text)); };
    StartServer();
    EXPECT_THAT(ReportOf("Main"), HasSubstr("bad string value"));
    EXPECT_THAT(texts, ElementsAre(std::string(127, 'x'), "one+"));
    EXPECT_THAT(ReportOf("FreesAConstant"), HasSubstr("not a zone string"));
}

}  // namespace
