// Reading, writing and finding image files.
#include "kit/image.h"

#include "tests/support/gl_test.h"

namespace {

using testing::HasSubstr;

using Images = CoreTest;

// Smooth, so that a JPG stays close to it, and different in every corner. Its rows are no multiple of four bytes.
Image Gradient() {
    // The largest values are 36 / 80 = 0.45 for red and 20 / 50 = 0.4 for green, so no channel is
    // clamped and neighbouring pixels differ by small steps.
    Image image = *Image_Create(37, 21);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) image.at(x, y) = MakeColor(x / 80.f, y / 50.f, 0.8f);
    }
    return image;
}

// Pairs the two directions of one format, so the same checks can loop over all of them. The name
// serves as the label in failure messages and also as the file extension that PutPicture looks
// for. The tolerance is how far a pixel may drift on a round trip.
struct Codec {
    const char* name;
    Bytes (*encode)(const Image&);
    std::optional<Image> (*decode)(ByteSpan, std::string_view);
    int tolerance;
};

// A tolerance of 0 demands exact pixels from the lossless formats, while JPG changes them slightly
// even on a smooth picture.
constexpr Codec kCodecs[] = {{"tga", Image_EncodeTGA, LoadTGA, 0},
                             {"png", Image_EncodePNG, Image_LoadPNG, 0},
                             {"jpg", Image_EncodeJPG, Image_LoadJPG, 10}};

TEST_F(Images, WhatIsWrittenReadsBack) {
    const Image original = Gradient();
    for (const Codec& codec : kCodecs) {
        // The encoded bytes are a temporary that is gone after this statement, so the decoded
        // image has to own its pixels rather than point into the file.
        const std::optional<Image> copy = codec.decode(codec.encode(original), codec.name);
        // This has to be an ASSERT: the loop below indexes the copy by the size of the original,
        // and a smaller copy would be read past its end.
        ASSERT_TRUE(copy && copy->width == 37 && copy->height == 21) << codec.name;
        EXPECT_FALSE(copy->HasAlpha());
        for (size_t i = 0; i < original.pixels.size(); ++i) {
            ASSERT_THAT(copy->pixels[i], IsColor(original.pixels[i], codec.tolerance)) << codec.name << " " << i;
        }
        // An image without pixels has no file form. Encoders report that with empty bytes instead
        // of writing a header for a picture of no size.
        EXPECT_TRUE(codec.encode(Image{}).empty()) << codec.name;
    }
}

TEST_F(Images, AFileCutAnywhereGivesNoImageAndADamagedOneDoesNoHarm) {
    for (const Codec& codec : kCodecs) {
        const Bytes file = codec.encode(Gradient());
        // Runs from the empty file up to the file that lacks just its last byte. The full length
        // is left out because that one does decode.
        for (size_t length = 0; length < file.size(); ++length) {
            ASSERT_FALSE(codec.decode(Bytes(file.begin(), file.begin() + length), "cut"))
                << codec.name << " " << length;
        }
        // The first 300 bytes take in the start of the file, where sizes and types are declared,
        // and the limit keeps the number of decodes small.
        for (size_t i = 0; i < std::min<size_t>(file.size(), 300); ++i) {
            Bytes damaged = file;
            damaged[i] ^= 0xFF;
            // The result is ignored on purpose. A flipped byte may still give a picture, for
            // instance when it hits a pixel, so the loop asks only that the decoder comes back
            // without crashing.
            codec.decode(damaged, "damaged");
        }
    }
}

TEST_F(Images, TgaPacketsRunAcrossRowsAndStopAtTheTop) {
    Bytes file = {2, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0, 'i', 'd'};
    // The expected pixels show the layout: the first stored pixel comes back third, with its first
    // and third bytes swapped, since rows are stored from the bottom up and blue comes first. The
    // run then fills the rest of the bottom row, goes on into the top row, and must end there
    // although it asks for more pixels.
    file.insert(file.end(), {0x00, 1, 2, 3, 254, 0xFF, 10, 20, 30, 255});
    const Color run = {30, 20, 10};
    const std::optional<Image> image = LoadTGA(file, "runs");
    ASSERT_TRUE(image);
    EXPECT_THAT(image->pixels, testing::ElementsAre(run, run, Color{3, 2, 1, 254}, run));
    EXPECT_TRUE(image->HasAlpha());

    // These are the high bytes of the little-endian width and height, so each becomes 0xFF02 =
    // 65282. The few bytes of pixel data can't fill such a picture, and the loader has to refuse
    // it.
    file[13] = file[15] = 0xFF;
    EXPECT_FALSE(LoadTGA(file, "huge"));
}

