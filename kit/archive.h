// Files that hold other files: packs, and the two kinds of WAD.
#pragma once

#include <string>
#include <vector>

#include "kit/bytes.h"
#include "kit/image.h"

namespace kit {

struct File {
    std::string name;
    Bytes data;
};

// The writers throw std::invalid_argument for a name that is too long for their format.
Bytes PackFile(const std::vector<File>& files);

// Appends the files and their directory to a file whose twelve bytes at `header` are kept free for a pack header.
void AppendPack(Writer& out, size_t header, const std::vector<File>& files);

struct Lump {
    std::string name;
    Bytes data;
    char type = 'D';  // Plain data, such as the console font.
};

Lump PictureLump(std::string name, const IndexedImage& image);
Bytes Wad2File(const std::vector<Lump>& lumps);

// A wall texture. In a map, its width and height are multiples of 16.
struct Texture {
    std::string name;
    IndexedImage image;
    Palette palette = DefaultPalette();  // Stored in WAD3 files and version-30 maps only.
    bool external = false;               // A map stores only the name and size: the pixels come from another file.
};

// A texture with its four mip levels, as maps and WAD3 files store it.
Bytes TextureRecord(const Texture& texture, bool with_palette);
Bytes Wad3File(const std::vector<Texture>& textures);

}  // namespace kit
