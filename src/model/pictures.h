// How the loaders hand over the pictures that they find. The default takes none, as a dedicated server wants; the
// renderer derives from it. Texture number 0 means none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/wad.h"

struct pic_t;

class ModelPictures {
public:
    struct Options {
        bool mipmap = false;
        bool alpha = false;     // for uploads
        bool complain = false;  // for searches
    };

    virtual ~ModelPictures() = default;

    // A map is about to be loaded as the world: its own image folder holds from now on, and the skybox is gone.
    virtual void BeginWorld(std::string_view /*map_name*/) {}
    virtual std::string ThemeFolder() { return "textures"; }

    // The search for an external image, giving its pixels or its texture.
    virtual std::optional<RgbaImage> FindImage(std::string_view /*name*/) { return std::nullopt; }
    virtual int FindTexture(std::string_view /*name*/, Options) { return 0; }

    virtual int UploadIndexed(std::string_view /*identifier*/, const IndexedPicture&, Options) { return 0; }
    virtual int UploadRgba(std::string_view /*identifier*/, const RgbaImage&, Options) { return 0; }

    // The world's 256 x 128 sky texture, with 1 or 4 bytes a pixel, and the skybox that its entity text names.
    virtual void InitSky(ByteSpan /*pixels*/, int /*bytes_per_pixel*/) {}
    virtual void LoadSkyBox(std::string_view /*name*/) {}

    // The 2D picture of a picture model.
    virtual const pic_t* CachePic(std::string_view /*name*/) { return nullptr; }

    // What an MD3 surface without a shader shows.
    virtual int PlainTexture() { return 0; }
};

// Null restores the default. The object must outlive its use.
void Mod_SetPictures(ModelPictures* pictures);
ModelPictures& Mod_Pictures();