TEST_F(Images, PcxTakesItsOwnPaletteAndNeverReadsItAsPixels) {
    // PCX marks a run by the two top bits of a byte, so the values 200 to 202 can't be stored as
    // plain bytes and need a packet even when single. A packet holds at most 63 pixels, so the 66
    // equal ones at the start of each row take more than one.
    const auto indexed = kit::IndexedImage::Painted(70, 3, [](int x, int y) { return x < 66 ? 200 + y : x; });
    Bytes file = kit::PcxFile(indexed);
    const std::optional<Image> image = Image_LoadPCX(file, "good");
    ASSERT_TRUE(image && image->width == 70 && image->height == 3);
    for (size_t i = 0; i < image->pixels.size(); ++i) {
        const kit::Color expected = kit::DefaultPalette()[indexed.pixels[i]];
        ASSERT_EQ(image->pixels[i], (Color{expected.r, expected.g, expected.b}));
    }

    // The missing fourth row would have to come from the palette that follows the pixels, so a
    // decoder without a limit would return colour bytes as indices.
    file[10] = 3;  // One row more than there is.
    EXPECT_FALSE(Image_LoadPCX(file, "short"));
    // Sets the high byte of the right edge, which adds 5 * 256 = 1280 to the width of 70. The rows
    // then ask for far more data than the file holds.
    file[9] = 5;
    EXPECT_FALSE(Image_LoadPCX(file, "wide"));
    EXPECT_THAT(Printed(), HasSubstr("wide Bad pcx file"));
}

// A PNG of one row, stored without compression.
Bytes Png(uint8_t width, uint8_t depth, uint8_t color_type, const Bytes& row, std::vector<std::string> chunks = {}) {
    const auto big_endian = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // The zero in front is the row's filter type, meaning unfiltered. It is added as a char,
    // because a string literal holding just a zero would count as empty and add nothing.
    const std::string data = '\0' + std::string(AsText(row));
    uint32_t sum = 1, sum_of_sums = 0;
    // This is Adler-32, where the inner sum is updated before it is added to the outer one. For
    // the row {9} the data is 0, 9, so the sums go 1, 10 and 1, 11. The usual remainder by 65521
    // is left out, which holds only while the sums stay below it, as they do for rows of a few
    // bytes.
    for (const uint8_t byte : data) sum_of_sums += sum += byte;
    // A zlib header, then one final stored block with its length and the complement of that
    // length. The high bytes are fixed at 0 and 0xFF, so the row and its filter byte must stay
    // under 256 bytes together.
    const std::string stored = {0x78, 1, 1, char(data.size()), 0, char(~data.size()), char(0xFF)};

    // The header goes before the caller's chunks and the pixel data after them, because PNG wants
    // a palette and its transparency ahead of the pixels.
    chunks.insert(chunks.begin(),
                  "IHDR" + big_endian(width) + big_endian(1) + std::string{char(depth), char(color_type), 0, 0, 0});
    chunks.insert(chunks.end(), {"IDAT" + stored + data + big_endian(sum_of_sums << 16 | sum), "IEND"});
    std::string file = "\x89PNG\r\n\x1A\n";
    for (const std::string& chunk : chunks) {
        // The CRC-32 covers the four letters of the type and the data, but not the length in
        // front. For the same reason that length is the chunk size less 4.
        uint32_t crc = ~0u;
        for (const uint8_t byte : chunk) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
        }
        file += big_endian(chunk.size() - 4) + chunk + big_endian(~crc);
    }
    return {file.begin(), file.end()};
}

