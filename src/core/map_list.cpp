// Finds the maps on the search path.
#include "core/map_list.h"

#include <algorithm>

#include "core/files.h"
#include "core/text.h"

std::vector<std::string> COM_ExtraMaps() {
    constexpr size_t kMaxName = 31;
    constexpr std::string_view kExtension = ".bsp";
    std::vector<std::string> maps;
    for (const std::string& path : COM_ListFiles("maps/*.bsp")) {
        std::string_view name = COM_SkipPath(path);
        name.remove_suffix(kExtension.size());
        // A name of 31 characters stays and one of 32 is dropped, as is a name with a semicolon, a
        // quote or a control character.
        if (name.size() <= kMaxName && IsPlainArgument(name)) maps.emplace_back(name);
    }
    std::ranges::sort(maps);
    return maps;
}
