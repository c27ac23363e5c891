// The image record, and reading the window into one.
#include "video/image.h"

#include <GL/gl.h>

#include <algorithm>

#include "video/batch.h"

std::span<const std::uint8_t> Image::bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color)};
}

bool Image::HasAlpha() const {
    return std::any_of(pixels.begin(), pixels.end(), [](Color pixel) { return pixel.a != 255; });
}

void Image::FlipRows() {
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(&at(0, y), &at(0, y) + width, &at(0, height - 1 - y));
}

std::optional<Image> Image_Create(std::int64_t width, std::int64_t height) {
    if (width < 1 || width > kMaxImageSide || height < 1 || height > kMaxImageSide) return std::nullopt;
    return Image{static_cast<int>(width), static_cast<int>(height), std::vector<Color>(width * height)};
}

Image GL_ReadScreen() {
    const Rect window = VID_GetWindowSize();
    Image image = {window.width, window.height, std::vector<Color>(std::int64_t{window.width} * window.height)};
    if (image.pixels.empty()) return image;

    // Whole four-byte pixels need no row padding at any width. The rows come from the bottom up.
    Batch_Flush();
    glReadPixels(window.x, window.y, window.width, window.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.FlipRows();
    for (Color& pixel : image.pixels) pixel.a = 255;
    return image;
}