TEST_F(Images, EveryEightBitPngBecomesRgbaAndNoOtherDepthDoes) {
    // In the last case pixel index 1 picks the second palette entry, 4, 5, 6, and the second
    // transparency byte. That byte is written in octal, so \10 gives an alpha of 8. Cases without
    // alpha expect an opaque colour.
    const std::pair<Bytes, Color> cases[] = {{Png(1, 8, 0, {9}), {9, 9, 9}},
                                             {Png(1, 8, 4, {9, 7}), {9, 9, 9, 7}},
                                             {Png(1, 8, 6, {1, 2, 3, 4}), {1, 2, 3, 4}},
                                             {Png(1, 8, 3, {1}, {"PLTE\1\2\3\4\5\6", "tRNS\7\10"}), {4, 5, 6, 8}}};
    for (const auto& [file, expected] : cases) {
        // A refused file turns into an empty pixel list here, so it fails the comparison with a
        // readable message instead of dereferencing an empty optional.
        EXPECT_THAT(Image_LoadPNG(file, "good").value_or(Image{}).pixels, testing::ElementsAre(expected));
    }
    EXPECT_FALSE(Image_LoadPNG(Png(1, 16, 0, {1, 2}), "deep"));
    EXPECT_THAT(Printed(), HasSubstr("Bad png color depth: deep"));
}

class ImageSearch : public CoreTest {
protected:
    // The map name is state outside the fixture, and one test changes it. Setting it here gives
    // each test the same start, whatever ran before.
    ImageSearch() { Image_SetMapName("keep"); }

    // Pictures are told apart by their width.
    void PutPicture(const std::string& name, int width) {
        // The extension picks the encoder, so the bytes match what the loader expects from the
        // name. A name that ends in none of the three writes no file.
        for (const Codec& codec : kCodecs) {
            if (name.ends_with(codec.name)) Put(name, codec.encode(*Image_Create(width, 1)));
        }
    }

    static int FoundWidth(std::string_view path) { return loadimage(path, false).value_or(Image{}).width; }
};

TEST_F(ImageSearch, EachPlaceBeatsThoseAfterIt) {
    // Ordered from the weakest place to the strongest. Each new file is added while all the
    // earlier ones remain, so it must win over every one of them. A new place in the search
    // belongs at its exact rank in this list.
    const char* last_to_first[] = {"textures/gfx/wall.png",
                                   "textures/classic_gfx/wall.png",
                                   "gfx/wall.tga",
                                   "textures/keep/gfx/wall.png",
                                   "wall.tga",
                                   "textures/wall.png",
                                   "textures/wall.jpg",
                                   "textures/wall.tga",
                                   "textures/progs/wall.png",
                                   "textures/kestrune_wall.png",
                                   "textures/classic_wall.png"};
    int width = 0;
    for (const char* name : last_to_first) {
        PutPicture(name, ++width);
        EXPECT_EQ(FoundWidth("gfx/wall.lmp"), width) << name;
    }
}

TEST_F(ImageSearch, FollowsTheMapAndSpellsLiquidsWithAHash) {
    PutPicture("textures/keep/#water.png", 1);
    PutPicture("textures/#water.png", 2);
    EXPECT_EQ(FoundWidth("*water"), 1);
    // With another map the folder of the old one drops out of the search, and the general picture
    // of width 2 is found although the first file is still there.
    Image_SetMapName("moat");
    EXPECT_EQ(FoundWidth("*water"), 2);
}

TEST_F(ImageSearch, TheNameEndsAtTheFirstDotOfItsLastPart) {
    PutPicture("progs/v1.5/skin.tga", 1);
    PutPicture("textures/v1.5/wall.png", 2);
    EXPECT_EQ(FoundWidth("progs/v1.5/skin.pcx"), 1);
    // Both .md2 and .pcx are cut off, which leaves progs/v1.5/skin. The dot in the folder name
    // must survive, or the search would look for progs/v1.
    EXPECT_EQ(FoundWidth("progs/v1.5/skin.md2.pcx"), 1);
    EXPECT_EQ(FoundWidth("v1.5/wall"), 2);
}

TEST_F(ImageSearch, ABadFileHidesTheLaterExtensionsAndIsNamed) {
    Put("foo.tga", "not a picture");
    PutPicture("foo.jpg", 1);
    // Drops what has been printed so far, so that the checks below see the messages of the search
    // alone.
    Printed();
    // The search ends at the broken TGA and does not go on to the valid foo.jpg. With false as the
    // second argument the failure to find a picture goes unmentioned, but the damaged file is
    // still named.
    EXPECT_FALSE(loadimage("foo", false));
    EXPECT_THAT(Printed(), testing::AllOf(HasSubstr("the picture foo.tga"), testing::Not(HasSubstr("not found"))));
    // With true the search adds its own message at the end, using the name with the extension
    // already removed.
    EXPECT_FALSE(loadimage("foo.pcx", true));
    EXPECT_THAT(Printed(), testing::EndsWith("'foo' external texture not found\n"));
}

}  // namespace
