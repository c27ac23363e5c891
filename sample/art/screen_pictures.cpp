// What the screen itself needs: the font, the tile round a shrunken view, the warning icons and the pause plaque.
#include "sample/art/canvas.h"
#include "sample/art/font.h"
#include "sample/game.h"

namespace sample {
namespace {

using kit::Ramp;

// Courses of slate blocks that repeat both ways.
kit::IndexedImage BackTile() {
    return kit::IndexedImage::Painted(64, 64, [](int x, int y) {
        // The tile holds four courses of 16 rows. An even number is needed, since odd courses are
        // shifted and the last must fit the first when the tile repeats.
        const int course = y / 16;
        // Odd courses move by half a block and wrap at the tile's edge. The pixel (56, 20) is in
        // course 1, so it lies at (56 + 16) % 64 = 8 in the first block.
        const int along = (x + course % 2 * 16) % 64;
        const int u = along % 32;
        const int v = y % 16;
        // Each block owns the joint on its right and below it, so joints are one pixel wide, also
        // where two tiles meet.
        if (u == 31 || v == 15) return kit::Shade(Ramp::Slate, 0);
        const float bevel = u == 0 || v == 0 ? 1.2f : u == 30 || v == 14 ? -0.8f : 0;
        // The first hash gives a block one tone of its own. It uses the wrapped position, so a
        // block cut by the tile's edge has the same tone in both halves. The second adds grain to
        // single pixels.
        const float level =
            1 + Hash(along / 32, course) + 2 * Noise(x / 8.f, y / 8.f, 3, 8) + 0.7f * Hash(x, y) + bevel;
        return kit::Shade(Ramp::Slate, static_cast<int>(level));
    });
}

// The setting of an icon, 32 units wide.
Canvas Medallion(int pixels = 32) {
    // Shapes are given in 32 x 32 units whatever the number of pixels, so an icon can change size
    // without new coordinates.
    Canvas canvas(pixels, pixels, {32, 32});
    canvas.Disc({16, 16}, 15.5f, Gradient(0, Tone(Ramp::Slate, 3), 32, Tone(Ramp::Slate, 0)));
    canvas.Ring({16, 16}, 14, 2, Gradient(0, Tone(Ramp::Brass, 13), 32, Tone(Ramp::Brass, 6)));
    return canvas;
}

// An open book: a file is being read.
kit::IndexedImage DiscIcon() {
    // At 24 pixels a unit is three quarters of a pixel, so the lines of writing, 0.8 units thick,
    // come to 0.6 pixels.
    Canvas canvas = Medallion(24);
    canvas.Polygon({{7, 10}, {12, 9.5f}, {15.5f, 11}, {15.5f, 23}, {12, 21.5f}, {7, 22}}, Tone(Ramp::Sand, 12));
    canvas.Polygon({{25, 10}, {20, 9.5f}, {16.5f, 11}, {16.5f, 23}, {20, 21.5f}, {25, 22}}, Tone(Ramp::Sand, 15));
    for (const float y : {13.5f, 16.5f, 19.5f}) {
        // One line on each page: 9 to 13.5 on the left and 18.5 to 23 on the right.
        for (const float x : {9.0f, 18.5f}) canvas.Stroke({{x, y}, {x + 4.5f, y}}, 0.8f, Tone(Ramp::Sand, 6));
    }
    return canvas.ToPalette();
}

// A broken line between two stations: the server is silent.
kit::IndexedImage NetIcon() {
    Canvas canvas = Medallion();
    const Vec3 teal = Tone(Ramp::Teal, 12);
    canvas.Stroke({{8, 16}, {24, 16}}, 2, teal);
    for (const float x : {7.5f, 24.5f}) canvas.Disc({x, 16}, 2.8f, teal);
    const std::vector<Point> crack = {{18.5f, 7}, {14, 15.5f}, {18, 16.5f}, {13.5f, 25}};
    // The wide dark stroke cuts the line between the stations. The red one along the same path is
    // 2.8 narrower and leaves a dark gap of 1.4 on either side, so it must come second.
    canvas.Stroke(crack, 5, Tone(Ramp::Slate, 1));
    canvas.Stroke(crack, 2.2f, Tone(Ramp::Blood, 15));
    return canvas.ToPalette();
}

// Frames are slow.
kit::IndexedImage TurtleIcon() {
    Canvas canvas = Medallion();
    const Vec3 skin = Tone(Ramp::Moss, 14);
    // Legs, body and head come before the shell, which covers the tops of the legs and the middle
    // of the body.
    for (const float x : {10.0f, 18.0f}) canvas.Stroke({{x, 18}, {x, 22}}, 3, skin);
    canvas.Stroke({{5.5f, 20}, {21, 18}, {24, 15}}, 2, skin);
    canvas.Disc({24.5f, 14.5f}, 2.5f, skin);
    canvas.Polygon({{6, 19}, {7.5f, 13.5f}, {11, 10}, {17, 10}, {20.5f, 13.5f}, {22, 19}},
                   Gradient(10, Tone(Ramp::Moss, 11), 19, Tone(Ramp::Moss, 6)));
    canvas.Stroke({{9, 18}, {11.5f, 14}, {16.5f, 14}, {19, 18}}, 1, Tone(Ramp::Moss, 3));
    return canvas.ToPalette();
}

// A memory chip.
kit::IndexedImage RamIcon() {
    Canvas canvas = Medallion();
    // The three positions lie evenly about 16, so the same numbers serve the upright and the level
    // wires. The chip is painted over their middles, and only 2.5 units stick out on each side as
    // pins.
    for (const float at : {12.5f, 16.0f, 19.5f}) {
        canvas.Stroke({{at, 7.5f}, {at, 24.5f}}, 1.4f, Tone(Ramp::Brass, 12));
        canvas.Stroke({{7.5f, at}, {24.5f, at}}, 1.4f, Tone(Ramp::Brass, 12));
    }
    canvas.Polygon({{10, 10}, {22, 10}, {22, 22}, {10, 22}}, Tone(Ramp::Slate, 7));
    canvas.Disc({16, 16}, 2.5f, Tone(Ramp::Teal, 13));
    return canvas.ToPalette();
}

kit::IndexedImage PausePlaque() {
    Canvas canvas(128, 32);
    // The first point is repeated at the end so that the stroke closes. The polygon takes the same
    // list.
    const std::vector<Point> outline = {{2, 16}, {12, 3}, {116, 3}, {126, 16}, {116, 29}, {12, 29}, {2, 16}};
    canvas.Polygon(outline, Gradient(0, Tone(Ramp::Slate, 4), 32, Tone(Ramp::Slate, 1)));
    canvas.Stroke(outline, 2, Gradient(0, Tone(Ramp::Brass, 13), 32, Tone(Ramp::Brass, 6)));
    kit::IndexedImage plaque = canvas.ToPalette();
    // Text goes on the palette picture, so it can only follow the conversion. At scale 2 the six
    // letters are 6 * 16 = 96 wide, and starting at 16 centres them in 128.
    WriteText(plaque, 16, 9, "PAUSED", Ramp::Brass, 2);
    return plaque;
}

}  // namespace

void MakeScreenPictures(Game& game) {
    // Adds to the end and keeps the lumps that are already there. The font goes in as bare pixels,
    // while the others pass through PictureLump.
    game.gfx_lumps.insert(game.gfx_lumps.end(), {{"conchars", ConsoleFont().pixels},
                                                 kit::PictureLump("backtile", BackTile()),
                                                 kit::PictureLump("disc", DiscIcon()),
                                                 kit::PictureLump("net", NetIcon()),
                                                 kit::PictureLump("turtle", TurtleIcon()),
                                                 kit::PictureLump("ram", RamIcon())});
    game.Write("gfx/pause.lmp", kit::LmpFile(PausePlaque()));
}

}  // namespace sample
