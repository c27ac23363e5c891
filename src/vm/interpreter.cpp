// Runs game logic. The loader has vouched for operands and branch targets, so the loop checks only computed values:
// entities, fields, pointers, functions and strings.
#include "core/console.h"
#include "core/error.h"
#include "core/guards.h"
#include "core/host_state.h"
#include "platform/format.h"
#include "vm/builtins.h"
#include "vm/edict_text.h"
#include "vm/program.h"

namespace {

constexpr int kMaxDepth = 32;
constexpr int kLocalsStackWords = 2048;
constexpr int kRunawayStatements = 10'000'000;
// A builtin that the engine runs directly takes no frame, so the runs themselves are counted as well.
constexpr int kMaxNestedRuns = 2 * kMaxDepth;

const CvarHandle mod_prydon{"mod_prydon"};

struct Frame {
    Program* program = nullptr;
    progs_function_t* function = nullptr;
    const progs_statement_t* statement = nullptr;  // Brought up to date before anything that can fail or call.
    int locals_used = 0;                           // By this frame and those below it.
};

struct {
    std::array<Frame, kMaxDepth> frames;  // The first stays empty, and stands for the engine.
    Frame* top = frames.data();
    int nested_runs = 0;

    // A function's locals are globals, so a call saves what they held, for the sake of recursion.
    std::array<float, kLocalsStackWords> saved_locals{};

