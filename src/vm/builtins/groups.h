// The builtins that need neither a server nor a client, by subject. Private to the machine.
#pragma once

void PR_RegisterMathBuiltins();
void PR_RegisterTextBuiltins();
void PR_RegisterConsoleBuiltins();
void PR_RegisterFileBuiltins();
void PR_RegisterExtensionBuiltins();

// Closes every file that the server's programs have left open. Those of the client's programs stay open.
void PR_CloseFiles();
