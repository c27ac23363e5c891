// Every opcode, by its number, and the checks on what it is given.
#include <limits>

#include "core/memory.h"
#include "tests/vm/raw_program.h"
#include "tests/vm/vm_test.h"

namespace {

using Words = std::array<int32_t, 3>;

// Operands lie three words apart so that vectors in a, b and c do not overlap.
constexpr int kA = 100, kB = 103, kC = 106;
// Bytes from one entity to the next: a 648-byte header and 105 field words, 1068 in all. Entity
// values in the program are multiples of this.
constexpr int kStride = 648 + 4 * 105;
constexpr int kOrigin = 10;
// This is 1068 + 648 + 40 = 1756, a byte offset from the start of the entity table.
constexpr int kOriginPointer = kStride + 648 + 4 * kOrigin;  // Of entity 1.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Results are compared as bit patterns, so 0 and -0 count as different here although opcode 10
// calls them equal.
constexpr Words F(float x, float y = 0, float z = 0) { return {Bits(x), Bits(y), Bits(z)}; }
constexpr Words I(int32_t bits) { return {bits, 0, 0}; }
Words WordsAt(const float* words) { return F(words[0], words[1], words[2]); }

class OpcodeTest : public VmTest {
protected:
    // Appends the statements to the raw program as the body of Main and starts a server on it. The
    // three added functions get numbers 2, 3 and 4, and their negative first statements make them
    // builtin calls. The globals a and b are filled before building, and origin is set last
    // because it belongs to the new server's entity.
    void Load(std::vector<std::array<int, 4>> statements, Words a = {}, Words b = {}) {
        RawProgram raw;
        raw.statements.insert(raw.statements.end(), statements.begin(), statements.end());
        raw.functions.push_back({.first_statement = -210});
        raw.functions.push_back({.first_statement = -440});
        raw.functions.push_back({.first_statement = std::numeric_limits<int>::min()});
        std::copy(a.begin(), a.end(), &raw.globals[kA]);
        std::copy(b.begin(), b.end(), &raw.globals[kB]);
        // The old programs are unloaded before their memory is given back. Tests load dozens of
        // programs, and going back to the mark lets each load reuse the same space.
        PR_UnloadServerProgsets();
        Hunk_FreeToLowMark(mark_);
        StartServer(raw.Build());
        EDICT_NUM(1).origin() = {7, 8, 9};
    }

    void LoadOne(int op, Words a, Words b) { Load({{op, kA, kB, kC}, {0}}, a, b); }

