// The one order in which folders, name variants and extensions are tried for an external picture.
#include <algorithm>

#include "core/args.h"
#include "core/console.h"
#include "core/files.h"
#include "core/host_state.h"
#include "core/text.h"
#include "video/image.h"
#include "video/textures.h"

// Turns a logical picture name into pixels or a texture by trying a fixed series of file names.
// loadimage cleans the name and picks the folders, SearchIMAGE adds the name variants, and
// LoadIMAGE adds the extensions and calls the matching reader. The first picture that can be read
// ends the search. The folders depend on this variable and on the map name, so Image_SetMapName
// must run before the pictures of a map are asked for.
cvar_t gl_themefolder{"gl_themefolder", "textures"};

namespace {

struct Format {
    const char* extension;
    std::optional<Image> (*read)(ByteSpan file, std::string_view name);
};

// The order is the preference: with both wall.tga and wall.png in one folder, the TGA is taken.
constexpr Format kFormats[] = {
    {".tga", LoadTGA}, {".jpg", Image_LoadJPG}, {".pcx", Image_LoadPCX}, {".png", Image_LoadPNG}};

// Put between folder and name, so "textures" and "wall" give "textures/classic_wall" first and
// "textures/wall" last.
constexpr const char* kNameVariants[] = {"/classic_", "/kestrune_", "/progs/", "/"};

// The value of a debug variable picks the one level of the search that reports.
enum class Level { LogicalName = 1, Folder, File };

// Levels are compared for equality, not as a threshold: a value of 2 shows the folder messages and
// neither of the others.
bool Reports(const cvar_t& variable, Level level) { return variable.integer() == static_cast<int>(level); }

std::string map_name;

// The first file that exists decides, even when it cannot be read.
std::optional<Image> LoadIMAGE(const std::string& name) {
    if (Reports(debug_textures_open, Level::File)) Con_Printf("LoadIMAGE?: '%s'\n", name.c_str());
    for (const Format& format : kFormats) {
        const std::string path = name + format.extension;
        if (const std::optional<FileStream> stream = COM_OpenFileStream(path)) {
            const std::optional<Bytes> file = stream->ReadAll();
            std::optional<Image> image = file ? format.read(*file, path) : std::nullopt;
            // Printed whatever loadimage was told about complaining. The empty result ends the
            // extensions for this name, but SearchIMAGE takes it as not found and goes on to the
            // next variant.
            if (!image) Con_Printf("Couldn't read the picture %s\n", path.c_str());
            return image;
        }
    }
    if (Reports(debug_textures_fail, Level::File)) Con_Printf("LoadIMAGE: '%s' failed open\n", name.c_str());
    return std::nullopt;
}

std::optional<Image> SearchIMAGE(const std::string& folder, const std::string& name) {
    if (Reports(debug_textures_open, Level::Folder)) Con_Printf("SearchIMAGE: '%s/%s'\n", folder.c_str(), name.c_str());
    for (const char* variant : kNameVariants) {
        if (std::optional<Image> image = LoadIMAGE(folder + variant + name)) return image;
    }
    // The last try leaves the folder out, so a file at the bare name is found before loadimage
    // moves on to its next folder.
    if (std::optional<Image> image = LoadIMAGE(name)) return image;
    if (Reports(debug_textures_fail, Level::Folder)) {
        Con_Printf("SearchIMAGE: '%s/%s' not found has kestrune_ , classic_ , etc..\n", folder.c_str(), name.c_str());
    }
    return std::nullopt;
}

}  // namespace

void Image_SetMapName(std::string_view name) { map_name = name; }

std::optional<Image> loadimage(std::string_view path, bool complain) {
    std::string name(path);
    if (COM_CheckParm("-dedicated")) {
        Con_DevPrintf("Dedicated mode avoid to load %s image\n", name.c_str());
        return std::nullopt;
    }
    if (Reports(debug_textures_open, Level::LogicalName)) Con_Printf("loadimage: '%s'\n", name.c_str());

    // The names of liquids begin with a character that not every file system allows.
    name = COM_StripExtension(path);
    // A texture called "*lava1" is therefore looked for as "#lava1".
    std::replace(name.begin(), name.end(), '*', '#');

    const std::string& theme = gl_themefolder.string;
    std::optional<Image> image;
    // A name with a path is first tried by its last part alone. With theme "textures" and map
    // "e1m1", "gfx/box" is searched as "box" in "textures", then as "gfx/box" in "textures/e1m1",
    // then as "gfx/box" in "textures".
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) {
        image = SearchIMAGE(theme, name.substr(slash + 1));
    }
    if (!image) image = SearchIMAGE(theme + "/" + map_name, name);
    if (!image) image = SearchIMAGE(theme, name);
    if (!image && (complain || Reports(debug_textures_fail, Level::LogicalName))) {
        Con_Printf("'%s' external texture not found\n", name.c_str());
    }
    return image;
}

// The texture is registered under the logical path, not under the file that was found.
int GL_LoadImageTexture(std::string_view path, ImageOptions options) {
    const std::optional<Image> image = loadimage(path, options.complain);
    if (!image) return 0;
    return GL_LoadTexture(path, image->width, image->height, image->pixels,
                          {.mipmap = options.mipmap, .alpha = image->HasAlpha()});
}
