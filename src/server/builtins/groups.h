// The server's builtins by subject.
#pragma once

#include "server/builtins.h"

// Each call registers one subject's rows with the builtin table, and SV_RegisterBuiltins makes
// them all.
void SV_RegisterEntityBuiltins();
void SV_RegisterLevelBuiltins();
void SV_RegisterMessageBuiltins();
void SV_RegisterMovementBuiltins();
void SV_RegisterCombatBuiltins();
void SV_RegisterTempEntityBuiltins();
void SV_RegisterHudBuiltins();
