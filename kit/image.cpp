// The default palette, colour matching, and the picture file writers.
#include "kit/image.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace kit {
namespace {

constexpr int kRampLength = 16;
constexpr int kFirstReversedRamp = 8;

// The middle and the bright end of a ramp that starts near black.
struct Ramp {
    Vec3 middle;
    Vec3 bright;
};

constexpr Ramp kRamps[] = {
    {{120, 120, 120}, {255, 255, 255}},  // Grey.
    {{104, 72, 44}, {212, 168, 120}},    // Timber.
    {{76, 92, 116}, {180, 204, 232}},    // Steel.
    {{60, 96, 44}, {156, 204, 108}},     // Moss.
    {{140, 20, 20}, {248, 64, 52}},      // Red.
    {{136, 100, 28}, {240, 200, 88}},    // Brass.
    {{156, 72, 24}, {255, 164, 68}},     // Copper.
    {{148, 100, 80}, {248, 204, 172}},   // Skin.
    {{92, 52, 132}, {196, 148, 244}},    // Violet.
    {{136, 48, 88}, {244, 140, 188}},    // Rose.
    {{116, 106, 88}, {232, 220, 192}},   // Sand.
    {{28, 112, 112}, {116, 232, 220}},   // Teal.
    {{140, 132, 16}, {252, 244, 72}},    // Yellow.
    {{28, 52, 152}, {92, 144, 255}},     // Blue.
};

// The fullbright colours are blended between these: a fire of sixteen shades, then cold lights and signals.
constexpr Vec3 kFire[] = {{72, 8, 0}, {208, 48, 8}, {255, 160, 32}, {255, 248, 184}};
constexpr Color kSignals[] = {{16, 64, 160},   {32, 112, 224},  {64, 168, 255},  {128, 216, 255},
                              {200, 244, 255}, {16, 136, 40},   {48, 216, 64},   {160, 255, 144},
                              {152, 56, 232},  {224, 144, 255}, {168, 0, 0},     {255, 16, 16},
                              {255, 232, 64},  {255, 244, 216}, {255, 255, 255}, {128, 128, 128}};

Color ToColor(Vec3 rgb) {
    const auto channel = [](float value) { return static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); };
    return {channel(rgb.x), channel(rgb.y), channel(rgb.z)};
}

Color Shade(const Ramp& ramp, float level) {
    return ToColor(level < 0.5f ? ramp.middle * (2 * level) : Lerp(ramp.middle, ramp.bright, 2 * level - 1));
}

Palette MakeDefaultPalette() {
    Palette palette;
    for (int index = 0; index < kFirstFullbright; ++index) {
        const int ramp = index / kRampLength;
        const int step = ramp < kFirstReversedRamp ? index % kRampLength : kRampLength - 1 - index % kRampLength;
        // Only the grey ramp spends an entry on black.
        palette[index] = Shade(kRamps[ramp], ramp == 0 ? step / 15.0f : (step + 1) / 16.0f);
    }
    for (int step = 0; step < kRampLength; ++step) {
        const int from = std::min(step / 5, 2);
        palette[kFirstFullbright + step] = ToColor(Lerp(kFire[from], kFire[from + 1], step / 5.0f - from));
        palette[kFirstFullbright + kRampLength + step] = kSignals[step];
    }
    return palette;
}

// How many pixels from the start on, up to the limit, equal the first.
template <typename Pixel>
int RunLength(const Picture<Pixel>& picture, int x, int y, int limit) {
    int run = 1;
    while (run < limit && x + run < picture.width && picture.at(x + run, y) == picture.at(x, y)) ++run;
    return run;
}

}  // namespace

const Palette& DefaultPalette() {
    static const Palette palette = MakeDefaultPalette();
    return palette;
}

uint8_t NearestIndex(Color color, const Palette& palette, Fullbrights use) {
    if (color.a < 128) return kTransparent;
    const int end = use == Fullbrights::Avoid ? kFirstFullbright : kTransparent;
    int best = 0;
    int best_error = INT_MAX;
    for (int index = use == Fullbrights::Only ? kFirstFullbright : 0; index < end; ++index) {
        const Color entry = palette[index];
        const int red = color.r - entry.r, green = color.g - entry.g, blue = color.b - entry.b;
        const int error = 3 * red * red + 4 * green * green + 2 * blue * blue;  // Weighted roughly as the eye does.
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
    const auto lit = [&](int index, int row) {
        if (index >= kFirstFullbright) return static_cast<uint8_t>(index);
        const Color color = palette[index];
        const float light = (kRows - 1 - row) / (kRows / 2 - 1.0f);
        return NearestIndex(ToColor({color.r * light, color.g * light, color.b * light}), palette);
    };
    return IndexedImage::Painted(256, kRows, lit).pixels;
}

Bytes LmpFile(const IndexedImage& image) {
    return Writer().I32(image.width).I32(image.height).Raw(image.pixels).bytes();
}

Bytes TgaFile(const Image& image, TgaFormat format) {
    Writer out;
    out.U8(0).U8(0).U8(format.run_length ? 10 : 2).Zeros(9).I16(image.width).I16(image.height);
    out.U8(format.alpha ? 32 : 24).U8(format.alpha ? 8 : 0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width;) {
            const int run = format.run_length ? RunLength(image, x, y, 128) : 1;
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
    out.U8(0x0A).U8(5).U8(1).U8(8).I16(0).I16(0).I16(image.width - 1).I16(image.height - 1);
    out.I16(72).I16(72).Zeros(49).U8(1).I16(image.width).I16(1).AlignTo(128);  // Resolution, planes, row length.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width;) {
            const int run = RunLength(image, x, y, 63);
            if (run > 1 || image.at(x, y) >= kRunMark) out.U8(kRunMark | run);
            out.U8(image.at(x, y));
            x += run;
        }
    }
    return out.U8(kPaletteMark).Raw(PaletteFile(palette)).bytes();
}

}  // namespace kit
