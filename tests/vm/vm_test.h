// The machine with no server around it: a program made with the kit, an entity table, and a builtin that takes notes.
#pragma once

#include <string>
#include <vector>

#include "core/cvar.h"
#include "core/text.h"
#include "kit/program/builtins.h"
#include "tests/support/core_test.h"
#include "vm/builtins.h"
#include "vm/edict_text.h"

using namespace kit::program;
using testing::ElementsAre;
using testing::HasSubstr;

// Gives tests a loaded program, an entity table and builtins that record their arguments. A note
// travels from a game function through one of these declarations, by number, to the row of the
// same number in the constructor's table, and ends in a static vector that the test reads. The two
// sets of numbers must agree.
inline const Function<void(Float)> Note{"Note", 200};
inline const Function<void(Vector)> NoteVector{"NoteVector", 201};
inline const Function<void(String)> NoteText{"NoteText", 202};

class VmTest : public CoreTest {
protected:
    static constexpr int kClients = 2;

    VmTest() {
        PR_Init();
        static constexpr BuiltinRow kRows[] = {
            {14, Builtin<ED_Alloc>},
            {15, Builtin<ED_Free>},
            {29, [] { PR_SetTracing(true); }},
            {30, [] { PR_SetTracing(false); }},
            {200, [] { notes.push_back(PR_Parm<float>(0)); }},
            {201, [] { vectors.push_back(PR_Parm<Vec3>(0)); }},
            {202, [] { texts.emplace_back(PR_Parm<JoinedText>(0).text); }},
        };
        PR_RegisterBuiltins(kRows);
    }

    // Takes any program bytes, whether from the kit's builder or written by hand. The last call
    // discards what loading printed, so that tests compare only their own output.
    void StartServer(ByteSpan progs) {
        Put("progs.dat", progs);
        PR_LoadServerProgsets();
        ED_CreateTable({.client_count = kClients, .time = &clock, .unlink = [](edict_t&) { ++unlinks; }});
        Printed();
    }
    // Builds the program at this moment, so functions must be defined beforehand.
    void StartServer() { StartServer(program.Build()); }

    static void Call(std::string_view name) { PR_ExecuteProgram(PR_FindFunctionByName(name)); }

    // What the run-time error that the function must raise has printed.
    std::string ReportOf(std::string_view name) {
        // Drops earlier output, so that the result holds only this call's report.
        Printed();
        EXPECT_THAT([&] { Call(name); }, Fails<HostError>("Program error")) << name;
        return Printed();
    }

    ProgramBuilder program;
    double clock = 1;

    // Static because the builtins are lambdas without captures and have no fixture object to
    // reach.
    static inline std::vector<float> notes;
    static inline std::vector<Vec3> vectors;
    static inline std::vector<std::string> texts;
    static inline int unlinks = 0;
};
