// Whoever takes the loaders' pictures, and the masks of self-lit texels that maps and meshes both make.
#include "model/pictures.h"

#include <algorithm>

#include "model/load/loaders.h"

namespace {

// Routes the loaders' pictures to one shared receiver, which is never null: it starts as a default
// object and falls back to it. The mask function uploads through the same receiver.
constexpr uint8_t kFirstSelfLitIndex = 224;
constexpr uint8_t kTransparentIndex = 255;

ModelPictures nobody;
ModelPictures* taker = &nobody;

bool IsShaded(uint8_t index) { return index < kFirstSelfLitIndex; }

}  // namespace

void Mod_SetPictures(ModelPictures* pictures) { taker = pictures ? pictures : &nobody; }

ModelPictures& Mod_Pictures() { return *taker; }

int UploadFullbrightMask(std::string_view name, const IndexedPicture& picture) {
    // A picture without self-lit texels, or without any texels, needs no mask and gives texture 0.
    if (std::all_of(picture.pixels.begin(), picture.pixels.end(), IsShaded)) return 0;

    Bytes mask(picture.pixels.begin(), picture.pixels.end());
    // Indexes 10, 230 and 240 become 255, 230 and 240.
    std::replace_if(mask.begin(), mask.end(), IsShaded, kTransparentIndex);
    return taker->UploadIndexed("fbrm_" + std::string(name), {picture.width, picture.height, mask},
                                {.mipmap = true, .alpha = true});
}
