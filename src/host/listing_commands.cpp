// Listings of the maps, game directories, scripts and demos on this machine.
#include "core/cmd.h"
#include "core/console.h"
#include "core/map_list.h"
#include "core/paths.h"
#include "core/text.h"
#include "host/commands.h"

namespace {

// Prints names in rows of three for the console's listing commands. Most commands print a header
// and leave the filtering and layout to ListFiles. Maps and demos are looked for under
// com_gamedir, configuration files and directories in the current directory. The maps command lays
// out the result of COM_ExtraMaps itself and then adds the .bsp files.
constexpr size_t kNamesPerRow = 3;
constexpr int kFileColumnWidth = 16;
constexpr int kMapColumnWidth = 18;
constexpr size_t kLongRule = 26;
constexpr size_t kShortRule = 25;

void PrintHeader(const char* title, size_t rule_length) {
    Con_Printf("\n\n%s %s\n\n", title, Con_Rule(rule_length).c_str());
}

// With an empty extension, the names that have none.
void ListFiles(const std::string& directory, std::string_view extension) {
    size_t count = 0;
    for (const std::string& name : platform::ListDirectory(directory)) {
        // With an empty extension a name is skipped if it has a dot: "id1" is listed and
        // "readme.txt" is not. A plain file without a dot is listed too.
        if (extension.empty() ? name.find('.') != std::string::npos : !EndsWithNoCase(name, extension)) continue;
        // Only listed names are counted, so skipped ones leave no gaps. Of five names, the third
        // ends its row, and the newline after the loop ends the row of two.
        if (++count % kNamesPerRow == 0) {
            Con_Printf("%s\n", name.c_str());
        } else {
            Con_Printf("%-*s", kFileColumnWidth, name.c_str());
        }
    }
    Con_Printf("\n");
}

void ListMapFiles() { ListFiles(COM_JoinPath(com_gamedir, "maps"), ".bsp"); }

void Host_Maps_f() {
    const std::vector<std::string> maps = COM_ExtraMaps();
    for (size_t i = 0; i < maps.size(); i++) {
        const size_t column = i % kNamesPerRow;
        // The last name of a row or of the list gets no padding. With four maps, these are the
        // names at index 2 and 3.
        const bool ends_row = column == kNamesPerRow - 1 || i + 1 == maps.size();
        const std::string name = maps[i] + (column == 0 ? " " : "");
        // A row begins with the newline that ends the one before it, so the last row stays open
        // until the next message, which starts with a newline.
        Con_Printf("%s%-*s", column == 0 ? "\n " : "", ends_row ? 0 : kMapColumnWidth + (column == 0), name.c_str());
    }
    const int count = static_cast<int>(maps.size());
    Con_Printf("\nFound %i extra maps\n", count);
    ListMapFiles();
    Con_Printf("\nFound %i extra maps in %s\n", count, com_gamedir.c_str());
}

void Host_MapList_f() {
    PrintHeader("Map List", kLongRule);
    ListMapFiles();
}

void Host_ModList_f() {
    PrintHeader("Directories", kShortRule);
    ListFiles(".", "");
}

void Host_CfgList_f() {
    PrintHeader("Cfg", kShortRule);
    ListFiles(".", ".cfg");
}

void Host_DemList_f() {
    PrintHeader("Dem List", kLongRule);
    ListFiles(com_gamedir, ".dem");
}

void Host_Rule_f() { Con_Printf("%s\n", Con_Rule(kLongRule).c_str()); }

}  // namespace

void Host_RegisterListingCommands() {
    Cmd_AddCommands({
        {"maps", Host_Maps_f},
        {"maplist", Host_MapList_f},
        {"modlist", Host_ModList_f},
        {"cfglist", Host_CfgList_f},
        {"demlist", Host_DemList_f},
        {"hr", Host_Rule_f},
    });
}
