// The engine's core for the benchmarks that run in this process.
#pragma once

#include "tests/support/temp_dir.h"

// Starts core on the first call, over the sample game. Files written under "kestrune/" in the directory that it returns
// are on the search path.
const TempDir& StartCore();
