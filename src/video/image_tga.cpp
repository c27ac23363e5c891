// TGA files: true colour, plain or run-length coded, always stored from the bottom row up.
#include <algorithm>
#include <string>

#include "core/bytes.h"
#include "core/console.h"
#include "video/image.h"

namespace {

// Reads and writes TGA files held in memory. LoadTGA checks the header, weighs the claimed size
// against the bytes left, and lets ReadPixels or ReadPackets fill the image in file order before
// the rows are turned over. All of them share one ByteReader, whose ok() tells at the end whether
// the file was long enough. Image_EncodeTGA writes the plain form, bottom row first, so that
// LoadTGA can read it back.
constexpr int kPlain = 2;
constexpr int kRunLength = 10;
constexpr int kRepeatBit = 0x80;
constexpr int kLongestPacket = 128;

struct Header {
    int colormap_type = 0;
    int image_type = 0;
    int width = 0;
    int height = 0;
    int pixel_size = 0;
};

// Leaves the reader at the first pixel.
Header ReadHeader(ByteReader& in) {
    Header header;
    const int identification_length = in.U8();
    header.colormap_type = in.U8();
    header.image_type = in.U8();
    in.Skip(9);  // The colour map's layout and the origin.
    header.width = in.U16();
    header.height = in.U16();
    header.pixel_size = in.U8();
    in.Skip(1 + identification_length);
    return header;
}

// When the data runs out the pixels are left as they were, and the caller learns of it from the
// reader.
void ReadPixels(ByteReader& in, int bytes_per_pixel, std::span<Color> out) {
    const ByteSpan data = in.Take(std::ssize(out) * bytes_per_pixel);
    if (!in.ok()) return;
    const std::uint8_t* bgra = data.data();
    for (Color& pixel : out) {
        // The file stores blue, green, red and then perhaps alpha; 24-bit pixels become opaque.
        pixel = {bgra[2], bgra[1], bgra[0], bytes_per_pixel == 4 ? bgra[3] : std::uint8_t{255}};
        bgra += bytes_per_pixel;
    }
}

// Packets may run across row ends, since the whole picture is one span. Each takes at least one
// pixel off it, so the loop ends.
void ReadPackets(ByteReader& in, int bytes_per_pixel, std::span<Color> out) {
    while (!out.empty() && in.ok()) {
        const int packet = in.U8();
        // The low seven bits hold the length less one: 0x83 repeats one pixel 4 times, 0x02 is
        // followed by 3 separate pixels. A run longer than the rest of the picture is cut.
        const std::span<Color> run = out.first(std::min<size_t>((packet & ~kRepeatBit) + 1, out.size()));
        ReadPixels(in, bytes_per_pixel, packet & kRepeatBit ? run.first(1) : run);
        if (packet & kRepeatBit) std::fill(run.begin() + 1, run.end(), run.front());
        out = out.subspan(run.size());
    }
}

}  // namespace

std::optional<Image> LoadTGA(ByteSpan file, std::string_view name) {
    ByteReader in(file);
    const Header header = ReadHeader(in);
    if (header.image_type != kPlain && header.image_type != kRunLength) {
        Con_DevPrintf("LoadTGA: %s Only type 2 and 10 targa RGB images supported\n", std::string(name).c_str());
        return std::nullopt;
    }
    if (header.colormap_type != 0 || (header.pixel_size != 24 && header.pixel_size != 32)) {
        Con_DevPrintf("LoadTGA: %s Only 32 or 24 bit images supported (no colormaps)\n", std::string(name).c_str());
        return std::nullopt;
    }

    // A file too short for its size, however well it is packed, is refused before memory is taken for it.
    const int bytes_per_pixel = header.pixel_size / 8;
    // A packet yields at most 128 pixels and takes at least one pixel's bytes. With 300 bytes left
    // at 24 bits the limit is 100 * 128 = 12800, so 200 x 100 is refused and 100 x 100 goes on.
    const size_t most_pixels = in.remaining() / bytes_per_pixel * kLongestPacket;
    // The cast comes before the product because two 16-bit sides can overflow an int.
    if (static_cast<size_t>(header.width) * header.height > most_pixels) return std::nullopt;
    std::optional<Image> image = Image_Create(header.width, header.height);
    if (!image) return std::nullopt;

    (header.image_type == kPlain ? ReadPixels : ReadPackets)(in, bytes_per_pixel, image->pixels);
    if (!in.ok()) return std::nullopt;
    image->FlipRows();
    return image;
}

Bytes Image_EncodeTGA(const Image& image) {
    // The header has 16 bits for each side.
    if (image.pixels.empty() || image.width > 0xFFFF || image.height > 0xFFFF) return {};
    Bytes file = {0, 0, kPlain, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Each word goes low byte first. The 24 fills two single-byte fields: the pixel size, and a
    // zero descriptor after it, which completes the 18-byte header.
    for (const int word : {image.width, image.height, 24}) {
        file.push_back(word & 0xFF);
        file.push_back(word >> 8);
    }
    file.reserve(file.size() + image.pixels.size() * 3);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Color pixel = image.at(x, y);
            file.insert(file.end(), {pixel.b, pixel.g, pixel.r});
        }
    }
    return file;
}
