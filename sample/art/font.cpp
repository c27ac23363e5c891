// Shades the alphabet, and draws the glyphs that are not letters: cursors, brackets, bars and the slider.
#include "sample/art/font.h"

#include <cstdlib>

namespace sample {
namespace {

using kit::Ramp;
using kit::Shade;

constexpr int kHighlighted = 128;
constexpr uint8_t kShadow = Shade(Ramp::Slate, 0);  // Index 0 would be transparent.

// The control characters that the engine draws.
enum Special {
    kTextCursorOff = 10,
    kTextCursorOn,
    kMenuCursorDim,
    kMenuCursorLit,
    kLeftBracket = 16,
    kRightBracket,
    kGoldZero,  // And the nine digits after it.
    kDot = 28,
    kBarLeft,
    kBarMiddle,
    kBarRight,
    kSliderLeft = 128,
    kSliderMiddle,
    kSliderRight,
    kSliderKnob,
};

struct Pen {
    kit::IndexedImage& picture;
    int left;
    int top;
    int scale = 1;

    // Lit from above, with a shadow to the lower right. `ink` says which of the cell's 8 x 8 dots are set.
    template <typename Ink>
    void Draw(Ink ink, Ramp ramp, int brightest = 15) const {
        const auto inked = [&](int x, int y) { return x >= 0 && y >= 0 && ink(x / scale, y / scale); };
        for (int y = 0; y < kGlyphSize * scale; ++y) {
            for (int x = 0; x < kGlyphSize * scale; ++x) {
                if (inked(x, y)) {
                    Put(x, y, Shade(ramp, brightest - y / (2 * scale)));
                } else if (inked(x - 1, y - 1) || inked(x - scale, y - scale)) {
                    Put(x, y, kShadow);
                }
            }
        }
    }

    void Letter(int c, Ramp ramp) const {
        Draw([c](int x, int y) { return GlyphHasInk(c, x, y); }, ramp);
    }

    // A rail from one column to another, which joins up with its neighbours. Its ends are studs.
    void Rail(int first, int last, Ramp ramp, int brightest) const {
        for (int x = first; x <= last; ++x) {
            Put(x, 3, Shade(ramp, brightest));
            Put(x, 4, Shade(ramp, brightest - 4));
            Put(x, 5, kShadow);
        }
        if (first > 0) Diamond(first + 1, 2, ramp, brightest);
        if (last < kGlyphSize - 1) Diamond(last - 1, 2, ramp, brightest);
    }

    void Diamond(int centre, int radius, Ramp ramp, int brightest = 15) const {
        Draw([=](int x, int y) { return std::abs(x - centre) + std::abs(y - 3) <= radius; }, ramp, brightest);
    }

    void Put(int x, int y, uint8_t index) const {
        x += left;
        y += top;
        if (x >= 0 && x < picture.width && y >= 0 && y < picture.height) picture.at(x, y) = index;
    }
};

bool Arrow(int x, int y) { return x >= 2 && x - 2 + std::abs(y - 3) <= 3; }

void DrawGlyph(const Pen& pen, int c, Ramp ramp) {
    if (c >= kGoldZero && c < kGoldZero + 10) return pen.Letter('0' + c - kGoldZero, Ramp::Amber);
    switch (c) {
        case kTextCursorOff: return pen.Draw([](int x, int y) { return x >= 1 && x <= 6 && y == 6; }, Ramp::Teal, 10);
        case kTextCursorOn: return pen.Draw([](int x, int y) { return x >= 1 && x <= 6 && y <= 6; }, Ramp::Teal);
        case kMenuCursorDim: return pen.Draw(Arrow, Ramp::Teal, 9);
        case kMenuCursorLit: return pen.Draw(Arrow, Ramp::Teal);
        case kLeftBracket: return pen.Letter('[', Ramp::Amber);
        case kRightBracket: return pen.Letter(']', Ramp::Amber);
        case kDot: return pen.Diamond(3, 1, ramp);
        case kBarLeft: return pen.Rail(2, 7, Ramp::Brass, 12);
        case kBarMiddle: return pen.Rail(0, 7, Ramp::Brass, 12);
        case kBarRight: return pen.Rail(0, 5, Ramp::Brass, 12);
        default: return pen.Letter(c, ramp);
    }
}

}  // namespace

void WriteText(kit::IndexedImage& picture, int x, int y, std::string_view text, Ramp ramp, int scale) {
    for (const char c : text) {
        Pen{picture, x, y, scale}.Letter(c, ramp);
        x += kGlyphSize * scale;
    }
}

kit::IndexedImage ConsoleFont() {
    kit::IndexedImage font(16 * kGlyphSize, 16 * kGlyphSize);
    const auto cell = [&](int c) { return Pen{font, c % 16 * kGlyphSize, c / 16 * kGlyphSize}; };
    for (int c = 0; c < kHighlighted; ++c) {
        // The plain half is grey, so that the colour codes tint it truly.
        DrawGlyph(cell(c), c, Ramp::Grey);
        DrawGlyph(cell(c + kHighlighted), c, Ramp::Brass);
    }
    cell(kSliderLeft).Rail(3, 7, Ramp::Slate, 12);
    cell(kSliderMiddle).Rail(0, 7, Ramp::Slate, 12);
    cell(kSliderRight).Rail(0, 4, Ramp::Slate, 12);
    cell(kSliderKnob).Diamond(3, 3, Ramp::Amber);
    return font;
}

}  // namespace sample
