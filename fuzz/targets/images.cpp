// TGA, PCX, JPG, PNG and LMP pictures, and their scaling to a texture. Every input is offered to every reader.
#include <zlib.h>

#include "core/wad.h"
#include "fuzz/sandbox.h"
#include "fuzz/target.h"
#include "kit/image.h"
#include "video/image.h"
#include "video/resample.h"

namespace {

// A PNG chunk whose checksum is wrong is not looked at, so the sums are put right for the fuzzer.
Bytes WithPngChecksums(ByteSpan input) {
    constexpr size_t kSignatureSize = 8;
    constexpr size_t kWord = 4;
    Bytes file(input.begin(), input.end());
    for (size_t at = kSignatureSize; at + 3 * kWord <= file.size();) {
        size_t length = 0;
        for (size_t i = 0; i < kWord; ++i) length = length << 8 | file[at++];
        if (at + length + 2 * kWord > file.size()) break;
        const uLong sum = crc32(0, &file[at], length + kWord);
        at += length + kWord;
        for (int shift = 24; shift >= 0; shift -= 8) file[at++] = static_cast<uint8_t>(sum >> shift);
    }
    return file;
}

bool Use(const std::optional<Image>& image) {
    constexpr int kSide = 8;
    if (!image) return false;
    if (image->pixels.empty() || std::ssize(image->pixels) != image->width * image->height) {
        ReportFind("a picture has not the pixels that its size promises");
    }
    std::vector<Color> texture = GL_ResampleTexture(image->pixels, image->width, image->height, kSide, kSide);
    GL_MipMap(texture, kSide, kSide);
    return true;
}

bool Run(ByteSpan input) {
    bool taken = W_ParsePicture(input).has_value();
    for (const auto read : {LoadTGA, Image_LoadPCX, Image_LoadJPG}) taken |= Use(read(input, "fuzzed"));
    return Use(Image_LoadPNG(WithPngChecksums(input), "fuzzed")) || taken;
}

FuzzSeeds Seeds() {
    const auto indexed = kit::IndexedImage::Painted(5, 3, [](int x, int y) { return x / 2 * 100 + y; });
    const kit::Image plain(5, 3, {10, 200, 30, 128});
    Image image = *Image_Create(9, 9);
    image.at(4, 4) = kWhite;
    return {{"lmp", kit::LmpFile(indexed)},
            {"pcx", kit::PcxFile(indexed)},
            {"tga", kit::TgaFile(plain, {.alpha = false})},
            {"packed_tga", kit::TgaFile(plain, {.run_length = true})},
            {"jpg", Image_EncodeJPG(image)},
            {"png", Image_EncodePNG(image)}};
}

// The libraries' own branches are hidden from the fuzzer, so it is told their chunk names and markers.
std::vector<std::string> Words() {
    return {"PLTE", "tRNS", "gAMA", "iCCP", "zTXt", "IDAT", "IEND", "\xff\xc2", "\xff\xc9", "\xff\xdd", "\xff\xee"};
}

const AddFuzzTarget kTarget(
    {.name = "images", .max_length = 2048, .start = [] { StartCore(); }, .seeds = Seeds, .run = Run, .words = Words});

}  // namespace
