// The skins of an MDL model: external replacements, masks of self-lit texels, and the slots that animate them.
#include "core/console.h"
#include "model/load/mdl.h"

namespace {

// Filtering would bleed a skin's background colour into the model's edges, so the background, which is whatever
// touches the top-left texel in that texel's colour, takes the colours that border on it.
Bytes FloodFillBackground(ByteSpan picture, size_t width) {
    constexpr uint8_t kVisited = 255;
    Bytes skin(picture.begin(), picture.end());
    const uint8_t background = skin[0];
    if (background == 0 || background == kVisited) return skin;

    std::vector<size_t> queue = {0};
    uint8_t replacement = 0;
    const auto visit = [&](size_t texel) {
        if (skin[texel] == background) {
            skin[texel] = kVisited;
            queue.push_back(texel);
        } else if (skin[texel] != kVisited) {
            replacement = skin[texel];
        }
    };
    // NOLINTNEXTLINE(modernize-loop-convert): visit appends to the queue, so it is walked by position.
    for (size_t next = 0; next < queue.size(); next++) {
        const size_t texel = queue[next];
        if (texel % width > 0) visit(texel - 1);
        if (texel % width < width - 1) visit(texel + 1);
        if (texel >= width) visit(texel - width);
        if (texel + width < skin.size()) visit(texel + width);
        skin[texel] = replacement;
    }
    return skin;
}

struct SkinUploader {
    const model_t& model;
    int width;
    int height;
    bool opens_with_group;  // such a model has no masks, and its external skins have mipmaps
    MdlSkins result = {};

    void Upload(AliasSkin& skin, size_t slot, const std::string& name, ByteSpan pixels) const {
        const IndexedPicture picture = {width, height, pixels};
        skin.texnum[slot] = Mod_Pictures().UploadIndexed(name, picture, {.mipmap = true});
        skin.fullbright[slot] = opens_with_group ? 0 : UploadFullbrightMask(name, picture);
    }

    void UploadSingle(AliasSkin& skin, const std::string& suffix, ByteSpan pixels) {
        const std::string name = NameBeforeDot(model) + suffix;
        skin.texnum[0] = Mod_Pictures().FindTexture(name, {.mipmap = opens_with_group});
        result.external = skin.texnum[0] != 0;
        if (!result.external) Upload(skin, 0, name, pixels);
    }

    void Add(const MdlSkin& source) {
        const std::string suffix = "_" + std::to_string(result.textures.size());
        const size_t count = source.pictures.size();
        if (source.group) Con_Printf("croak: groupskins: %zu\n", count);

        AliasSkin& skin = result.textures.emplace_back();
        for (size_t i = 0; i < count; i++) {
            const Bytes pixels = FloodFillBackground(source.pictures[i], width);
            if (i == 0) result.pixels.insert(result.pixels.end(), pixels.begin(), pixels.end());
            if (source.group) {
                Upload(skin, i % kSkinSlots, model.name + suffix + "_" + std::to_string(i), pixels);
            } else {
                UploadSingle(skin, suffix, pixels);
            }
        }
        for (size_t slot = count; slot < kSkinSlots; slot++) {
            skin.texnum[slot] = skin.texnum[slot - count];
            skin.fullbright[slot] = skin.fullbright[slot - count];
        }
    }
};

}  // namespace

MdlSkins UploadMdlSkins(const model_t& model, const std::vector<MdlSkin>& skins, int width, int height) {
    SkinUploader uploader = {model, width, height, skins.front().group};
    for (const MdlSkin& skin : skins) uploader.Add(skin);
    return std::move(uploader.result);
}
