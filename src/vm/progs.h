// The six programs that can be loaded side by side: loading them, choosing the current one, and running their
// functions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vm/globals.h"
#include "vm/values.h"

struct Program;

// The checksums of the two sets of definitions that a program may be compiled against.
inline constexpr int kStandardDefinitionsCrc = 5927;
inline constexpr int kEnhancedDefinitionsCrc = 65093;

// The place of one program.
struct progset_t {
    std::shared_ptr<Program> program;  // A running function holds a share, since a builtin can unload its caller.
    const double* clock = nullptr;     // When set, the time global is taken from it before each call by name.
    std::string cached_name;           // The last function found by name.
    func_t cached_function;

    bool loaded() const { return program != nullptr; }
};

extern progset_t pr_progs, pr_clogic, pr_svhud;  // The server's, loaded anew for each map.
extern progset_t pr_fx, pr_clhud, pr_conproc;    // The client's, loaded once.

extern uint16_t pr_crc;    // Of the bytes of the file that was loaded last.
extern bool old_progsdat;  // A program had the standard definitions where others were expected.

void PR_Init();

// Loads a file and makes it current. Returns the entity stride, or 0 for a missing file; a malformed one is fatal.
int PR_LoadProgset(std::string_view path, progset_t& progset, int expected_crc = kStandardDefinitionsCrc);
void PR_UnloadProgset(progset_t& progset);

// Leaves "progs.dat" current.
void PR_LoadServerProgsets();
// Drops the server's programs, the level's strings and the entity table: when the server stops, and before the hunk
// is freed.
void PR_UnloadServerProgsets();

// Returns the entity stride, or 0 and changes nothing when the progset is not loaded.
int PR_SelectProgset(progset_t& progset);

// Lookups in the current program. The first of several equal names wins.
func_t PR_FindFunctionByName(std::string_view name);
const progs_def_t* ED_GlobalDefByName(std::string_view name);
// In "progs.dat", whose fields the entities have.
const progs_def_t* ED_FieldDefByName(std::string_view name);

// Runs a function of the current program, or the builtin that a negative number stands for. However that ends, the
// machine is ready for the next run; after an error "progs.dat" is current.
void PR_ExecuteProgram(func_t function);
inline void PR_ExecuteProgram(EntryPoint entry) { PR_ExecuteProgram(pr_globals.entry_point(entry)); }

// Runs the function if the progset is loaded and has it, and returns it. Afterwards "progs.dat" is current, if loaded.
// To pass parameters, select the progset and use PR_SetParm first.
func_t PR_CallProgsetFunction(std::string_view name, progset_t& progset);
// Only looks the function up, and says so on the console. The progset stays current when it has the function.
func_t PR_FindProgsetFunction(std::string_view name, progset_t& progset);
bool PR_CallProgsetFunctionFloat(func_t function, progset_t& progset, float value);

// Reports the statement, the call stack and the message, then raises the host error "Program error".
[[noreturn, gnu::format(printf, 1, 2)]] void PR_ProgramError(const char* format, ...);

// Prints every statement until it is switched off or another run starts.
void PR_SetTracing(bool on);
// Of the innermost running function; empty when none runs.
std::string_view PR_CurrentFunctionName();
