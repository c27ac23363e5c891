// Paints the start-up window and the icon with a built-in alphabet of 3 x 5 dots.
#include "video/startup_art.h"

namespace {

// Draws two small pictures in memory from glyphs packed into integers. Both begin as the same
// bordered plate, onto which centred text is painted as one filled square for each lit dot.
constexpr Color kSlate = {24, 30, 40};
constexpr Color kBrass = {222, 172, 84};
constexpr Color kMist = {150, 168, 184};

// One octal digit a row, from the top; its highest bit is the left dot.
constexpr unsigned kLetters[] = {025755, 065656, 034443, 065556, 074647, 074644, 034553, 055755, 072227,
                                 011152, 055655, 044447, 057755, 065555, 025552, 065644, 025563, 065655,
                                 034216, 072222, 055557, 055552, 055775, 055255, 055222, 071247};

// A character without a glyph gives 0, so a space paints nothing but still takes up its cell.
unsigned DotsOf(char c) {
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    switch (c) {
        case '0': return 075557;
        case '1': return 026227;
        case '.': return 000002;
        default: return 0;
    }
}

void Fill(Image& image, int left, int top, int width, int height, Color color) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) image.at(x, y) = color;
    }
}

void WriteCentred(Image& image, int top, int dot, std::string_view text, Color color) {
    // A cell is 3 dots and a gap of 1, and the last gap does not count. 12 characters at dot 5
    // take (48 - 1) * 5 = 235 pixels, so a width of 312 leaves 77 and the text starts at 38.
    int left = (image.width - (static_cast<int>(text.size()) * 4 - 1) * dot) / 2;
    for (const char c : text) {
        for (int i = 0; i < 15; ++i) {
            // Bit 14 is the top left dot and bit 0 the bottom right. Nothing is clipped here, so
            // the text must fit the image.
            if (DotsOf(c) >> (14 - i) & 1) Fill(image, left + i % 3 * dot, top + i / 3 * dot, dot, dot, color);
        }
        left += 4 * dot;
    }
}

Image Plaque(int width, int height) {
    Image image = *Image_Create(width, height);
    Fill(image, 0, 0, width, height, kBrass);
    Fill(image, 2, 2, width - 4, height - 4, kSlate);
    return image;
}

}  // namespace

Image VID_StartupPicture() {
    Image image = Plaque(312, 92);
    WriteCentred(image, 14, 5, "KESTRUNE 1.0", kBrass);
    WriteCentred(image, 52, 2, "A FIRST PERSON GAME ENGINE", kMist);
    WriteCentred(image, 68, 2, "BY THE KESTRUNE AUTHORS", kMist);
    return image;
}

Image VID_WindowIcon() {
    Image image = Plaque(32, 32);
    WriteCentred(image, 6, 4, "K", kBrass);
    return image;
}
