// PCX files: 8 bits a pixel, run-length coded row by row, with the palette at the end.
#include <string>

#include "core/bytes.h"
#include "core/console.h"
#include "video/image.h"
#include "video/vid.h"

namespace {

constexpr int kHeaderBytes = 128;
constexpr std::string_view kSignature = "\x0A\x05\x01\x08";  // Manufacturer, version, encoding, bits a pixel.
constexpr int kMaxCoordinate = 1024;
constexpr int kRunBits = 0xC0;

// What a run holds beyond the row's end is dropped.
void ReadRow(ByteReader& in, ByteSpan palette, std::span<Color> row) {
    size_t x = 0;
    while (x < row.size() && in.ok()) {
        int index = in.U8();
        int run = 1;
        if ((index & kRunBits) == kRunBits) {
            run = index & ~kRunBits;
            index = in.U8();
        }
        const Color color = {palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2]};
        for (; run > 0 && x < row.size(); --run) row[x++] = color;
    }
}

}  // namespace

std::optional<Image> Image_LoadPCX(ByteSpan file, std::string_view name) {
    ByteReader header(file);
    const std::string_view signature = AsText(header.Take(kSignature.size()));
    header.Skip(4);  // The upper left corner.
    const int xmax = header.U16();
    const int ymax = header.U16();
    ByteReader in = header.Slice(kHeaderBytes, std::ssize(file) - kHeaderBytes - kPaletteBytes);
    if (!in.ok() || signature != kSignature || xmax > kMaxCoordinate || ymax > kMaxCoordinate) {
        Con_Printf("%s Bad pcx file\n", std::string(name).c_str());
        return std::nullopt;
    }

    std::optional<Image> image = Image_Create(xmax + 1, ymax + 1);
    for (int y = 0; y <= ymax; ++y) ReadRow(in, file.last(kPaletteBytes), std::span(&image->at(0, y), image->width));
    if (!in.ok()) return std::nullopt;
    return image;
}
