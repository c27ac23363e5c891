// Fills the server's rows of the builtin table.
#include "server/builtins/groups.h"

void SV_RegisterBuiltins() {
    SV_RegisterEntityBuiltins();
    SV_RegisterLevelBuiltins();
    SV_RegisterMessageBuiltins();
    SV_RegisterMovementBuiltins();
    SV_RegisterCombatBuiltins();
    SV_RegisterTempEntityBuiltins();
    SV_RegisterHudBuiltins();
}
