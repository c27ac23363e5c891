// Pictures in true colour and in palette indices, palettes, and the files that hold them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kit/bytes.h"

namespace kit {

struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr bool operator==(const Color&) const = default;
};

// Rows run from top to bottom.
template <typename Pixel>
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Picture() = default;
    Picture(int columns, int rows, Pixel fill = {}) : width(columns), height(rows), pixels(columns * rows, fill) {}

    // A picture whose pixels are paint(x, y).
    template <typename Painter>
    static Picture Painted(int columns, int rows, Painter paint) {
        Picture picture(columns, rows);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) picture.at(x, y) = paint(x, y);
        }
        return picture;
    }

    Pixel& at(int x, int y) { return pixels.at(y * width + x); }
    const Pixel& at(int x, int y) const { return pixels.at(y * width + x); }
    bool operator==(const Picture&) const = default;
};

using Image = Picture<Color>;
using IndexedImage = Picture<uint8_t>;
using Palette = std::array<Color, 256>;

inline constexpr uint8_t kFirstFullbright = 224;  // From here on, colours show whatever the light.
inline constexpr uint8_t kTransparent = 255;

// Fourteen ramps of sixteen shades, then the fullbright colours; kit/palette.h names them.
const Palette& DefaultPalette();

enum class Fullbrights { Avoid, Allow, Only };

// The closest entry; kTransparent for a colour that is less than half opaque, and for no other.
uint8_t NearestIndex(Color color, const Palette& palette = DefaultPalette(), Fullbrights use = Fullbrights::Avoid);
IndexedImage Quantize(const Image& image, const Palette& palette = DefaultPalette(),
                      Fullbrights use = Fullbrights::Avoid);

struct TgaFormat {
    bool alpha = true;  // 32 bits a pixel, else 24.
    bool run_length = false;
};

Bytes PaletteFile(const Palette& palette = DefaultPalette());
Bytes ColorMapFile(const Palette& palette = DefaultPalette());  // 64 rows, from twice as bright down to black.
Bytes LmpFile(const IndexedImage& image);
Bytes TgaFile(const Image& image, TgaFormat format = {});
Bytes PcxFile(const IndexedImage& image, const Palette& palette = DefaultPalette());

}  // namespace kit