    // Returns c.
    Words Execute(int op, Words a, Words b) {
        // All three words of c are read even for a float result, so the zeros expected in the
        // other two prove that the opcode wrote a single word.
        LoadOne(op, a, b);
        Call("Main");
        return WordsAt(pr_globals.words + kC);
    }

private:
    int64_t mark_ = Hunk_LowMark();
};

// Bitwise opcodes drop the fraction first: 6.9 & -3.9 is 6 & -3, which is 4, and 6.9 | 9 is 6 | 9,
// which is 15. Dividing -3 by 0 gives minus infinity instead of an error.
TEST_F(OpcodeTest, ComputesItsResult) {
    // The two apples lie at different offsets but hold the same text, so string opcodes must
    // compare characters, not offsets.
    const Words apple = I(RawProgram::kApple), pear = I(RawProgram::kPear), apple2 = I(RawProgram::kOtherApple);
    const Words v = F(1, 2, 3), w = F(1, 2, 5), yes = F(1), no = F(0);
    // clang-format off
    const struct { int op; Words a, b, c; } cases[] = {
        {1, F(3), F(4), F(12)}, {2, v, w, F(20)}, {3, F(2), v, F(2, 4, 6)}, {4, v, F(3), F(3, 6, 9)},
        {5, F(3), F(4), F(0.75f)}, {5, F(-3), F(0), F(-kInfinity)},
        {6, F(3), F(4), F(7)}, {7, v, w, F(2, 4, 8)}, {8, F(3), F(4), F(-1)}, {9, v, w, F(0, 0, -2)},
        {10, F(0), F(-0.0f), yes}, {10, F(1), F(2), no}, {11, v, v, yes}, {11, v, w, no},
        {12, apple, apple2, yes}, {12, apple, pear, no},
        {13, I(kStride), I(kStride), yes}, {13, I(0), I(kStride), no}, {14, I(-120), I(-120), yes}, {14, I(1), I(2), no},
        {15, F(1), F(2), yes}, {15, F(2), F(2), no}, {16, v, w, yes}, {16, v, v, no},
        {17, apple, pear, F(-1)}, {17, pear, apple, F(1)}, {17, apple, apple2, no},
        {18, I(0), I(kStride), yes}, {18, I(0), I(0), no}, {19, I(1), I(2), yes}, {19, I(-120), I(-120), no},
        {20, F(2), F(2), yes}, {20, F(3), F(2), no}, {21, F(2), F(2), yes}, {21, F(1), F(2), no},
        {22, F(1), F(2), yes}, {22, F(2), F(2), no}, {23, F(3), F(2), yes}, {23, F(2), F(2), no},
        {24, I(kStride), I(kOrigin), F(7)}, {25, I(kStride), I(kOrigin), F(7, 8, 9)}, {26, I(kStride), I(11), F(8)},
        {27, I(kStride), I(12), F(9)}, {28, I(kStride), I(11), F(8)}, {29, I(kStride), I(12), F(9)},
        {30, I(kStride), I(kOrigin), I(kOriginPointer)},
        {44, F(-0.0f), {}, yes}, {44, F(2), {}, no}, {45, {}, {}, yes}, {45, F(0, 0, 1), {}, no},
        {46, I(0), {}, yes}, {46, I(RawProgram::kApple - 1), {}, yes}, {46, apple, {}, no},
        {47, I(0), {}, yes}, {47, I(kStride), {}, no}, {48, I(0), {}, yes}, {48, I(1), {}, no},
        {62, F(2), F(-1), yes}, {62, F(2), F(0), no}, {63, F(0), F(3), yes}, {63, F(0), F(-0.0f), no},
        {64, F(6.9f), F(-3.9f), F(4)}, {65, F(6.9f), F(9), F(15)}, {64, F(kInfinity), F(5), F(5)},
    };
    // clang-format on
    for (const auto& [op, a, b, c] : cases) EXPECT_EQ(Execute(op, a, b), c) << "opcode " << op;
}

// Opcodes 31 to 36 store into a global and 37 to 42 through a pointer, and in both groups the
// second is the vector form. The others must leave the neighbouring words alone: b goes from 4 5 6
// to 1 5 6, and origin from 7 8 9 to 1 8 9.
TEST_F(OpcodeTest, StoresOneWordOrThree) {
    for (int kind = 0; kind < 6; ++kind) {
        const bool vector = kind == 1;
        Execute(31 + kind, F(1, 2, 3), F(4, 5, 6));
        EXPECT_EQ(WordsAt(pr_globals.words + kB), vector ? F(1, 2, 3) : F(1, 5, 6)) << kind;
        Execute(37 + kind, F(1, 2, 3), I(kOriginPointer));
        EXPECT_EQ(WordsAt(EDICT_NUM(1).words + kOrigin), vector ? F(1, 2, 3) : F(1, 8, 9)) << kind;
    }
    for (const int op : {0, 43}) {
        Execute(op, F(1, 2, 3), {});
        EXPECT_EQ(PR_Result<Vec3>(), (Vec3{1, 2, 3}));
    }
    // A float may be returned from the very last global.
    Load({{43, 119}});
    Call("Main");
}

TEST_F(OpcodeTest, BranchesOnTheBitsOfAWord) {
    // A taken branch skips the store of 1 into c, so a c that is still 0 means that it jumped.
    const auto jumps = [&](std::array<int, 4> branch, float condition) {
        Load({branch, {31, kB, kC}, {0}}, F(condition), F(1));
        Call("Main");
        return pr_globals.words[kC] == 0;
    };
    // The bits of -0 are not all zero, so opcode 49 jumps on it, although opcode 44 treats -0 as
    // false.
    for (const float condition : {0.0f, -0.0f, 1.0f}) {
        EXPECT_EQ(jumps({49, kA, 2}, condition), Bits(condition) != 0);
        EXPECT_EQ(jumps({50, kA, 2}, condition), Bits(condition) == 0);
    }
    EXPECT_TRUE(jumps({61, 2}, 0));
}

TEST_F(OpcodeTest, CallsTellBuiltinsTheArgumentCount) {
    pr_builtins[210] = [] { notes.push_back(static_cast<float>(PR_ArgCount())); };
    pr_builtins[120] = [] { notes.push_back(120); };
    // Opcodes 51 to 59 pass 0 to 8 arguments to function 2, which is builtin 210.
    for (int op = 51; op <= 59; ++op) Execute(op, I(2), {});
    // The marker, and the function that follows the file's last.
    Execute(51, I(-120), {});
    Execute(51, I(5), {});
    PR_ExecuteProgram(kEngineMarker);
    EXPECT_THAT(notes, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 120, 120, 120));
}

TEST_F(OpcodeTest, StateStepsTheAnimationFasterWithTurbo) {
    for (const auto& [turbo, interval] : {std::pair{"0", 0.1f}, {"1", 0.05f}, {"2", 0.0001f}, {"9", 0.0001f}}) {
        Cvar_Set("mod_turbo", turbo);
        LoadOne(60, F(12), I(1));
        edict_t& entity = EDICT_NUM(2);
        // Self and time are set after loading, since a new program brings new globals.
        pr_globals.set_self(entity);
        pr_globals.time() = 3;
        Call("Main");
        EXPECT_FLOAT_EQ(entity.nextthink(), 3 + interval);
        EXPECT_EQ(entity.frame(), 12);
        EXPECT_EQ(entity.think().number, 1);
    }
}

