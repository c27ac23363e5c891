// The builtins that act on this machine's client, whichever program calls them.
#pragma once

void CL_RegisterBuiltins();
