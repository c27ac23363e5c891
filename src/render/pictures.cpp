// Makes textures of the pictures in maps and models, and finds the external images that replace them.
#include "render/pictures.h"

#include "core/cvar.h"
#include "effects/particle_textures.h"
#include "model/pictures.h"
#include "render/sky.h"
#include "video/draw.h"
#include "video/image.h"
#include "video/textures.h"

namespace {

// Turns the model loaders' requests for pictures into image lookups and texture uploads.
// R_TakeModelPictures hands them the one TextureMaker, and they reach it through the ModelPictures
// interface. It keeps no state of its own: each call goes on to the image, texture, sky, particle
// or 2D drawing code.
class TextureMaker final : public ModelPictures {
public:
    void BeginWorld(std::string_view map_name) override {
        Image_SetMapName(map_name);
        // An empty name switches the former map's skybox off, so the sky layers show until a box
        // is named again.
        R_LoadSkyBox("");
    }

    std::string ThemeFolder() override { return gl_themefolder.string; }

    std::optional<RgbaImage> FindImage(std::string_view name) override {
        const std::optional<Image> image = loadimage(name, false);
        if (!image) return std::nullopt;
        const ByteSpan pixels = image->bytes();
        // A ByteSpan does not own its bytes, so they are copied before `image` goes out of scope.
        return RgbaImage{image->width, image->height, Bytes(pixels.begin(), pixels.end())};
    }

    int FindTexture(std::string_view name, Options options) override {
        return GL_LoadImageTexture(name, {.complain = options.complain, .mipmap = options.mipmap});
    }

    int UploadIndexed(std::string_view identifier, const IndexedPicture& picture, Options options) override {
        // The closing 1 is the bytes per pixel, each a palette index; UploadRgba passes 4.
        return GL_LoadTexture(identifier, picture.width, picture.height, picture.pixels,
                              {options.mipmap, options.alpha}, 1);
    }

    int UploadRgba(std::string_view identifier, const RgbaImage& image, Options options) override {
        return GL_LoadTexture(identifier, image.width, image.height, image.pixels, {options.mipmap, options.alpha}, 4);
    }

    void InitSky(ByteSpan pixels, int bytes_per_pixel) override { R_InitSky(pixels, bytes_per_pixel); }
    void LoadSkyBox(std::string_view name) override { R_LoadSkyBox(name); }
    const pic_t* CachePic(std::string_view name) override { return Draw_CachePic(name); }
    int PlainTexture() override { return Part_Textures().plain; }
};

// Has static storage because the loaders go on using its address after R_TakeModelPictures
// returns.
TextureMaker texture_maker;

}  // namespace

void R_TakeModelPictures() { Mod_SetPictures(&texture_maker); }
