// The maps that a player can choose by name, beyond the menus' own level tables.
#pragma once

#include <string>
#include <vector>

// The maps on the search path, sorted, without folder and extension. Names too long for the menus are left out.
std::vector<std::string> COM_ExtraMaps();
