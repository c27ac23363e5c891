// Packs the particle atlas.
//
// Each picture gets a square cell, a power of two at least twice its size, and is repeated all over it. Filtering at
// the picture's edge therefore meets the same texels as in a repeating texture of its own, and no mipmap level mixes
// two pictures before each has shrunk to less than a texel.
#include "effects/classic/atlas.h"

#include <algorithm>
#include <bit>

#include "video/textures.h"

ParticleAtlas particle_atlas;

namespace {

int CellSide(const Image& image) {
    return 2 * static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(image.width, image.height))));
}

int CellArea(const Image& image) { return CellSide(image) * CellSide(image); }

// Bits 0, 2, 4 and so on, moved together.
int EvenBits(int value) {
    int result = 0;
    for (int bit = 0; value != 0; ++bit, value >>= 2) result |= (value & 1) << bit;
    return result;
}

// Cells follow one another on a Z-shaped curve, which leaves no gaps as long as they come largest first.
AtlasRegion Place(Image& atlas, int area_used, const Image& image) {
    const int cell_x = EvenBits(area_used);
    const int cell_y = EvenBits(area_used >> 1);
    const int side = CellSide(image);
    const int margin = side / 4;
    for (int y = 0; y < side; ++y) {
        const int row = (y + margin * (image.height - 1)) % image.height;
        for (int x = 0; x < side; ++x) {
            const int column = (x + margin * (image.width - 1)) % image.width;
            atlas.at(cell_x + x, cell_y + y) = Premultiplied(image.at(column, row));
        }
    }

    const auto coordinate = [&](int texel) {
        return static_cast<float>(texel + margin) / static_cast<float>(atlas.width);
    };
    return {coordinate(cell_x), coordinate(cell_y), coordinate(cell_x + image.width),
            coordinate(cell_y + image.height)};
}

}  // namespace

void ParticleAtlas::Build(std::vector<Picture> pictures) {
    *this = {};
    std::ranges::stable_sort(pictures, {}, [](const Picture& picture) { return CellSide(picture.image); });

    const int room = GL_MaxTextureSize() * GL_MaxTextureSize();
    int area = 0;
    std::size_t count = 0;
    while (count < pictures.size() && area + CellArea(pictures[count].image) <= room) {
        area += CellArea(pictures[count++].image);
    }
    if (count == 0) return;

    int side = 1;
    while (side * side < area) side *= 2;
    Image atlas = {side, side, std::vector<Color>(static_cast<std::size_t>(side) * side, Color{0, 0, 0, 0})};

    int area_used = 0;
    while (count > 0) {
        const Picture& picture = pictures[--count];
        const auto index = static_cast<std::size_t>(picture.texture);
        if (index >= regions_.size()) regions_.resize(index + 1);
        regions_[index] = Place(atlas, area_used, picture.image);
        area_used += CellArea(picture.image);
    }
    texture_ = GL_LoadTexture("particle_atlas", side, side, atlas.pixels, {.mipmap = true, .alpha = true});
}
