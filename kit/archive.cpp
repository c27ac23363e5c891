// Writers of packs, WAD files and texture records.
#include "kit/archive.h"

#include <stdexcept>

namespace kit {
namespace {

constexpr size_t kPackNameWidth = 56;
constexpr size_t kLumpNameWidth = 16;
constexpr int kMipLevels = 4;

// Hands the name back, so that it can be checked in the middle of a chain of writes.
std::string_view Checked(std::string_view name, size_t longest) {
    if (name.size() > longest) throw std::invalid_argument("the name " + std::string(name) + " is too long");
    return name;
}

// The header is followed by the lumps and then the table, which grows in a writer of its own
// because the offsets become known only as the lumps are added.
Bytes WadFile(std::string_view magic, const std::vector<Lump>& lumps) {
    Writer out, table;
    out.Text(magic).I32(lumps.size()).I32(0);
    for (const Lump& lump : lumps) {
        // The size appears twice, as stored and as unpacked, since nothing is compressed. It
        // leaves out the padding: a first lump of 5 bytes lies at 12, and the next one starts at
        // 20.
        table.I32(out.size()).I32(lump.data.size()).I32(lump.data.size()).U8(lump.type).Zeros(3);
        table.Name(Checked(lump.name, kLumpNameWidth), kLumpNameWidth);
        out.Raw(lump.data).AlignTo(4);
    }
    // Byte 8 is the table's place in the header, left at zero until now.
    out.PatchI32(8, out.size());
    return out.Raw(table.bytes()).bytes();
}

}  // namespace

void AppendPack(Writer& out, size_t header, const std::vector<File>& files) {
    Writer directory;
    for (const File& file : files) {
        // One byte less than the width keeps a zero after the longest name. Offsets count from the
        // start of `out`, not from the pack header, so a pack can follow other data.
        directory.Name(Checked(file.name, kPackNameWidth - 1), kPackNameWidth).I32(out.size()).I32(file.data.size());
        out.Raw(file.data);
    }
    out.PatchI32(header, 'P' | 'A' << 8 | 'C' << 16 | 'K' << 24);
    out.PatchI32(header + 4, out.size());
    out.PatchI32(header + 8, directory.size());
    out.Raw(directory.bytes());
}

Bytes PackFile(const std::vector<File>& files) {
    Writer out;
    AppendPack(out.Zeros(12), 0, files);
    return out.bytes();
}

Lump PictureLump(std::string name, const IndexedImage& image) { return {std::move(name), LmpFile(image), 'B'}; }

Bytes Wad2File(const std::vector<Lump>& lumps) { return WadFile("WAD2", lumps); }

Bytes TextureRecord(const Texture& texture, bool with_palette) {
    const IndexedImage& image = texture.image;
    Writer out;
    out.Name(Checked(texture.name, kLumpNameWidth - 1), kLumpNameWidth).I32(image.width).I32(image.height);
    const size_t offsets = out.size();
    // These offsets count from the start of the record and stay zero for an external texture. A 64
    // by 64 image has its levels at 40, 4136, 5160 and 5416.
    out.Zeros(4 * kMipLevels);
    if (texture.external) return out.bytes();

    // The engine filters its own mip levels from the first, so the others are merely thinned out.
    for (int level = 0; level < kMipLevels; ++level) {
        out.PatchI32(offsets + 4 * level, out.size());
        // Level 2 takes every fourth pixel, so its (3, 1) is (12, 4) of the image.
        const auto thinned = [&](int x, int y) { return image.at(x << level, y << level); };
        out.Raw(IndexedImage::Painted(image.width >> level, image.height >> level, thinned).pixels);
    }
    if (with_palette) out.I16(texture.palette.size()).Raw(PaletteFile(texture.palette));
    return out.bytes();
}

Bytes Wad3File(const std::vector<Texture>& textures) {
    std::vector<Lump> lumps;
    for (Texture texture : textures) {
        texture.external = false;  // This is the other file, so one list can serve a map and its WAD.
        lumps.push_back({texture.name, TextureRecord(texture, true), 'C'});
    }
    return WadFile("WAD3", lumps);
}

}  // namespace kit
