// Shows a map compiler's point file, one still particle for each line.
#include <algorithm>
#include <optional>
#include <string>

#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "effects/classic/pool.h"
#include "effects/particle_textures.h"
#include "effects/particles.h"
#include "video/vid.h"

namespace {

// The last line may lack its newline: find then gives npos, substr takes the rest, and min keeps
// the removal within the text. An empty line still loses its newline, so the caller's loop always
// moves on.
std::string_view TakeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

// Takes three numbers from the line. A word that is missing or is no number voids the whole point,
// and words after the third are ignored.
std::optional<Vec3> ParsePoint(std::string_view line) {
    Vec3 point;
    for (int axis = 0; axis < 3; ++axis) {
        const auto word = COM_ParseToken(line);
        const auto number = word ? ParseFloat(*word) : std::nullopt;
        if (!number) return std::nullopt;
        point[axis] = *number;
    }
    return point;
}

}  // namespace

void Part_LoadPointFile(std::string_view map_name) {
    const std::string path = "maps/" + std::string(map_name) + ".pts";
    const std::optional<std::string> file = COM_LoadTextFile(path);
    if (!file) {
        Con_Printf("couldn't open %s\n", path.c_str());
        return;
    }
    Con_Printf("Reading %s...\n", path.c_str());

    // Counts the particles emitted and picks their colour: 0 takes palette entry 15, 15 takes
    // entry 0, and 16 starts again at 15.
    int count = 0;
    for (std::string_view text = *file; !text.empty();) {
        const std::optional<Vec3> point = ParsePoint(TakeLine(text));
        if (!point) continue;
        if (!Part_HasRoom()) return;
        // The colours run down a ramp again and again, which shows the direction of the trail.
        Part_Emit({.texnum = Part_Textures().plain,
                   .color = vid_rgba_palette[15 - count % 16],
                   .alpha = 200,
                   .size = 2,
                   .additive = true,
                   .org = *point,
                   .die = After(99)});
        ++count;
    }
    Con_Printf("%i points read\n", count);
}
