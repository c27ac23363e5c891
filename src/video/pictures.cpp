// Where 2D pictures come from: the picture cache, "gfx.wad", and the recoloured player of the set-up menu.
#include <list>
#include <unordered_map>
#include <unordered_set>

#include "core/console.h"
#include "core/error.h"
#include "core/files.h"
#include "core/text.h"
#include "core/wad.h"
#include "video/draw.h"
#include "video/image.h"
#include "video/textures.h"

namespace {

// Loads 2D pictures, uploads them as textures and keeps the records that callers point to.
// Draw_CachePic serves pictures by path and remembers both results and failures; Draw_LoadWadPic
// takes a lump, or an external image in its place. The two share the helpers that upload indexed
// pixels and look for images. Draw_TranslatedPlayerPic depends on the cache: it has something to
// recolour only after the player's picture has been loaded through it.
constexpr size_t kMaxCachedPics = 512;
constexpr std::string_view kPlayerPicPath = "gfx/menuplyr.lmp";
constexpr int kPreviewSide = 64;
constexpr pic_t kEmptyPic;

struct {
    // Callers hold pointers to the values, which stay put when this kind of map grows.
    std::unordered_map<std::string, pic_t, TextHash, std::equal_to<>> cache;
    std::unordered_set<std::string> failed;  // So that they are not tried and reported again every frame.
    size_t counted = 0;                      // Against kMaxCachedPics.
    // A list, because its elements do not move when others are added and Draw_LoadWadPic gives out
    // their addresses.
    std::list<pic_t> from_wad;
    Bytes player_file;
    int preview_texture = 0;
} pictures;

int LoadIndexed(std::string_view identifier, const IndexedPicture& picture) {
    return GL_LoadTexture(identifier, picture.width, picture.height, picture.pixels, {.alpha = true}, 1);
}

pic_t FailedPic(const std::string& path) {
    Con_Printf("Draw_CachePic: failed to load '%s'", path.c_str());
    return {};
}

pic_t LoadLmpPic(const std::string& path, const Bytes& file) {
    const std::optional<IndexedPicture> picture = W_ParsePicture(file);
    if (!picture) return FailedPic(path);
    // The indexed bytes are kept because recolouring works on palette indices, which the uploaded
    // texture no longer offers.
    if (path == kPlayerPicPath) pictures.player_file = file;
    return {picture->width, picture->height, LoadIndexed(path, *picture)};
}

// The file must exist under this very path, even where the pixels then come from loadimage. A
// result with texture 0 means failure to Draw_CachePic.
pic_t LoadPic(const std::string& path) {
    // Only the last letter is looked at.
    const bool is_lmp = path.ends_with('p');
    const std::optional<Bytes> file = COM_LoadFile(path);
    if (!file) return FailedPic(path);

    const bool needs_image = path.starts_with("pics/");
    const std::optional<Image> image = needs_image || !is_lmp ? loadimage(path, false) : std::nullopt;
    if (needs_image && !image) {
        Con_Printf("Cant load the image you request...\n");
        return {};
    }
    if (is_lmp) return LoadLmpPic(path, *file);
    if (!image) return {};
    return {image->width, image->height,
            GL_LoadTexture(path, image->width, image->height, image->pixels, {.alpha = image->HasAlpha()})};
}

int LoadReplacement(const std::string& lump_name) {
    const std::string in_wad_folder = "gfx/wad/" + lump_name;
    // Just these two extensions switch the search to "gfx/wad/"; a lone PNG or JPG there does not.
    // The picture is then found in loadimage's usual order, so one in the theme folder can still
    // come first.
    const bool replaced = COM_FileExists(in_wad_folder + ".tga") || COM_FileExists(in_wad_folder + ".pcx");
    return GL_LoadImageTexture(replaced ? in_wad_folder : "gfx/" + lump_name);
}

}  // namespace

const pic_t* Draw_CachePic(std::string_view path) {
    if (const auto cached = pictures.cache.find(path); cached != pictures.cache.end()) return &cached->second;
    const std::string name(path);
    if (pictures.failed.contains(name)) return &kEmptyPic;
    // Counts first requests, failed ones included; repeated ones have returned above. The 513th
    // ends in the error.
    if (pictures.counted++ == kMaxCachedPics) {
        // A server can fill the table, even with spellings of one name, and the menus need room once its game has
        // ended.
        pictures.counted = 0;
        pictures.failed.clear();
        Host_Error("menu_numcachepics == MAX_CACHED_PICS");
    }

    const pic_t pic = LoadPic(name);
    if (pic.texture != 0) return &(pictures.cache[name] = pic);
    pictures.failed.insert(name);
    // The first failure gives null, and later requests for the same path give the empty picture,
    // so callers must be ready for both.
    return nullptr;
}

const pic_t* Draw_LoadWadPic(std::string_view name) {
    // The size comes from the lump even when a replacement supplies the texture, so a larger image
    // does not change the layout. A lump that cannot be parsed counts as 0 x 0.
    const IndexedPicture picture = W_ParsePicture(W_GetLumpData(name)).value_or(IndexedPicture{});
    int texture = LoadReplacement(std::string(name));
    if (texture == 0) texture = LoadIndexed(name, picture);
    return &pictures.from_wad.emplace_back(pic_t{picture.width, picture.height, texture});
}

void Draw_TranslatedPlayerPic(int x, int y, const pic_t* pic, std::span<const std::uint8_t, 256> translation) {
    const std::optional<IndexedPicture> player = W_ParsePicture(pictures.player_file);
    if (!pic || !player || player->pixels.empty()) return;

    std::array<Color, kPreviewSide * kPreviewSide> preview;
    for (size_t v = 0; v < kPreviewSide; ++v) {
        // Picks the nearest source row, and the division must come before the last product: at
        // height 32, v = 3 gives row 3 * 32 / 64 = 1, which is then multiplied by the width.
        const ByteSpan row = player->pixels.subspan(v * player->height / kPreviewSide * player->width);
        for (size_t u = 0; u < kPreviewSide; ++u) {
            const int index = row[u * player->width / kPreviewSide];
            // The transparent index bypasses the translation, which could otherwise give it a
            // visible colour.
            preview[v * kPreviewSide + u] = vid_rgba_palette[index == kTransparentIndex ? index : translation[index]];
        }
    }
    // One texture is reserved on first use and overwritten by each later call.
    if (pictures.preview_texture == 0) pictures.preview_texture = GL_ReserveTextures(1);
    GL_UploadTexture(pictures.preview_texture, kPreviewSide, kPreviewSide, preview, true);

    // Drawn at the size of pic, whatever the size of the preview.
    const pic_t translated = {pic->width, pic->height, pictures.preview_texture};
    Draw_Pic(x, y, &translated);
}
