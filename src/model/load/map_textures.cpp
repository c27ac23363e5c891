// A map's textures: where their pixels come from, what their names mean, and their animation chains.
#include <algorithm>
#include <unordered_map>

#include "core/console.h"
#include "core/crc.h"
#include "core/error.h"
#include "core/host_state.h"
#include "core/text.h"
#include "model/load/map_file.h"
#include "model/scripts.h"

namespace {

// Fills a map model's texture array from the texture lump. LoadMapTextures uploads the
// placeholder, reads the list of offsets, has LoadTexture build a record for each, and links
// animation frames once all of them are known. LoadTexture reads the header and then hands over to
// FindPixels29 or FindPixels30, which differ in where they look for an image and in what order.
// The placeholder record is shared by all textures without pixels, and R_InitNoTexture has to fill
// its pixels before LoadMapTextures uploads them.
constexpr int kNameField = 16;
constexpr int kSizeStep = 16;
constexpr int kMaxTextureSize = 16384;
constexpr int kSkyWidth = 256;
constexpr int kSkyHeight = 128;
constexpr int kNoTextureSize = 16;
constexpr int kMaxAnimFrames = 10;
constexpr int kTenthsPerAnimFrame = 2;
constexpr int kLeastLumaSum = 33;  // darker texels of a luma image do not glow

// Lives as long as the program, so a pointer to the record stays valid from map to map. Only its
// texnum changes, with each upload in LoadMapTextures.
struct {
    bsptexture_t record = {.name = "notexture", .width = kNoTextureSize, .height = kNoTextureSize};
    std::array<uint8_t, kNoTextureSize * kNoTextureSize> pixels = {};
} notexture;

// What the map itself holds of a texture.
struct Miptex {
    // Kept whole because W_Wad3TextureToRGBA decodes from the record, not from the bare pixels.
    ByteSpan record;  // from its header to the end of the lump
    ByteSpan pixels;  // empty when the map has none
};

bool NameStartsWith(const bsptexture_t& texture, std::string_view prefix) {
    return std::string_view(texture.name).starts_with(prefix);
}

// Looks at every fourth byte from the third on, which is the alpha of each RGBA texel. One texel
// that is not fully opaque is enough.
bool HasAlpha(const RgbaImage& image) {
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) return true;
    }
    return false;
}

void UploadRgba(bsptexture_t& texture, const RgbaImage& image) {
    // An alpha flag that is already set stays set, so a "{" texture is uploaded with alpha even if
    // its image is opaque throughout.
    texture.alpha = texture.alpha || HasAlpha(image);
    texture.texnum = Mod_Pictures().UploadRgba(texture.name, image, {.mipmap = true, .alpha = texture.alpha});
}

bool IsLayeredSky(const bsptexture_t& texture, int width, int height) {
    return NameStartsWith(texture, "sky") && width == kSkyWidth && height == kSkyHeight;
}

void MakeSky(const MapFile& map, bsptexture_t& texture, ByteSpan pixels, int bytes_per_pixel) {
    // Only the world sets up the sky picture. Other models still get the flags below, but leave
    // the world's sky as it is.
    if (map.role == MapRole::World) Mod_Pictures().InitSky(pixels, bytes_per_pixel);
    texture.map_pixels = true;
    texture.skyrain = NameStartsWith(texture, "skyrain");
    texture.skylight = NameStartsWith(texture, "skylight");
    texture.skysnow = NameStartsWith(texture, "skysnow");
}

int UploadLumaMask(const std::string& name) {
    std::optional<RgbaImage> luma = Mod_Pictures().FindImage(name + "_luma");
    // Returns 0 when there is no luma image, and the caller then leaves the texture's fullbright
    // as it was.
    if (!luma) return 0;
    Bytes& rgba = luma->pixels;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // A texel of (10, 11, 11) sums to 32 and becomes transparent, while (11, 11, 11) sums to
        // 33 and keeps its alpha.
        if (rgba[i] + rgba[i + 1] + rgba[i + 2] < kLeastLumaSum) rgba[i + 3] = 0;
    }
    return Mod_Pictures().UploadRgba("fbrm_" + name, *luma, {.mipmap = true, .alpha = true});
}

// "*lava_fx940" is lava with the colour (9, 4, 0) * 25.
void ReadLiquidEffects(bsptexture_t& texture) {
    texture.lava_fx = NameStartsWith(texture, "*lava_fx");
    texture.tele_fx = NameStartsWith(texture, "*tele_fx");
    texture.waterfx = NameStartsWith(texture, "*waterfx");
    texture.no_draw = NameStartsWith(texture, "*no_draw");
    if (!texture.lava_fx && !texture.tele_fx && !texture.waterfx && !texture.no_draw) return;

    // Each of the four prefixes is 8 characters long, so what follows any of them starts at 8. A
    // name with fewer than three characters left, or with no digit there, keeps its colour
    // unchanged.
    const std::string_view digits = std::string_view(texture.name).substr(8);
    if (digits.size() < 3 || !IsDigit(digits[0])) return;
    for (int i = 0; i < 3; i++) texture.color[i] = (digits[i] - '0') * 25;
}