    int arg_count = 0;
    bool tracing = false;
} machine;

// These two take the top frame and the globals, which the loop has in registers, and return the new top frame.
[[gnu::always_inline]] inline Frame* PR_PushFrame(Frame* caller, float* globals, Program& program,
                                                  progs_function_t& function) {
    if (caller == &machine.frames.back()) PR_ProgramError("stack overflow");
    if (function.locals > kLocalsStackWords - caller->locals_used) {
        PR_ProgramError("PR_ExecuteProgram: locals stack overflow\n");
    }

    float* const locals = globals + function.parm_start;
    float* const saved = machine.saved_locals.data() + caller->locals_used;
    for (int i = 0; i < function.locals; ++i) saved[i] = locals[i];
    for (int i = 0; i < function.parm_word_count; ++i) locals[i] = globals[function.parm_words[i]];

    caller[1] = {&program, &function, program.code.data() + function.first_statement,
                 caller->locals_used + function.locals};
    return machine.top = caller + 1;
}

// Pushes and pops come in pairs however a run ends, so neither stack can underflow.
[[gnu::always_inline]] inline Frame* PR_PopFrame(Frame* frame, float* globals) {
    Frame* const caller = frame - 1;
    const progs_function_t& function = *frame->function;
    float* const locals = globals + function.parm_start;
    const float* const saved = machine.saved_locals.data() + caller->locals_used;
    for (int i = 0; i < function.locals; ++i) locals[i] = saved[i];
    return machine.top = caller;
}

void UnwindTo(const Frame* frame) {
    while (machine.top > frame) PR_PopFrame(machine.top, machine.top->program->globals.data());
}

// The running statement as its file has it; null outside a function, or past the last statement.
const progs_statement_t* SourceStatement() {
    const auto [program, function, statement, locals_used] = *machine.top;
    if (!statement) return nullptr;
    const size_t index = statement - program->code.data();
    return index < program->statements.size() ? &program->statements[index] : nullptr;
}

void PrintCurrentStatement() {
    if (const progs_statement_t* statement = SourceStatement()) PR_PrintStatement(*machine.top->program, *statement);
}

void PrintCallStack() {
    if (!machine.top->function) {
        Con_Printf("<NO STACK>\n");
        return;
    }
    for (auto level = machine.top - machine.frames.data(); level >= 0; --level) {
        const progs_function_t* function = machine.frames[level].function;
        if (function) {
            Con_Printf("%12.*s : %.*s\n", static_cast<int>(function->file.size()), function->file.data(),
                       static_cast<int>(function->name.size()), function->name.data());
        } else {
            Con_Printf("<NO FUNCTION>\n");
        }
    }
}

[[noreturn]] void RejectStatement() {
    const progs_statement_t* statement = SourceStatement();
    if (!statement) PR_ProgramError("ran past the last statement");
    if (!FindOpcode(statement->op)) PR_ProgramError("Bad opcode %i", static_cast<int>(statement->op));
    PR_ProgramError("operand out of range");
}

// Returns only to end the run, whose frames the caller then unwinds.
void StopRunaway(Program& program) {
    if (!mod_prydon.on()) PR_ProgramError("runaway loop error");
    Con_Printf("RUNAWAY ESCAPING!!\n");
    // The operand may as well be a branch distance.
    const int word = machine.top->statement->a;
    VectorAt(&program.globals[kReturnWord]) = program.HasGlobals(word, 1) ? VectorAt(&program.globals[word]) : Vec3{};
}

// A builtin may have called into another program, or run commands that replaced this one.
void Resume(const Program& program) {
    if (program.owner->program.get() != &program) PR_ProgramError("the program was unloaded while it ran");
    PR_SelectProgset(*program.owner);
}

// Takes the negative number that stands for the builtin.
void CallBuiltin(const Program& program, int negated) {
    if (negated <= -pr_numbuiltins) {
        PR_ProgramError("Bad builtin call number as '%lld'", -static_cast<long long>(negated));
    }
    pr_builtins[-negated]();
    if (pr_current != &program) Resume(program);
}

progs_function_t& Callee(Program& program, func_t function) {
    // One comparison for both: the null function, number 0, wraps round to the largest number.
    if (static_cast<size_t>(function.number) - 1 < program.functions.size() - 1) [[likely]]
        return program.functions[function.number];
    if (function == kEngineMarker) return program.functions.back();
    if (!function) PR_ProgramError("NULL function at OP_CALL");
    PR_ProgramError("bad function value %i", function.number);
}

std::string_view Text(const float& word) { return PR_ReadValue<std::string_view>(&word); }

float CompareTexts(const float& a, const float& b) {
    const int order = Text(a).compare(Text(b));
    return static_cast<float>((order > 0) - (order < 0));
}

float* Field(float entity, float field, int size) {
    const edict_t& record = PR_EntityFromWord(entity);
    const int word = WordToBits(field);
    if (word < 0 || word > pr_edicts.field_words - size) ED_BadField({word});
    return record.words + word;
}

float AddressOf(float entity, float field) {
    Field(entity, field, 1);
    if (WordToBits(entity) == 0 && pr_edicts.world_locked) PR_ProgramError("assignment to world entity");
    return BitsToWord(WordToBits(entity) + kEntityHeaderBytes + kWordBytes * WordToBits(field));
}

float* Pointee(float pointer, int size) {
    const int32_t value = WordToBits(pointer);
    if (value < 0 || pr_edicts.count == 0) PR_ProgramError("bad pointer value %i", value);
    const int number = value / pr_edict_size;
    const int offset = value % pr_edict_size - kEntityHeaderBytes;
    if (number >= pr_edicts.count || offset < 0 || offset % kWordBytes != 0 ||
        offset / kWordBytes + size > pr_edicts.field_words) {
        PR_ProgramError("bad pointer value %i", value);
    }
    return pr_edicts.records[number].words + offset / kWordBytes;
}

void StepAnimation(float frame, float think) {
    double interval = 0.1 - 0.05 * mod_turbo.value;
    if (!(interval > 0)) interval = 0.0001;
    edict_t& self = pr_globals.self();
    self.nextthink() = static_cast<float>(pr_globals.time() + interval);
    self.frame() = frame;
    self.set_think({WordToBits(think)});
}

// Each opcode ends in a jump of its own to the next, which lets the processor learn what follows what. Tracing swaps
// the table, and so costs nothing while it is off.
void Interpret(Program& program, progs_function_t& entry) {
// NOLINTNEXTLINE(bugprone-macro-parentheses): a label's address takes its bare name.
#define PR_HANDLER(name, text, a, b, c) &&name,
#define PR_TRACER(name, text, a, b, c) &&Trace,
    static const void* const kHandlers[] = {PR_OPCODES(PR_HANDLER) && Invalid};
    static const void* const kTracers[] = {PR_OPCODES(PR_TRACER) && Invalid};
    const void* const* table = kHandlers;

    const Frame* const exit_frame = machine.top;
    float* const g = program.globals.data();
    Frame* frame = PR_PushFrame(machine.top, g, program, entry);
    const progs_statement_t* st = frame->statement;
    machine.tracing = false;

    // The runaway counter serves the profile too: a function is charged with what it fell by since the last charge.
    int budget = kRunawayStatements;
    int charged_at = budget;

    // clang-format off
#define A g[st->a]
#define B g[st->b]
#define C g[st->c]
#define VA VectorAt(&A)
#define VB VectorAt(&B)
#define VC VectorAt(&C)
#define MARK frame->statement = st
#define CHARGE frame->function->profile += charged_at - budget; charged_at = budget
#define DISPATCH if (--budget == 0) [[unlikely]] goto Runaway; goto* table[static_cast<size_t>(st->op)]
#define NEXT ++st; DISPATCH

    DISPATCH;

    AddF:   C = A + B; NEXT;
    SubF:   C = A - B; NEXT;
    MulF:   C = A * B; NEXT;
    Div:    C = A / B; NEXT;
    AddV:   VC = VA + VB; NEXT;
    SubV:   VC = VA - VB; NEXT;
    MulV:   C = Dot(VA, VB); NEXT;
    MulFV:  VC = A * VB; NEXT;
    MulVF:  VC = VA * B; NEXT;
    BitAnd: C = static_cast<float>(ToInt(A) & ToInt(B)); NEXT;
    BitOr:  C = static_cast<float>(ToInt(A) | ToInt(B)); NEXT;
    And:    C = A != 0 && B != 0; NEXT;
    Or:     C = A != 0 || B != 0; NEXT;

    Le:     C = A <= B; NEXT;
    Ge:     C = A >= B; NEXT;
    Lt:     C = A < B; NEXT;
    Gt:     C = A > B; NEXT;
    EqF:    C = A == B; NEXT;
    NeF:    C = A != B; NEXT;
    NotF:   C = A == 0; NEXT;
    EqV:    C = VA == VB; NEXT;
    NeV:    C = VA != VB; NEXT;
    NotV:   C = VA == Vec3{}; NEXT;
    EqS:    MARK; C = Text(A) == Text(B); NEXT;
    NeS:    MARK; C = CompareTexts(A, B); NEXT;
    NotS:   MARK; C = Text(A).empty(); NEXT;
    EqE:    EqFnc:  C = WordToBits(A) == WordToBits(B); NEXT;
    NeE:    NeFnc:  C = WordToBits(A) != WordToBits(B); NEXT;
    NotEnt: NotFnc: C = WordToBits(A) == 0; NEXT;

    StoreF: StoreS: StoreEnt: StoreFld: StoreFnc: B = A; NEXT;
    StoreV: VB = Vec3(VA); NEXT;

    LoadF: LoadEnt: LoadFld: LoadFnc: MARK; C = *Field(A, B, 1); NEXT;
    LoadV:   MARK; VC = VectorAt(Field(A, B, 3)); NEXT;
    LoadS:   MARK; C = PR_StringToWord({WordToBits(*Field(A, B, 1))}); NEXT;
    Address: MARK; C = AddressOf(A, B); NEXT;
    StorePF: StorePEnt: StorePFld: StorePFnc: MARK; *Pointee(B, 1) = A; NEXT;
    StorePV: MARK; VectorAt(Pointee(B, 3)) = VA; NEXT;
    StorePS: MARK; *Pointee(B, 1) = BitsToWord(PR_StringFromWord(A).handle); NEXT;
    State:   MARK; StepAnimation(A, B); NEXT;

    Goto:   st += st->a; DISPATCH;
    If:     if (WordToBits(A) != 0) { st += st->b; DISPATCH; } NEXT;
    IfNot:  if (WordToBits(A) == 0) { st += st->b; DISPATCH; } NEXT;

    Call0: Call1: Call2: Call3: Call4: Call5: Call6: Call7: Call8: {
        MARK;
        CHARGE;
        progs_function_t& callee = Callee(program, {WordToBits(A)});
        if (!callee.is_builtin()) {
            frame = PR_PushFrame(frame, g, program, callee);
            st = frame->statement;
            DISPATCH;
        }
        machine.arg_count = static_cast<int>(st->op) - static_cast<int>(Op::Call0);
        CallBuiltin(program, callee.first_statement);
        table = machine.tracing ? kTracers : kHandlers;
        NEXT;
    }

    Done: Return: {
        CHARGE;
        // Word by word, as the result has only just been stored that way.
        const float* const result = &A;
        for (int i = 0; i < 3; ++i) g[kReturnWord + i] = result[i];
        frame = PR_PopFrame(frame, g);
        if (frame == exit_frame) return;
        st = frame->statement;
        NEXT;
    }

    Trace:   MARK; PrintCurrentStatement(); goto* kHandlers[static_cast<size_t>(st->op)];
    Invalid: MARK; RejectStatement();
    Runaway: MARK; ++budget; CHARGE; StopRunaway(program);
    // clang-format on
}

void RunBuiltin(const Program& program, int negated) {
    if (negated <= -pr_numbuiltins) PR_ProgramError("Bad builtin call number '%lld'", -static_cast<long long>(negated));
    CallBuiltin(program, negated);
}

[[noreturn]] void RejectNullFunction() {
    if (WordToBits(pr_globals.self_word()) != 0 && pr_edicts.count > 0) ED_PrintEntity(pr_globals.self());
    Host_Error("PR_ExecuteProgram: NULL function");
}

void Run(func_t function) {
    if (!pr_current || !function || (function.number > 0 && !pr_current->HasFunction(function))) RejectNullFunction();
    if (machine.nested_runs == kMaxNestedRuns) PR_ProgramError("stack overflow");

    const ScopedValue nesting(machine.nested_runs, machine.nested_runs + 1);
    const std::shared_ptr<Program> program = pr_current->owner->program;
    const ScopeExit unwind([frame = machine.top] { UnwindTo(frame); });

    if (function.number < 0) return RunBuiltin(*program, function.number);
    progs_function_t& entry = program->functions[function.number];
    if (entry.is_builtin()) return RunBuiltin(*program, entry.first_statement);
    Interpret(*program, entry);
}

}  // namespace

void PR_ExecuteProgram(func_t function) {
    try {
        Run(function);
    } catch (...) {
        PR_SelectProgset(pr_progs);
        throw;
    }
}

void PR_ProgramError(const char* format, ...) {
    FORMAT_ARGUMENTS(message, format);
    PrintCurrentStatement();
    PrintCallStack();
    Con_Printf("%s\n", message.c_str());
    Host_Error("Program error");
}

void PR_SetTracing(bool on) { machine.tracing = on; }

std::string_view PR_CurrentFunctionName() { return machine.top->function ? machine.top->function->name : ""; }

int PR_ArgCount() { return machine.arg_count; }
