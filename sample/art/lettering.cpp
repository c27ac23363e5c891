// The strokes of the display capitals.
#include "sample/art/lettering.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace sample {
namespace {

// Turns text into straight strokes on a canvas. A character's digits are points on a grid of
// columns 0 to 4 and rows 0 to 6, which Write stretches to the letter's size. Width and Write both
// take their advance from WidthOf, so measured text is as wide as painted text. Emboss calls Write
// three times, twice for a thicker dark rim and then for the face.
constexpr Point kGrid = {4, 6};

// A word is one stroke, and each pair of its digits is a point's column and row on the grid.
constexpr std::string_view kCapitals[] = {
    "0602204246 0444",
    "033342413000063645443303",
    "401001051646",
    "00063645413000",
    "40000646 0333",
    "400006 0333",
    "40100105164643 2343",
    "0006 4046 0343",
    "0006",
    "40453616 1605",
    "0006 401346 0313",
    "000646",
    "0600234046",
    "06004640",
    "100105163645413010",
    "06003041423303",
    "100105163645413010 2446",
    "06003041423303 2346",
    "401001021333444536 0636",
    "0040 2026",
    "000516364540",
    "0003264340",
    "0006234640",
    "0046 4006",
    "0001234140 2326",
    "00400646",
};

// A blank has no strokes, so Write paints nothing for it but still moves on. Lower-case letters
// and digits throw.
std::string_view StrokesOf(char c) {
    if (c >= 'A' && c <= 'Z') return kCapitals[c - 'A'];
    if (c == '/') return "4006";
    if (c == ' ') return "";
    throw std::invalid_argument(std::string("no display letter for ") + c);
}

float ShareOfWidth(char c) { return c == 'I' ? 0 : c == ' ' || c == '/' ? 0.5f : c == 'M' || c == 'W' ? 1.25f : 1; }

// Whole units keep upright strokes on the pixels.
float WidthOf(char c, float full_width) { return std::round(ShareOfWidth(c) * full_width); }

}  // namespace

float Lettering::Width(std::string_view text) const {
    // The loop adds a gap after every letter, and this takes the last one back. "IPX" in the
    // default size is 0 + 8 + 8 + 2 * 5 = 26, and empty text gives -gap.
    float width = -gap;
    for (const char c : text) width += WidthOf(c, size.x) + gap;
    return width;
}

void Lettering::Write(Canvas& canvas, Point corner, std::string_view text, const Paint& paint) const {
    for (const char c : text) {
        const float width = WidthOf(c, size.x);
        std::vector<Point> path;
        for (std::string_view rest = StrokesOf(c); !rest.empty();) {
            // In the default size the pair "42" is 4 / 4 * 8 = 8 to the right and 2 / 6 * 12 = 4
            // down.
            path.push_back({corner.x + static_cast<float>(rest[0] - '0') / kGrid.x * width,
                            corner.y + static_cast<float>(rest[1] - '0') / kGrid.y * size.y});
            rest.remove_prefix(2);
            if (!rest.empty() && rest[0] != ' ') continue;
            // Paints the finished stroke and leaves `path` empty for the next one of the same
            // letter.
            canvas.Stroke(std::exchange(path, {}), weight, paint);
            if (!rest.empty()) rest.remove_prefix(1);
        }
        corner.x += width + gap;
    }
}

void Lettering::Emboss(Canvas& canvas, Point corner, std::string_view text, kit::Ramp ramp, float light) const {
    // The same size and gap keep the rim under the face, and the extra 2.4 shows as 1.2 on either
    // side.
    const Lettering rim = {size, weight + 2.4f, gap};
    for (const float drop : {0.0f, 1.0f}) {
        rim.Write(canvas, {corner.x, corner.y + drop}, text, Tone(kit::Ramp::Slate, 0));
    }
    Write(canvas, corner, text, Gradient(corner.y, Tone(ramp, light), corner.y + size.y, Tone(ramp, light * 0.62f)));
}

}  // namespace sample
