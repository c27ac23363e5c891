// The particle pictures packed into one texture, with their colours multiplied by their alpha.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "video/image.h"

// In texture coordinates; `top` is the picture's first row. The default is a whole texture.
struct AtlasRegion {
    float left = 0;
    float top = 0;
    float right = 1;
    float bottom = 1;
};

class ParticleAtlas {
public:
    struct Picture {
        int texture;  // The number of its own texture, by which it is found.
        Image image;
    };

    // Packs as many of the pictures as fit, the small ones for preference, and uploads the result.
    void Build(std::vector<Picture> pictures);

    int texture() const { return texture_; }

    // Null for a texture that is not in the atlas.
    const AtlasRegion* Find(int texture) const {
        const auto index = static_cast<std::size_t>(texture);
        return index < regions_.size() && regions_[index] ? &*regions_[index] : nullptr;
    }

private:
    int texture_ = 0;
    std::vector<std::optional<AtlasRegion>> regions_;  // By texture number.
};

extern ParticleAtlas particle_atlas;

constexpr Color Premultiplied(Color color) {
    const auto scaled = [&color](int channel) { return static_cast<std::uint8_t>((channel * color.a + 127) / 255); };
    return {scaled(color.r), scaled(color.g), scaled(color.b), color.a};
}