// One version of this texture, known by its checksum, has a stray top row that shows as a seam once it is filtered.
bool HasStrayTopRow(const bsptexture_t& texture, ByteSpan pixels) {
    return std::string_view(texture.name) == "shot1sid" && texture.width == 32 && texture.height == 32 &&
           CRC_OfBlock(pixels) == 0xFF71;
}

void UploadMapPixels(bsptexture_t& texture, ByteSpan original) {
    // Works on a copy, since the row fix writes to the pixels and the original is a view of the
    // map's data.
    Bytes pixels(original.begin(), original.end());
    // Overwrites the first row with the last one, which is its neighbour when the texture repeats.
    if (HasStrayTopRow(texture, pixels)) std::copy(pixels.end() - texture.width, pixels.end(), pixels.begin());

    const IndexedPicture picture = {texture.width, texture.height, pixels};
    texture.map_pixels = true;
    texture.texnum = Mod_Pictures().UploadIndexed(texture.name, picture, {.mipmap = true});
    // Textures with these prefixes get no fullbright mask, whatever colours they use.
    if (NameStartsWith(texture, "nofb") || NameStartsWith(texture, "snow")) return;
    if (const int mask = UploadFullbrightMask(texture.name, picture)) texture.fullbright = mask;
}

void UseExternalImage(const MapFile& map, bsptexture_t& texture, const RgbaImage& image) {
    // The size tested is that of the image, not the one in the map's header. An image that
    // replaces a sky at another size is therefore uploaded as a plain texture.
    if (IsLayeredSky(texture, image.width, image.height)) return MakeSky(map, texture, image.pixels, 4);
    UploadRgba(texture, image);
    if (NameStartsWith(texture, "snow")) return;
    if (const int mask = UploadLumaMask(texture.name)) texture.fullbright = mask;
}

void FindPixels29(const MapFile& map, bsptexture_t& texture, const Miptex& miptex) {
    // An external image wins even when the map has pixels of its own. The empty test has to come
    // before the sky test, because a sky's size in the header says nothing about whether its
    // pixels are there.
    if (const std::optional<RgbaImage> image = Mod_Pictures().FindImage(texture.name)) {
        UseExternalImage(map, texture, *image);
    } else if (miptex.pixels.empty()) {
        texture.texnum = notexture.record.texnum;
    } else if (IsLayeredSky(texture, texture.width, texture.height)) {
        MakeSky(map, texture, miptex.pixels, 1);
    } else {
        ReadLiquidEffects(texture);
        UploadMapPixels(texture, miptex.pixels);
    }
}

void FindPixels30(const MapFile& map, bsptexture_t& texture, const Miptex& miptex) {
    // Set before the upload, which adds to this flag but does not clear it.
    texture.alpha = NameStartsWith(texture, "{");
    std::optional<RgbaImage> image = Mod_Pictures().FindImage(texture.name);
    if (!image && !miptex.pixels.empty()) {
        image = W_Wad3TextureToRGBA(miptex.record);
        // Pixels that are in the map must decode. W_GetTexture is asked only when the map holds
        // none.
        map.Require(image.has_value(), "texture palette");
    }
    if (!image) image = W_GetTexture(texture.name);

    if (image) {
        UploadRgba(texture, *image);
    } else {
        texture.texnum = notexture.record.texnum;
    }
}

Miptex ReadMiptex(const MapFile& map, ByteSpan record, bsptexture_t& texture) {
    ByteReader in(record);
    // Lower case lets the prefix tests and the animation letters match however the map spells the
    // name. At most 15 characters are copied, which leaves the sixteenth byte untouched.
    ToLower(in.Name(kNameField)).copy(texture.name, kNameField - 1);
    texture.width = in.I32();
    texture.height = in.I32();
    const uint32_t pixels_at = in.U32();
    map.Require(in.ok(), "texture header");

    if (texture.width % kSizeStep != 0 || texture.height % kSizeStep != 0) {
        Host_Error("Texture %s is not 16 aligned in %s", texture.name, map.model.name.c_str());
    }
    // Zero and negative multiples of 16 pass the test above and are caught here. The upper limit
    // also keeps width times height within an int: 16384 * 16384 is 268435456.
    if (std::min(texture.width, texture.height) <= 0 || std::max(texture.width, texture.height) > kMaxTextureSize) {
        Host_Error("Texture %s has a bad size in %s", texture.name, map.model.name.c_str());
    }
    // An offset of 0 means that the map gives only the name and size. Other offsets count from the
    // start of the record, and the first width * height bytes there are the full-size picture.
    if (pixels_at == 0) return {record, {}};
    return {record, map.Run(record, pixels_at, texture.width * texture.height, "texture pixels")};
}

