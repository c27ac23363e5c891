// The builtins that need neither a server nor a client, by subject. Private to the machine.
#pragma once

void PR_RegisterMathBuiltins();
void PR_RegisterTextBuiltins();
void PR_RegisterConsoleBuiltins();
void PR_RegisterFileBuiltins();
void PR_RegisterExtensionBuiltins();

// Closes every file that game logic has left open.
void PR_CloseFiles();
