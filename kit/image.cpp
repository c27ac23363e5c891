// Colour matching, and the picture file writers.
#include "kit/image.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace kit {
namespace {

Color ToColor(Vec3 rgb) {
    // Adding a half rounds to the nearest value when the cast cuts off the fraction, and the clamp
    // keeps over-bright light from wrapping round.
    const auto channel = [](float value) { return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); };
    return {channel(rgb.x), channel(rgb.y), channel(rgb.z)};
}

// How many pixels from the start on, up to the limit, equal the first.
template <typename Pixel>
int RunLength(const Picture<Pixel>& picture, int x, int y, int limit) {
    // A run has at least one pixel, so the writers' loops always move on, and it ends with its
    // row.
    int run = 1;
    while (run < limit && x + run < picture.width && picture.at(x + run, y) == picture.at(x, y)) ++run;
    return run;
}

}  // namespace

uint8_t NearestIndex(Color color, const Palette& palette, Fullbrights use) {
    if (color.a < 128) return kTransparent;
    // The end is left out: Avoid searches 0 to 223, Allow 0 to 254 and Only 224 to 254. An opaque
    // colour therefore cannot come out as kTransparent.
    const int end = use == Fullbrights::Avoid ? kFirstFullbright : kTransparent;
    int best = 0;
    int best_error = INT_MAX;
    for (int index = use == Fullbrights::Only ? kFirstFullbright : 0; index < end; ++index) {
        const Color entry = palette[index];
        const int red = color.r - entry.r, green = color.g - entry.g, blue = color.b - entry.b;
        const int error = 3 * red * red + 4 * green * green + 2 * blue * blue;  // Weighted roughly as the eye does.
        // Of equally close entries, the lowest index wins.
        if (error < best_error) {
            best = index;
            best_error = error;
        }
    }
    return static_cast<uint8_t>(best);
}

IndexedImage Quantize(const Image& image, const Palette& palette, Fullbrights use) {
    std::unordered_map<uint32_t, uint8_t> known;
    return IndexedImage::Painted(image.width, image.height, [&](int x, int y) {
        const Color color = image.at(x, y);
        // Each colour is searched for once and then looked up. Bit 24 of the key tells transparent
        // from opaque; other differences in alpha do not affect the result, so they share an
        // entry.
        const auto [entry, is_new] = known.try_emplace((color.a < 128) << 24 | color.r << 16 | color.g << 8 | color.b);
        if (is_new) entry->second = NearestIndex(color, palette, use);
        return entry->second;
    });
}

Bytes PaletteFile(const Palette& palette) {
    Writer out;
    for (const Color color : palette) out.U8(color.r).U8(color.g).U8(color.b);
    return out.bytes();
}

Bytes ColorMapFile(const Palette& palette) {
    constexpr int kRows = 64;
    constexpr int kPlainRow = kRows / 2 - 1;  // Shows the palette's colours as they are; the rows above are brighter.
    const auto lit = [&](int index, int row) {
        if (index >= kFirstFullbright) return static_cast<uint8_t>(index);
        const Color color = palette[index];
        // Row 0 gets 63/31, about twice the light, and row 63 gets none.
        const float light = static_cast<float>(kRows - 1 - row) / kPlainRow;
        return NearestIndex(ToColor({color.r * light, color.g * light, color.b * light}), palette);
    };
    return IndexedImage::Painted(256, kRows, lit).pixels;
}

Bytes LmpFile(const IndexedImage& image) {
    return Writer().I32(image.width).I32(image.height).Raw(image.pixels).bytes();
}

Bytes TgaFile(const Image& image, TgaFormat format) {
    Writer out;
    // The nine zeros are the colour map fields and the origin. Type 10 is run-length coded true
    // colour, type 2 plain.
    out.U8(0).U8(0).U8(format.run_length ? 10 : 2).Zeros(9).I16(image.width).I16(image.height);
    out.U8(format.alpha ? 32 : 24).U8(format.alpha ? 8 : 0);
    // The descriptor byte leaves the top-to-bottom flag clear, so the bottom row has to come
    // first.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width;) {
            const int run = format.run_length ? RunLength(image, x, y, 128) : 1;
            // A run of 5 is written as 0x84 and one pixel. A single pixel gets 0, a raw packet of
            // one.
            if (format.run_length) out.U8(run > 1 ? 0x80 | (run - 1) : 0);
            const Color color = image.at(x, y);
            out.U8(color.b).U8(color.g).U8(color.r);
            if (format.alpha) out.U8(color.a);
            x += run;
        }
    }
    return out.bytes();
}

Bytes PcxFile(const IndexedImage& image, const Palette& palette) {
    constexpr int kRunMark = 0xC0;
    constexpr int kPaletteMark = 12;
    Writer out;
    // The last two numbers are the highest column and row, hence one less than the size.
    out.U8(0x0A).U8(5).U8(1).U8(8).I16(0).I16(0).I16(image.width - 1).I16(image.height - 1);
    out.I16(72).I16(72).Zeros(49).U8(1).I16(image.width).I16(1).AlignTo(128);  // Resolution, planes, row length.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width;) {
            const int run = RunLength(image, x, y, 63);
            // The count has the six bits below the mark, so runs stop at 63. A lone pixel of 0xC8
            // must be written as C1 C8, or it would be read as a count of 8.
            if (run > 1 || image.at(x, y) >= kRunMark) out.U8(kRunMark | run);
            out.U8(image.at(x, y));
            x += run;
        }
    }
    // Readers find the palette by counting back 769 bytes from the end, so nothing may follow it.
    return out.U8(kPaletteMark).Raw(PaletteFile(palette)).bytes();
}

}  // namespace kit
