// The status bar's strips and big digits, the plaques shown between levels, and the panel of a text-defined menu.
#include <cmath>

#include "sample/art/canvas.h"
#include "sample/art/font.h"
#include "sample/game.h"

namespace sample {
namespace {

using kit::Ramp;
using Path = std::vector<Point>;

// Chamfered strokes in a cell of 24 x 24.
const std::vector<Path> kDigits[] = {
    {{{9, 4}, {15, 4}, {18, 7}, {18, 17}, {15, 20}, {9, 20}, {6, 17}, {6, 7}, {9, 4}}},
    {{{8, 7}, {12, 4}, {13, 4}, {13, 20}}, {{8, 20}, {18, 20}}},
    {{{6, 7}, {9, 4}, {15, 4}, {18, 7}, {18, 10}, {6, 17}, {6, 20}, {18, 20}}},
    {{{6, 6}, {8, 4}, {15, 4}, {18, 7}, {18, 9}, {15, 12}, {18, 15}, {18, 17}, {15, 20}, {8, 20}, {6, 18}},
     {{11, 12}, {15, 12}}},
    {{{15, 20}, {15, 4}, {13, 4}, {5, 14}, {5, 16}, {19, 16}}},
    {{{17, 4}, {7, 4}, {7, 11}, {15, 11}, {18, 14}, {18, 17}, {15, 20}, {8, 20}, {6, 18}}},
    {{{16, 4}, {10, 4}, {6, 8}, {6, 17}, {9, 20}, {15, 20}, {18, 17}, {18, 14}, {15, 11}, {6, 11}}},
    {{{6, 4}, {18, 4}, {18, 7}, {11, 16}, {11, 20}}},
    {{{9, 12},
      {7, 9},
      {7, 6},
      {9, 4},
      {15, 4},
      {17, 6},
      {17, 9},
      {15, 12},
      {9, 12},
      {6, 15},
      {6, 17},
      {9, 20},
      {15, 20},
      {18, 17},
      {18, 15},
      {15, 12}}},
    {{{8, 20}, {14, 20}, {18, 16}, {18, 7}, {15, 4}, {9, 4}, {6, 7}, {6, 10}, {9, 13}, {18, 13}}},
};

// All dark strokes come before the first bright one. Painted stroke by stroke, the rim of a second
// stroke would cut through the first where they meet, as in the 3. The rim shows 1.15 on either
// side of the face.
kit::IndexedImage BigGlyph(const std::vector<Path>& strokes, Ramp ramp, int width = 24) {
    Canvas canvas(width, 24);
    for (const Path& stroke : strokes) canvas.Stroke(stroke, 5.5f, Tone(Ramp::Slate, 0));
    for (const Path& stroke : strokes) canvas.Stroke(stroke, 3.2f, Gradient(3, Tone(ramp, 15), 22, Tone(ramp, 9)));
    return canvas.ToPalette();
}

// Adds eleven lumps for a prefix, the digits and a minus sign. A digit is also its index in
// kDigits, so the order of that table is fixed.
void AddDigits(Game& game, const std::string& prefix, Ramp ramp) {
    for (int digit = 0; digit < 10; ++digit) {
        game.gfx_lumps.push_back(kit::PictureLump(prefix + std::to_string(digit), BigGlyph(kDigits[digit], ramp)));
    }
    game.gfx_lumps.push_back(kit::PictureLump(prefix + "minus", BigGlyph({{{{7, 12}, {18, 12}}}}, ramp)));
}

// In pixels of the plate. The far sides are exclusive: x = 1 with a width of 97 covers columns 1
// to 97.
struct Well {
    int x, y, width, height;
};

// A slate plate with a trim along its top and sunken wells for what is shown on it.
kit::IndexedImage Plate(int width, int height, Ramp trim, const std::vector<Well>& wells) {
    return kit::IndexedImage::Painted(width, height, [&](int x, int y) {
        // The first well that holds the pixel decides its shade, so where wells overlap the
        // earlier one in the list wins. Wells also go before the trim and cover it where they
        // reach the plate's edge.
        for (const Well& well : wells) {
            const int u = x - well.x;
            const int v = y - well.y;
            if (u < 0 || v < 0 || u >= well.width || v >= well.height) continue;
            const bool lit_edge = u == well.width - 1 || v == well.height - 1;
            // Dark at the top and left and light at the bottom and right, which makes the well
            // look sunken. Where the two meet in a corner, dark wins. Between them the floor
            // brightens halfway down: with a height of 16, rows 1 to 7 get shade 1 and rows 8 to
            // 14 shade 2.
            return kit::Shade(Ramp::Slate, u == 0 || v == 0 ? 0 : lit_edge ? 6 : 1 + v * 2 / well.height);
        }
        // The trim also runs down both sides but not along the bottom. IntermissionPanel adds that
        // row itself.
        if (y == 0 || x == 0 || x == width - 1)
            return kit::Shade(trim, 7 + static_cast<int>(3 * Noise(x / 24.f, y / 8.f)));
        return kit::Shade(Ramp::Slate, static_cast<int>(3 + 2 * Noise(x / 10.f, y / 3.f, 2) + 0.6f * Hash(x, y)));
    });
}

kit::IndexedImage InventoryStrip(Ramp trim) {
    std::vector<Well> wells = {{144, 8, 48, 16}, {192, 8, 96, 16}, {288, 8, 31, 16}};
    // Six slots of 24 fill columns 0 to 143 and meet the first of the wide wells at 144.
    for (int slot = 0; slot < 6; ++slot) wells.push_back({slot * 24, 8, 24, 16});
    kit::IndexedImage strip = Plate(320, 24, trim, wells);

    // A lamp beside each ammunition count, in the colour of that ammunition's icon.
    int x = 37;
    for (const Ramp ramp : {Ramp::Blood, Ramp::Grey, Ramp::Amber, Ramp::Teal}) {
        // Counts through a square of 4 x 4, with the remainder as the column and the quotient as
        // the row. The rows get shades 14, 12, 10 and 8 and fill rows 3 to 6 of the strip, above
        // the wells that start at 8.
        for (int pixel = 0; pixel < 16; ++pixel)
            strip.at(x + pixel % 4, 3 + pixel / 4) = kit::Shade(ramp, 14 - pixel / 4 * 2);
        // The lamps start at 37, 85, 133 and 181.
        x += 48;
    }
    return strip;
}

kit::IndexedImage Plaque(int width, std::string_view title) {
    const auto right = static_cast<float>(width);
    Canvas canvas(width, 26);
    const Path outline = {{1.5f, 13},          {10, 1.5f},  {right - 10, 1.5f}, {right - 1.5f, 13},
                          {right - 10, 24.5f}, {10, 24.5f}, {1.5f, 13}};
    canvas.Polygon(outline, Gradient(0, Tone(Ramp::Slate, 4), 26, Tone(Ramp::Slate, 1)));
    canvas.Stroke(outline, 2, Gradient(0, Tone(Ramp::Brass, 13), 26, Tone(Ramp::Brass, 6)));
    kit::IndexedImage plaque = canvas.ToPalette();
    // At scale 2 a letter is 16 wide, so half the title is 8 for each letter, which is kGlyphSize.
    // "RANKING" on 168 pixels starts at 84 - 56 = 28 and ends at 140.
    WriteText(plaque, width / 2 - static_cast<int>(title.size()) * kGlyphSize, 6, title, Ramp::Brass, 2);
    return plaque;
}

// The engine draws its three rows of figures over this, 40 pixels apart.
kit::IndexedImage IntermissionPanel() {
    // The wells are 40 apart like the rows of figures, and so are the labels below. A change to
    // one spacing has to be made to the other.
    kit::IndexedImage panel = Plate(320, 120, Ramp::Brass, {{156, 6, 158, 28}, {156, 46, 158, 28}, {156, 86, 158, 28}});
    for (int x = 0; x < panel.width; ++x) panel.at(x, panel.height - 1) = kit::Shade(Ramp::Brass, 6);
    int y = 13;
    for (const char* const label : {"Time", "Secrets", "Monsters"}) {
        // The longest label, "Monsters", takes 8 * 16 = 128 pixels and ends at 144, clear of the
        // wells at 156.
        WriteText(panel, 16, y, label, Ramp::Sand, 2);
        y += 40;
    }
    return panel;
}

kit::Image MenuPanel() {
    return kit::Image::Painted(256, 256, [](int x, int y) {
        // The scaled distance to the nearest side, negative outside the panel. The division rounds
        // towards zero, so row 9 gives -4 / 5 = 0 and still belongs to the panel, while row 8
        // gives -1. The differing scales make the trim 2 pixels wide at the sides and 4 rows high
        // at the top and bottom.
        const int inset = std::min({(x - 36) * 5 / 4, (250 - x) * 5 / 4, (y - 10) * 4 / 5, (208 - y) * 4 / 5});
        if (inset < 0) return kit::Color{0, 0, 0, 0};
        // Row 44 is a brass rule across the panel.
        const bool trim = inset < 2 || y == 44;
        // The slate loses one shade per 100 rows, from about 2.4 at the top to 0.4 at the bottom.
        const Vec3 tone = trim ? Tone(Ramp::Brass, 10) : Tone(Ramp::Slate, 2.5f - y / 100.f);
        const auto byte = [](float value) { return static_cast<uint8_t>(std::lround(value)); };
        // The trim is opaque, while an alpha of 225 lets about an eighth of the background through
        // the slate.
        return kit::Color{byte(tone.x), byte(tone.y), byte(tone.z), byte(trim ? 255 : 225)};
    });
}

}  // namespace

// Digits, bars and strips are appended to the game's list of lumps, while the plaques and panels
// are written as files of their own.
void MakeStatusBar(Game& game) {
    AddDigits(game, "num_", Ramp::Brass);
    AddDigits(game, "anum_", Ramp::Blood);
    const std::pair<const char*, kit::IndexedImage> lumps[] = {
        {"num_colon", BigGlyph({{{6, 8}, {6, 8.5f}}, {{6, 17}, {6, 17.5f}}}, Ramp::Brass, 16)},
        {"num_slash", BigGlyph({{{{10, 4}, {4, 20}}}}, Ramp::Brass, 16)},
        {"sbar", Plate(320, 24, Ramp::Brass, {{1, 1, 97, 23}, {110, 1, 100, 23}, {222, 1, 97, 23}})},
        {"scorebar", Plate(320, 24, Ramp::Brass, {{2, 2, 316, 21}})},
        {"ibar", InventoryStrip(Ramp::Brass)},
        {"r_invbar1", InventoryStrip(Ramp::Amber)},
        {"r_invbar2", InventoryStrip(Ramp::Teal)},
        {"r_teambord", Plate(24, 24, Ramp::Brass, {{1, 2, 22, 20}})},
    };
    for (const auto& [name, picture] : lumps) game.gfx_lumps.push_back(kit::PictureLump(name, picture));

    game.Write("gfx/ranking.lmp", kit::LmpFile(Plaque(168, "RANKING")));
    game.Write("gfx/complete.lmp", kit::LmpFile(Plaque(188, "COMPLETED")));
    game.Write("gfx/finale.lmp", kit::LmpFile(Plaque(288, "THE WATCH ENDS")));
    game.Write("gfx/inter.lmp", kit::LmpFile(IntermissionPanel()));
    // The one picture here in full colour with alpha, which is why it is a TGA file and not a
    // palette lump.
    game.Write("gfx/menu.tga", kit::TgaFile(MenuPanel()));
}

}  // namespace sample
