// The builtin table. Each layer registers the rows that it implements.
#include "vm/builtins.h"

#include "core/console.h"
#include "vm/edict_text.h"

namespace {

// Holds the table through which game logic reaches engine functions by number, with helpers that
// join string arguments and report errors. Registering replaces single slots; the others go on
// raising an error.
constexpr size_t kMaxJoinedText = 255;

void PF_Unimplemented() { PR_ProgramError("unimplemented builtin"); }

}  // namespace

// Being constinit, the table is filled before any code runs, so it cannot wipe out a registration.
constinit std::array<builtin_t, pr_numbuiltins> pr_builtins = [] {
    std::array<builtin_t, pr_numbuiltins> table{};
    table.fill(PF_Unimplemented);
    return table;
}();

void PR_RegisterBuiltins(std::span<const BuiltinRow> rows) {
    for (const BuiltinRow& row : rows) pr_builtins.at(row.number) = row.function;
}

JoinedText PR_JoinParms(int first) {
    static char joined[kMaxJoinedText + 1];
    size_t length = 0;
    for (int parm = first; parm < PR_ArgCount(); ++parm) {
        // Copies no more than still fits: after 200 characters, a string of 100 adds 55, and the
        // final zero has room.
        length += PR_Parm<std::string_view>(parm).copy(joined + length, kMaxJoinedText - length);
    }
    joined[length] = '\0';
    return {{joined, length}};
}

void PR_ReportError(const char* kind, JoinedText message) {
    const std::string_view function = PR_CurrentFunctionName();
    Con_Printf("======%s ERROR in %.*s:\n%.*s\n", kind, static_cast<int>(function.size()), function.data(),
               static_cast<int>(message.text.size()), message.text.data());
    if (pr_edicts.count > 0) ED_PrintEntity(pr_globals.self());
}
