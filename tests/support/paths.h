// Where the build put the things that tests run and read.
#pragma once

#include <string>

std::string EnginePath();     // The real executable.
std::string SampleBaseDir();  // The sample game's base directory. Tests only read it.
