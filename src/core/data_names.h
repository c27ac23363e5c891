// Names that are not for demos and savegames. A server can make its client write either, and one that passed for a
// pack, a program or a map would keep the game from starting until somebody found the file.
#pragma once

#include <algorithm>
#include <string_view>

#include "core/text.h"

inline bool COM_NamesGameData(std::string_view name) {
    constexpr std::string_view kExtensions[] = {".pak", ".kpak", ".wad", ".lmp", ".dat", ".rc",
                                                ".cfg", ".bsp",  ".mdl", ".md2", ".md3", ".spr"};
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [name](std::string_view extension) { return EndsWithNoCase(name, extension); });
}
