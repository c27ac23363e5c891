// Starts the services that need the command line.
#pragma once

#include <string_view>

// Registers "cmdline" and "path" and starts the file system on this base directory, unless "-basedir" names another.
void COM_Init(std::string_view basedir);