// Each value is just outside what is allowed. Entities 0 to 2 exist, so three strides is too far;
// field words end at 104, so a vector at 103 does not fit. Pointer kStride + 644 is still in the
// header, and a vector at kStride - 8 would run into the next entity.
TEST_F(OpcodeTest, BadValuesAreRunTimeErrors) {
    const struct {
        int op;
        Words a, b;
        const char* message;
    } cases[] = {
        {24, I(-kStride), I(0), "bad entity value"},
        {24, I(kStride + 4), I(0), "bad entity value"},
        {24, I(3 * kStride), I(0), "bad entity value"},
        {24, I(0), I(105), "bad field offset"},
        {25, I(0), I(103), "bad field offset"},
        {30, I(0), I(-1), "bad field offset"},
        {37, {}, I(-4), "bad pointer value"},
        {37, {}, I(kStride + 644), "bad pointer value"},
        {37, {}, I(kOriginPointer + 1), "bad pointer value"},
        {37, {}, I(kOriginPointer + 2 * kStride), "bad pointer value"},
        {38, {}, I(kStride - 8), "bad pointer value"},
        {12, I(23), I(0), "bad string value"},
        {17, I(0), I(-1), "bad string value"},
        {46, I(0x70000001), {}, "bad string value"},
        {51, I(0), {}, "NULL function at OP_CALL"},
        {51, I(6), {}, "bad function value"},
        {51, I(-7), {}, "bad function value"},
        {51, I(2), {}, "unimplemented builtin"},
        {51, I(3), {}, "Bad builtin call number as '440'"},
        {51, I(4), {}, "Bad builtin call number as '2147483648'"},
        {66, {}, {}, "Bad opcode 66"},
    };
    for (const auto& [op, a, b, message] : cases) {
        LoadOne(op, a, b);
        // Function 5 is still callable and 6 is not. Negating the lowest int would overflow, so
        // function 4 also checks that the call number prints as 2147483648.
        EXPECT_THAT(ReportOf("Main"), HasSubstr(message)) << "opcode " << op;
    }
}

TEST_F(OpcodeTest, AnUnsafeStatementFailsOnlyWhenItIsReached) {
    using Statement = std::array<int, 4>;
    for (const Statement unsafe :
         {Statement{6, 120, kB, kC}, {6, kA, -1, kC}, {7, kA, kB, 118}, {61, 2}, {49, kA, -3}}) {
        // Here Main returns before the bad statement, so loading and running must both succeed.
        Load({{0}, unsafe, {0}});
        Call("Main");
        // Now it is reached. The branch with offset -3 fails although its condition is 0 and it
        // would not be taken.
        Load({{31, kA, kB}, unsafe});
        EXPECT_THAT(ReportOf("Main"), HasSubstr("operand out of range"));
    }
    Load({{31, kA, kB}});
    EXPECT_THAT(ReportOf("Main"), HasSubstr("ran past the last statement"));
}

TEST_F(OpcodeTest, TheWorldIsWritableOnlyWhileTheMapSpawns) {
    Execute(30, I(0), I(kOrigin));
    // The same address statement has just succeeded on the world; the lock alone turns it into an
    // error.
    pr_edicts.world_locked = true;
    EXPECT_THAT(ReportOf("Main"), HasSubstr("assignment to world entity"));
}

TEST_F(OpcodeTest, TheTenMillionthStatementIsARunaway) {
    // Counts up to b in three statements a turn. With 3,333,333 turns the return is the ten millionth.
    const auto load = [&](float turns) {
        // Adds 1 to c, compares c with b, jumps back two statements while it is less, then returns
        // c. For n turns that is 3n + 1 statements: 9,999,997 for the first load and 10,000,000
        // for the second.
        Load({{6, kC, kA, kC}, {22, kC, kB, 110}, {49, 110, -2}, {43, kC}}, F(1), F(turns));
    };
    load(3'333'332);
    Call("Main");
    load(3'333'333);
    EXPECT_THAT(ReportOf("Main"), HasSubstr("runaway loop error"));
    EXPECT_EQ(Run("profile"), "9999999 Main\n");

    static cvar_t mod_prydon{"mod_prydon", "1"};
    Cvar_RegisterVariable(mod_prydon);
    load(3'333'333);
    Call("Main");
    EXPECT_EQ(Printed(), "RUNAWAY ESCAPING!!\n");
    EXPECT_EQ(PR_Result<float>(), 3'333'333);
}

TEST_F(OpcodeTest, TheLocalsStackHoldsExactly2048Words) {
    RawProgram raw;
    raw.globals.resize(2200);
    raw.globals[kA] = 2;
    // The last statement serves twice, as the return of Main after its call and as the whole body
    // of function 2.
    raw.statements = {{0}, {51, kA}, {0}};
    // Main saves 2000 locals and function 2 saves 49 more, 2049 in all and one too many. With 48
    // the stack is exactly full. The globals were enlarged because Main's locals reach from 120 to
    // 2119.
    raw.functions = {{}, {1, 120, 2000, RawProgram::kMainName}, {2, 120, 49}};
    StartServer(raw.Build());
    EXPECT_THAT(ReportOf("Main"), HasSubstr("PR_ExecuteProgram: locals stack overflow\n"));
    raw.functions[2].locals = 48;
    StartServer(raw.Build());
    Call("Main");
}

}  // namespace
