// Pictures, sounds and archives, checked byte by byte where they are short enough.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/wad.h"
#include "kit/archive.h"
#include "kit/image.h"
#include "kit/wav.h"
#include "tests/support/core_test.h"

namespace {

using testing::ElementsAre;

// Compares the kit's writers with expected bytes worked out by hand, and feeds its two kinds of
// WAD to the engine's loaders to see that they are understood. Slice() cuts the interesting part
// out of a longer file; it needs a count of at least one and throws if the range passes the end.
kit::Bytes Slice(const kit::Bytes& bytes, size_t start, size_t count) {
    return {&bytes.at(start), &bytes.at(start + count - 1) + 1};
}

TEST(KitImage, QuantizingKeepsPaletteColoursAndUsesFullbrightsOnlyOnRequest) {
    const kit::Palette& palette = kit::DefaultPalette();
    // One pixel for each palette entry except 255, which stands for transparent.
    const auto image = kit::Image::Painted(255, 1, [&](int x, int) { return palette[x]; });
    const kit::IndexedImage plain = kit::Quantize(image), all = kit::Quantize(image, palette, kit::Fullbrights::Allow);
    for (int x = 0; x < image.width; ++x) {
        // Colours are compared and not indices, since an equal colour elsewhere in the palette is
        // as good a match.
        EXPECT_EQ(palette[all.at(x, 0)], palette[x]);
        EXPECT_LT(plain.at(x, 0), kit::kFirstFullbright);
    }
    EXPECT_GE(kit::NearestIndex({}, palette, kit::Fullbrights::Only), kit::kFirstFullbright);
    EXPECT_EQ(kit::NearestIndex({9, 9, 9, 127}), kit::kTransparent);
}

TEST(KitImage, TheColourMapDarkensAllButFullbrights) {
    const kit::Bytes rows = kit::ColorMapFile();
    ASSERT_EQ(rows.size(), 64u * 256);
    // Row 32 leaves a colour as it is and row 63 turns it black, but index 230 is a fullbright and
    // stays even there.
    EXPECT_EQ(rows[32 * 256 + 70], 70);
    EXPECT_EQ(rows[63 * 256 + 70], 0);
    EXPECT_EQ(rows[63 * 256 + 230], 230);
}

TEST(KitImage, TgaRunsFromTheBottomInBlueGreenRed) {
    kit::Image image(2, 2, {1, 2, 3, 4});
    image.at(1, 0) = {5, 6, 7, 8};
    // The odd pixel is at the top right, so its bytes 7, 6, 5, 8 come last.
    EXPECT_EQ(kit::TgaFile(image), (kit::Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32,
                                               8, 3, 2, 1, 4, 3, 2, 1, 4, 3, 2, 1, 4, 7, 6, 5, 8}));
    // Type 10 is run-length coded. 0x81 repeats one pixel twice for the bottom row, and each 0
    // announces a single pixel. The third equal pixel starts anew because a run ends with its row.
    EXPECT_EQ(
        kit::TgaFile(image, {.alpha = false, .run_length = true}),
        (kit::Bytes{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0, 0x81, 3, 2, 1, 0, 3, 2, 1, 0, 7, 6, 5}));
}

TEST(KitImage, PcxEscapesHighIndicesAndEndsRunsWithTheRow) {
    kit::IndexedImage image(3, 2, 7);
    image.at(2, 1) = 200;
    const kit::Bytes file = kit::PcxFile(image);
    EXPECT_THAT(Slice(file, 0, 12), ElementsAre(10, 5, 1, 8, 0, 0, 0, 0, 2, 0, 1, 0));
    // 0xC3 and 7 are three sevens, the whole first row. 200 is above 0xBF and would read as a
    // count, so it needs 0xC1 before it even when alone. The 12 introduces the palette.
    EXPECT_THAT(Slice(file, 128, 7), ElementsAre(0xC3, 7, 0xC2, 7, 0xC1, 200, 12));
    EXPECT_EQ(Slice(file, 135, file.size() - 135), kit::PaletteFile());
}

TEST(KitSound, ALoopIsACueAndAMark) {
    const kit::Bytes file = kit::WavFile({.samples = {0, 2, -1}, .bits = 8, .loop_start = 1, .loop_length = 2});
    const std::string text(file.begin(), file.end());
    EXPECT_EQ(file[4], file.size() - 8);
    EXPECT_EQ(file.at(text.find("cue ") + 32), 1);
    EXPECT_EQ(file.at(text.find("LIST") + 24), 2);
    EXPECT_EQ(text.find("mark"), text.find("LIST") + 28);
    // Three bytes of samples: 0 becomes 128, 2 is clamped to 1 and becomes 255, and -1 becomes 1.
    // The last zero pads the odd length.
    EXPECT_THAT(Slice(file, file.size() - 8, 8), ElementsAre(3, 0, 0, 0, 128, 255, 1, 0));
}

TEST(KitArchive, APackListsItsFilesAtTheEnd) {
    const kit::Bytes file = kit::PackFile({{"a/b", {7, 8}}});
    // The directory starts at 12 + 2 = 14, after the header and the data, and has one entry of 64
    // bytes.
    EXPECT_THAT(Slice(file, 0, 18), ElementsAre('P', 'A', 'C', 'K', 14, 0, 0, 0, 64, 0, 0, 0, 7, 8, 'a', '/', 'b', 0));
    // The name fills 56 bytes from 14, so at 70 come the file's offset and size.
    EXPECT_THAT(Slice(file, 70, 8), ElementsAre(12, 0, 0, 0, 2, 0, 0, 0));
    // The name's field needs room for a closing zero, so 55 characters are the most.
    EXPECT_THROW(kit::PackFile({{std::string(56, 'x'), {}}}), std::invalid_argument);
}

class KitWad : public CoreTest {};

TEST_F(KitWad, BothKindsLoad) {
    Put("two.wad", kit::Wad2File({{"odd", {1}}, kit::PictureLump("face", kit::IndexedImage(2, 1, 9))}));
    W_LoadWadFile("two.wad");
    EXPECT_THAT(W_GetLumpData("face"), ElementsAre(2, 0, 0, 0, 1, 0, 0, 0, 9, 9));

    kit::Texture texture{"brick", kit::IndexedImage(16, 32, 3)};
    texture.palette[3] = {10, 20, 30};
    Put("three.wad", kit::Wad3File({texture}));
    W_LoadTextureWadFile("three.wad", true);
    const RgbaImage image = W_GetTexture("brick").value();
    // The texture brings its own palette, so index 3 must come out in the colour set above.
    EXPECT_EQ(image.height, 32);
    EXPECT_THAT(Slice(image.pixels, 0, 4), ElementsAre(10, 20, 30, 255));
}

}  // namespace
