// Loading location files, and finding the nearest location.
#include "client/locations.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "client/variables.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "scene/client_state.h"

namespace {

// Keeps a list of named points and finds the one nearest to a position. A load reads the text file
// whole, and ParseLocations then replaces the list with what it can parse, reporting bad lines and
// going on. Lookups walk the list that was last loaded, so CL_LoadMapLocations empties it at a
// change of map before it tries the new file.
constexpr size_t kMaxLocations = 1024;
constexpr size_t kMaxNameLength = 31;
constexpr size_t kMaxPathLength = 512;
constexpr float kFileUnitsPerUnit = 8;
constexpr std::string_view kMapFolder = "maps/";

struct location_t {
    Vec3 point;
    std::string name;
};

std::vector<location_t> locations;

std::string_view SkipBlanks(std::string_view text) {
    // Text that is all blanks gives npos, which the minimum turns into an empty result.
    return text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
}

std::optional<location_t> ParseLocation(std::string_view line) {
    location_t location;
    for (int axis = 0; axis < 3; ++axis) {
        const std::string_view word = line.substr(0, line.find_first_of(" \t"));
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be an integer, so "12.5" and "12a" fail. A line with fewer than
        // three numbers fails too, on an empty word.
        if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
        // A value of -1000 in the file becomes -125 in the world.
        location.point[axis] = static_cast<float>(value) / kFileUnitsPerUnit;
        line = SkipBlanks(line.substr(word.size()));
    }
    location.name = line.substr(0, kMaxNameLength);
    return location;
}

void ParseLocations(std::string text) {
    // Otherwise files with CR LF line ends would leave a '\r' at the end of names.
    std::erase(text, '\r');
    locations.clear();
    size_t start = 0;
    // The number also counts blank lines and comments, so the error below points at the true line
    // of the file.
    for (int number = 1; start < text.size() && locations.size() < kMaxLocations; ++number) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = SkipBlanks(std::string_view(text).substr(start, end - start));
        // After a last line without '\n', this lies past the end of the text and ends the loop.
        start = end + 1;
        if (line.empty() || line.starts_with("//")) continue;
        if (const std::optional<location_t> location = ParseLocation(line)) {
            locations.push_back(*location);
        } else {
            Con_Printf("Error in loc file on line #%i\n", number);
        }
    }
}

void CL_LoadLoc_f() {
    if (Cmd_Argc() != 2) return Con_Printf("loadloc <filename> : load a loc file\n");
    // CL_LoadLocFile returns at once while the variable is off, so an explicit loadloc turns it on
    // first.
    if (!cl_loadlocs.on()) Cvar_Set(cl_loadlocs, "1");
    CL_LoadLocFile(Cmd_Argv(1), false);
}

}  // namespace

void CL_InitLocations() { Cmd_AddCommand("loadloc", CL_LoadLoc_f); }

std::string_view CL_MapName(std::string_view world_model) {
    if (world_model.starts_with(kMapFolder)) world_model.remove_prefix(kMapFolder.size());
    return COM_StripExtension(world_model);
}

void CL_LoadLocFile(std::string_view name, bool quiet) {
    if (name.empty() || !cl_loadlocs.on()) return;
    const std::string path = COM_DefaultExtension("locs/" + std::string(name), ".loc");
    if (path.size() > kMaxPathLength) return Con_Printf("CL_LoadLocFile: path name > MAX_OSPATH\n");

    if (std::optional<std::string> text = COM_LoadTextFile(path)) {
        ParseLocations(std::move(*text));
        Con_Printf("Loaded %s (%i locations)\n", path.c_str(), static_cast<int>(locations.size()));
    } else if (!quiet) {
        Con_Printf("Could not load %s\n", path.c_str());
    }
}

void CL_LoadMapLocations(std::string_view world_model) {
    if (!cl_loadlocs.on()) return;
    // A file that cannot be loaded leaves the list as it was, so without this the last map's names
    // would remain.
    locations.clear();
    if (world_model.starts_with(kMapFolder)) CL_LoadLocFile(std::string(CL_MapName(world_model)) + ".loc", true);
}

std::string_view CL_LocationAt(Vec3 point) {
    if (locations.empty() || !cls.connected()) return kUnknownLocation;
    const auto distance = [&](const location_t& location) { return VectorLength(location.point - point); };
    // The list is known not to be empty here, so the result can be dereferenced. Of equally near
    // places the first in the file wins. The returned view points into the list and lasts until
    // the list is next changed.
    return std::ranges::min_element(locations, {}, distance)->name;
}

std::string_view CL_LocationName() { return CL_LocationAt(CL_ViewEntity().origin); }