bsptexture_t* LoadTexture(const MapFile& map, int offset) {
    // The list marks an unused slot with -1. The slot stays in the array as null, so that the
    // numbers of later textures do not shift, and whoever walks the array has to test for it.
    if (offset == -1) return nullptr;
    const ByteSpan lump = map[Lump::Textures];
    bsptexture_t& texture = Hunk_New<bsptexture_t>(map.HunkName());
    const Miptex miptex = ReadMiptex(map, map.Run(lump, offset, std::ssize(lump) - offset, "texture offset"), texture);

    texture.script = R_FindTextureScript(texture.name);
    if (debug_textures_open.on()) {
        const std::string path = Mod_Pictures().ThemeFolder() + "/" + texture.name;
        Con_Printf(map.model.version30 ? "%s\n" : "Loading %s for Z1\n", path.c_str());
    }
    (map.model.version30 ? FindPixels30 : FindPixels29)(map, texture, miptex);
    return &texture;
}

// One chain of frames, placed by number. The length is the highest number plus one, so it does not
// depend on the order in which the textures are found.
struct Sequence {
    std::array<bsptexture_t*, kMaxAnimFrames> frames = {};
    int length = 0;

    void Put(int index, bsptexture_t* texture) {
        frames[index] = texture;
        length = std::max(length, index + 1);
    }

    void Link(const Sequence& other) const {
        for (int i = 0; i < length; i++) {
            bsptexture_t* const frame = frames[i];
            if (!frame) continue;
            // With three frames the total is 6. Frame 1 then covers the tenths from 2 up to 4, and
            // frame 2 is followed by frame 0 again.
            frame->anim_total = length * kTenthsPerAnimFrame;
            frame->anim_min = i * kTenthsPerAnimFrame;
            frame->anim_max = (i + 1) * kTenthsPerAnimFrame;
            frame->anim_next = frames[(i + 1) % length];
            // Null when the other chain has no frame 0, as when a texture has no alternate at all.
            frame->alternate_anims = other.frames[0];
        }
    }
};

// "+0name" to "+9name" are the frames of an animation, and "+aname" to "+jname" those of its alternate.
void LinkAnimations(const model_t& model) {
    struct Animation {
        Sequence normal;
        Sequence alternate;
    };
    // The keys are views into the textures' own names, past the "+" and the frame character.
    // "+0slip" and "+aslip" thus share the entry "slip".
    std::unordered_map<std::string_view, Animation> animations;
    for (bsptexture_t* texture : model.textures) {
        if (!texture || texture->name[0] != '+') continue;
        const char frame = texture->name[1];
        Animation& animation = animations[texture->name + 2];
        if (IsDigit(frame)) {
            animation.normal.Put(frame - '0', texture);
        } else if (frame >= 'a' && frame < 'a' + kMaxAnimFrames) {
            animation.alternate.Put(frame - 'a', texture);
        } else {
            Sys_Error("Bad animating texture %s in %s", texture->name, model.name.c_str());
        }
    }
    // Linking waits until all textures are sorted in, since each frame needs the final length of
    // its chain and the first frame of the other.
    for (const auto& [name, animation] : animations) {
        animation.normal.Link(animation.alternate);
        animation.alternate.Link(animation.normal);
    }
}

}  // namespace

void R_InitNoTexture() {
    constexpr int kHalf = kNoTextureSize / 2;
    for (int y = 0; y < kNoTextureSize; y++) {
        for (int x = 0; x < kNoTextureSize; x++) {
            // Makes a checkerboard of four 8 by 8 squares: the top left and bottom right ones get
            // 255, the other two 0.
            notexture.pixels[y * kNoTextureSize + x] = (x < kHalf) == (y < kHalf) ? 255 : 0;
        }
    }
}

bsptexture_t* R_NoTexture() { return &notexture.record; }

void LoadMapTextures(const MapFile& map) {
    // Comes before the test for an empty lump, so that the placeholder has a texture number even
    // for a map without textures, and before LoadTexture, which copies that number.
    notexture.record.texnum = Mod_Pictures().UploadIndexed(
        notexture.record.name, {kNoTextureSize, kNoTextureSize, notexture.pixels}, {.mipmap = true});

    ByteReader in(map[Lump::Textures]);
    if (in.size() == 0) return;
    // Held in 64 bits so that the multiplication by 4 below cannot overflow. The list must fit the
    // lump before an array of that length is allocated.
    const int64_t count = in.I32();
    ByteReader offsets(in.Take(count * 4));
    map.Require(in.ok(), "texture count");

    map.model.textures = Hunk_AllocArray<bsptexture_t*>(count, map.HunkName());
    for (bsptexture_t*& texture : map.model.textures) texture = LoadTexture(map, offsets.I32());
    LinkAnimations(map.model);
}
