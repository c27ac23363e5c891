// The menus' banner, titles, lists of items, cursor and boxes. All sides are powers of two, padded with transparency,
// so that the engine shows them pixel for pixel.
#include <cmath>

#include "core/math.h"
#include "sample/art/lettering.h"
#include "sample/art/panel.h"
#include "sample/game.h"

namespace sample {
namespace {

using kit::Ramp;

// Paints the menus' pictures and writes each to its own file under gfx/. The functions that return
// a picture paint on a fresh canvas and convert it to palette colours, and MakeMenuPictures names
// and writes the results. It then writes the frames of the turning crystal. WriteTextBox comes
// last and works differently: it paints one small box and cuts it into the pieces from which boxes
// of other sizes can be put together.
constexpr Lettering kItemLetters;
constexpr Lettering kTitleLetters = {.size = {6, 10}, .gap = 4};
// Letters are 12 high, which leaves 8 between rows. Five items from y = 2 put the last one at 82,
// well inside the 128 rows of the picture.
constexpr float kItemPitch = 20;

kit::IndexedImage Banner() {
    // Wide, low letters suit a word that is read downwards. At 10 wide from x = 11 they are
    // centred on 16, the middle of the banner.
    constexpr Lettering kLetters = {.size = {10, 8}};
    Canvas canvas(32, 256);
    PaintSlab(canvas, {{4.5f, 16}, {27.5f, 16}, {27.5f, 140}, {16, 154}, {4.5f, 140}}, 1);
    PaintBadge(canvas, {16, 16}, 14);
    float y = 37;
    // Eight letters 13 apart start at 37 and the last at 128, so the word ends at 136, above the
    // diamond at 144. The view of one letter is valid because `letter` outlives the call.
    for (const char letter : std::string_view("KESTRUNE")) {
        kLetters.Emboss(canvas, {11, y}, {&letter, 1}, Ramp::Stone);
        y += 13;
    }
    PaintDiamond(canvas, {16, 144}, 3.5f, Tone(Ramp::Teal, 13));
    return canvas.ToPalette(3);
}

// The network menus line their text up with the title's left edge, so it is no wider than it must be.
kit::IndexedImage Title(std::string_view text) {
    // Rounded here so that the first letter starts on a whole pixel, as `middle` is a whole number
    // too.
    const float half_text = std::round(kTitleLetters.Width(text) / 2);
    const float half = half_text + 10;
    // The slab adds 10 on either side of the text. "MAIN MENU" is 81 wide, so half is 41 + 10 = 51
    // and 128 pixels do. "SINGLE PLAYER" is 117 wide, so half is 59 + 10 = 69 and it needs 256.
    const int width = half < 64 ? 128 : 256;
    const float middle = static_cast<float>(width) / 2;

    Canvas canvas(width, 32);
    PaintSlab(canvas, Chamfered({middle - half + 0.5f, 1.5f}, {middle + half - 0.5f, 22.5f}, 6), 1);
    kTitleLetters.Emboss(canvas, {middle - half_text, 7}, text, Ramp::Teal);
    return canvas.ToPalette(3);
}

kit::IndexedImage Items(std::initializer_list<std::string_view> items) {
    Canvas canvas(256, 128);
    float y = 2;
    for (const std::string_view item : items) {
        kItemLetters.Emboss(canvas, {5, y}, item, Ramp::Brass);
        y += kItemPitch;
    }
    return canvas.ToPalette();
}

// An unavailable transport has the same shape and place, but in slate and from shade 8 instead of
// 15, so swapping the two pictures changes only the colour.
kit::IndexedImage TransportItem(std::string_view name, float y, bool available) {
    Canvas canvas(128, 32);
    kItemLetters.Emboss(canvas, {5, y}, name, available ? Ramp::Brass : Ramp::Slate, available ? 15 : 8);
    return canvas.ToPalette();
}

// A four-sided crystal, turned by a share of a quarter turn, after which it looks the same again.
kit::IndexedImage Crystal(float turn) {
    Canvas canvas(16, 16);
    // A dark diamond a little larger than the crystal, which stays visible round it as a rim.
    PaintDiamond(canvas, {8, 8}, 8.4f, Tone(Ramp::Slate, 0));
    for (float side = -2; side < 2; ++side) {
        const float facing = (side + turn) * 90 * kDegreesToRadians;
        // Sides turned away from the viewer are skipped. They would otherwise paint over the front
        // ones, as nothing here sorts by depth.
        if (std::cos(facing) <= 0) continue;
        // The upright edges lie 45 degrees to either side of where a side faces. At a turn of 0.5
        // one side faces -45 degrees, and its edges fall at x = 1.4 and x = 8, where the next side
        // begins.
        const auto edge = [&](float degrees) {
            return Point{8 + 6.6f * std::sin(facing + degrees * kDegreesToRadians), 8};
        };
        // Brightest, at 15, for a side that faces about 40 degrees to the left. The lower half is
        // 4 shades darker.
        const float light = 9 + 6 * std::cos(facing + 0.7f);
        canvas.Polygon({edge(-45), {8, 1}, edge(45)}, Tone(Ramp::Teal, light));
        canvas.Polygon({edge(-45), {8, 15}, edge(45)}, Tone(Ramp::Teal, light - 4));
    }
    return canvas.ToPalette();
}

// Boxes are stacked two lines apart, so a frame keeps to the inner half of its border.
void WriteTextBox(Game& game) {
    Canvas canvas(32, 32);
    const std::vector<Point> outline = Chamfered({5.5f, 5.5f}, {26.5f, 26.5f}, 1.5f);
    std::vector<Point> rim = outline;
    // A stroke runs from point to point, so the first one is repeated to close the frame. The
    // polygon takes the open outline.
    rim.push_back(rim.front());
    canvas.Polygon(outline, Tone(Ramp::Slate, 2));
    canvas.Stroke(rim, 3, Tone(Ramp::Slate, 0));
    canvas.Stroke(rim, 1, Tone(Ramp::Slate, 11));
    const kit::IndexedImage box = canvas.ToPalette();

    const struct {
        std::string name;
        int x;
        int y;
    } pieces[] = {{"tl", 0, 0},   {"tm", 8, 0},  {"tr", 24, 0}, {"ml", 0, 8},  {"mm", 8, 8},
                  {"mm2", 8, 16}, {"mr", 24, 8}, {"bl", 0, 24}, {"bm", 8, 24}, {"br", 24, 24}};
    for (const auto& piece : pieces) {
        // Reads the box at the piece's offset. The columns start at 0, 8 and 24, so a piece at 8
        // is 16 wide and the others 8.
        const auto cut = [&](int x, int y) { return box.at(piece.x + x, piece.y + y); };
        game.Write("gfx/box_" + piece.name + ".lmp",
                   kit::LmpFile(kit::IndexedImage::Painted(piece.x == 8 ? 16 : 8, 8, cut)));
    }
}

}  // namespace

// The pictures in the table are all painted before the first is written, so a title with a
// character that has no strokes throws before any file appears.
void MakeMenuPictures(Game& game) {
    const std::pair<std::string, kit::IndexedImage> pictures[] = {
        {"zplaque", Banner()},
        {"ttl_main", Title("MAIN MENU")},
        {"ttl_sgl", Title("SINGLE PLAYER")},
        {"ttl_cstm", Title("CUSTOMIZE")},
        {"p_load", Title("LOAD GAME")},
        {"p_save", Title("SAVE GAME")},
        {"p_multi", Title("MULTIPLAYER")},
        {"p_option", Title("OPTIONS")},
        {"mainmenu", Items({"SINGLE PLAYER", "MULTIPLAYER", "OPTIONS", "HELP", "QUIT"})},
        {"sp_menu", Items({"NEW GAME", "LOAD", "SAVE"})},
        {"mp_menu", Items({"JOIN A GAME", "HOST A GAME", "PLAYER SETUP"})},
        {"netmen3", TransportItem("IPX", 4, true)},
        {"dim_ipx", TransportItem("IPX", 4, false)},
        {"netmen4", TransportItem("TCP/IP", 5, true)},
        {"dim_tcp", TransportItem("TCP/IP", 5, false)},
    };
    for (const auto& [name, picture] : pictures) game.Write("gfx/" + name + ".lmp", kit::LmpFile(picture));

    constexpr int kCrystalFrames = 6;
    for (int frame = 1; frame <= kCrystalFrames; ++frame) {
        // Runs from 3/6 to 8/6 of a quarter turn in steps of 1/6. The next step would be 9/6,
        // which looks like the first, so the frames loop without a jump.
        const float turn = static_cast<float>(frame + 2) / kCrystalFrames;
        game.Write("gfx/menudot" + std::to_string(frame) + ".lmp", kit::LmpFile(Crystal(turn)));
    }
    WriteTextBox(game);
}

}  // namespace sample
