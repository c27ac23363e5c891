// Remembers which pixels each texture was made from, uploads new ones and keeps the filter mode.
#include "video/textures.h"

#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "core/cmd.h"
#include "core/console.h"
#include "core/crc.h"
#include "core/error.h"
#include "core/text.h"
#include "video/driver.h"
#include "video/resample.h"

namespace {

// Gives each distinct picture a number and, when the driver is ready, scales it to sides that are
// powers of two and uploads it. A picture is recognised by identifier, size and CRC, so loading it
// again returns the earlier number without another upload. One struct holds the records, the next
// number and the current filter mode. Reserved textures draw on the same counter but get no
// record, so a change of filter mode passes them by.
constexpr int kMaxTextureSide = 1024;

struct FilterMode {
    const char* name;
    GLint minify;
    GLint magnify;
};

constexpr FilterMode kFilterModes[] = {
    {"GL_NEAREST", GL_NEAREST, GL_NEAREST},
    {"GL_LINEAR", GL_LINEAR, GL_LINEAR},
    {"GL_NEAREST_MIPMAP_NEAREST", GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
    {"GL_LINEAR_MIPMAP_NEAREST", GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
    {"GL_NEAREST_MIPMAP_LINEAR", GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
    {"GL_LINEAR_MIPMAP_LINEAR", GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
};

// The size is that of the source picture, before scaling, and the CRC covers its bytes before
// palette conversion, because a later load is compared on those.
struct gltexture_t {
    int width = 0;
    int height = 0;
    std::uint16_t crc = 0;
    int texnum = 0;
    bool mipmap = false;
};

cvar_t gl_max_size{"gl_max_size", "0"};

struct {
    // Maps may use one name for different pictures, so a name has a record for each picture seen under it.
    std::unordered_map<std::string, std::vector<gltexture_t>> records;
    int gl_next_texnum = 1;
    int unnamed_count = 0;
    FilterMode filter = kFilterModes[std::size(kFilterModes) - 1];
} textures;

void SetFilters(GLint minify, GLint magnify) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
}

void UploadLevel(int level, int width, int height, const Color* pixels, bool alpha) {
    glTexImage2D(GL_TEXTURE_2D, level, alpha ? GL_RGBA : GL_RGB, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// Rounds up to a power of two, then applies the limit: 300 becomes 512, or 256 if that is the
// limit. The clamp comes first, so that bit_ceil never sees more than 1024. Both values are powers
// of two, and so is the smaller.
int ScaledSide(int side) {
    return std::min(static_cast<int>(std::bit_ceil<unsigned>(std::clamp(side, 2, kMaxTextureSide))),
                    GL_MaxTextureSize());
}

// The pixels are taken by value because the mipmap loop overwrites them.
void GL_Upload32(std::vector<Color> pixels, int source_width, int source_height, TextureOptions options) {
    int width = ScaledSide(source_width);
    int height = ScaledSide(source_height);
    if (width != source_width || height != source_height) {
        pixels = GL_ResampleTexture(pixels, source_width, source_height, width, height);
    }
    UploadLevel(0, width, height, pixels.data(), options.alpha);
    // Each pass halves the buffer that the last one left, and a side that reaches 1 stays there: 8
    // x 2 is followed by 4 x 1, 2 x 1 and 1 x 1. OpenGL needs the whole chain before it can use a
    // mipmap filter.
    for (int level = 1; options.mipmap && (width > 1 || height > 1); ++level) {
        GL_MipMap(pixels, width, height);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        UploadLevel(level, width, height, pixels.data(), options.alpha);
    }
    // A minify mode that reads mipmaps would leave a texture without them incomplete, so the
    // magnify mode serves for both.
    SetFilters(options.mipmap ? textures.filter.minify : textures.filter.magnify, textures.filter.magnify);
}

std::vector<Color> ToColors(ByteSpan data, int bytes_per_pixel) {
    std::vector<Color> pixels(data.size() / bytes_per_pixel);
    if (bytes_per_pixel == 1) {
        std::transform(data.begin(), data.end(), pixels.begin(), [](std::uint8_t i) { return vid_rgba_palette[i]; });
    } else {
        // Only 4 bytes a pixel gets here, since GL_LoadTexture stops on other values. The bytes
        // are copied as they lie, so the layout of Color must match RGBA.
        std::copy(data.begin(), data.end(), reinterpret_cast<std::uint8_t*>(pixels.data()));
    }
    return pixels;
}

// Pictures without a name get the keys argh_0, argh_1 and so on, so they are not matched with one
// another.
std::vector<gltexture_t>& RecordsOf(std::string_view identifier) {
    if (!identifier.empty()) return textures.records[std::string(identifier)];
    Con_Printf("GL_LoadTexture: no identifier\n");
    return textures.records[COM_TempPrintf("%s_%i", "argh", textures.unnamed_count++)];
}

void GL_ResetTextures_f() {
    for (const auto& [identifier, records] : textures.records) {
        for (const gltexture_t& record : records) {
            // Textures without mipmaps keep the filters they were uploaded with.
            if (!record.mipmap) continue;
            Driver_EditTexture(record.texnum);
            SetFilters(textures.filter.minify, textures.filter.magnify);
        }
    }
}

void GL_TextureMode_f() {
    if (Cmd_Argc() == 1) return Con_Printf("%s\n", textures.filter.name);
    for (const FilterMode& mode : kFilterModes) {
        if (!EqualsNoCase(mode.name, Cmd_Argv(1))) continue;
        // Must be stored before the reset, which reads it from here. Later uploads use it too.
        textures.filter = mode;
        return GL_ResetTextures_f();
    }
    Con_Printf("bad filter name\n");
}

}  // namespace

int GL_LoadTexture(std::string_view identifier, int width, int height, std::span<const std::uint8_t> data,
                   TextureOptions options, int bytes_per_pixel) {
    if (bytes_per_pixel != 1 && bytes_per_pixel != 4) Sys_Error("GL_LoadTexture: unknown bytesperpixel\n");
    // The product is taken in 64 bits so that large sides cannot overflow. The division drops a
    // partial pixel: 10 bytes of RGBA count as 2 pixels.
    if (width <= 0 || height <= 0 || std::int64_t{width} * height > std::ssize(data) / bytes_per_pixel) return 0;
    // Surplus bytes are cut off here, so that they affect neither the CRC nor the search for
    // transparent pixels.
    data = data.first(std::int64_t{width} * height * bytes_per_pixel);

    const std::uint16_t crc = CRC_OfBlock(data);
    std::vector<gltexture_t>& records = RecordsOf(identifier);
    for (const gltexture_t& record : records) {
        if (record.crc == crc && record.width == width && record.height == height) return record.texnum;
    }
    if (!records.empty()) Con_DevPrintf("GL_LoadTexture: cache mismatch\n");

    const int texnum = GL_ReserveTextures(1);
    records.push_back({width, height, crc, texnum, options.mipmap});
    // Numbers and records are made even without a driver, so callers still get distinct numbers.
    if (!Driver_IsReady()) return texnum;

    // A palette picture that never uses the transparent index is uploaded without an alpha
    // channel, whatever the caller asked for. RGBA pictures keep the caller's choice.
    if (bytes_per_pixel == 1 && std::find(data.begin(), data.end(), kTransparentIndex) == data.end())
        options.alpha = false;
    Driver_EditTexture(texnum);
    GL_Upload32(ToColors(data, bytes_per_pixel), width, height, options);
    return texnum;
}

int GL_LoadTexture(std::string_view identifier, int width, int height, std::span<const Color> pixels,
                   TextureOptions options) {
    const ByteSpan data(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size_bytes());
    return GL_LoadTexture(identifier, width, height, data, options, sizeof(Color));
}

int GL_ReserveTextures(int count) {
    const int first = textures.gl_next_texnum;
    textures.gl_next_texnum += count;
    return first;
}

void GL_UploadTexture(int texture, int width, int height, std::span<const Color> pixels, bool alpha) {
    if (std::int64_t{width} * height > std::ssize(pixels)) Sys_Error("GL_UploadTexture: too few pixels");
    Driver_EditTexture(texture);
    UploadLevel(0, width, height, pixels.data(), alpha);
    SetFilters(GL_LINEAR, GL_LINEAR);
}

void GL_UpdateTextureRows(int texture, int width, int top, std::span<const Color> rows) {
    Driver_EditTexture(texture);
    // The height follows from the number of pixels, so the span must hold whole rows and the width
    // must not be 0.
    const int height = static_cast<int>(rows.size()) / width;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
}

bool GL_IsTexture(int texture) {
    // A reserved number is no texture until its owner has filled it.
    return texture > 0 && texture < textures.gl_next_texnum && (!Driver_IsReady() || glIsTexture(texture));
}

int GL_MaxTextureSize() {
    const int limit = gl_max_size.integer();
    // A limit below 1 means 1024. Otherwise 700 gives 512, and 4096 gives 1024.
    return limit < 1 ? kMaxTextureSide : static_cast<int>(std::bit_floor<unsigned>(std::min(limit, kMaxTextureSide)));
}

void GL_InitTextures() {
    GLint largest = 0;
    // Needs a current OpenGL context. The answer then replaces the default of "gl_max_size".
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    Cvar_RegisterVariable(gl_max_size);
    Cvar_SetValue(gl_max_size, static_cast<float>(largest));
    Cmd_AddCommands({{"gl_texturemode", GL_TextureMode_f}, {"resetTextures", GL_ResetTextures_f}});
}
