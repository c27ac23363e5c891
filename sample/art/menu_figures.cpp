// The player in the set-up menu's niche, and the shields of the class menu.
#include <cmath>

#include "core/math.h"
#include "sample/art/lettering.h"
#include "sample/art/panel.h"
#include "sample/game.h"

namespace sample {
namespace {

using kit::Ramp;

// The figure stands at (12, 8) in the niche's picture.
constexpr float kFigureMiddle = 24;

// The slab and the glow are centred on x = 36, which is the figure's middle of 24 plus its offset
// of 12. The floor is 3 thick around 65.5, so its top is at 64, where the boots end: 56 + 8.
kit::IndexedImage Niche() {
    Canvas canvas(128, 128);
    PaintSlab(canvas, Chamfered({5.5f, 7.5f}, {66.5f, 69.5f}, 6), 1);
    canvas.Glow({36, 36}, 30, {Tone(Ramp::Teal, 9), 0.9f});
    canvas.Stroke({{19, 65.5f}, {53, 65.5f}}, 3, Tone(Ramp::Stone, 6));
    return canvas.ToPalette(3);
}

// The engine recolours whole ramps, so every pixel of a garment must come from its own. A part is a polygon of the
// figure's right half, which is mirrored, rounded by light from the left and given a dark edge.
void PaintPart(kit::IndexedImage& figure, const std::vector<Point>& half, Ramp ramp, float light) {
    for (const float side : {-1.0f, 1.0f}) {
        std::vector<Point> placed;
        placed.reserve(half.size());
        for (const Point p : half) placed.push_back({kFigureMiddle + side * p.x, p.y});
        // The stencil has the figure's size, so their pixels match. Its colour doesn't matter, as
        // only covered or transparent is read from it.
        Canvas stencil(figure.width, figure.height);
        stencil.Polygon(placed, Vec3{});
        const kit::IndexedImage mask = stencil.ToPalette();

        // The last row is left out because the hem test reads the row below.
        for (int y = 0; y + 1 < figure.height; ++y) {
            for (int x = 0; x < figure.width; ++x) {
                if (mask.at(x, y) == kit::kTransparent) continue;
                // Zero at x = 20, 4 pixels left of the middle, and one shade more for every 4
                // pixels away from there. So x = 12 loses 2 shades, while its mirror image at x =
                // 36 loses 4.
                const float roundness = std::abs(static_cast<float>(x) - kFigureMiddle + 4) / 4;
                // A pixel with nothing of the same part below it is 3 shades darker, which sets
                // the part off from the one beneath.
                const float hem = mask.at(x, y + 1) == kit::kTransparent ? 3 : 0;
                figure.at(x, y) = kit::Shade(ramp, static_cast<int>(light - roundness - hem + Hash(x, y)));
            }
        }
    }
}

// Later parts cover earlier ones, so the list runs from back to front: the belt must follow the
// shirt, and the visor the helmet.
kit::IndexedImage Player() {
    // No other part uses the ramps of the shirt and the trousers. If one did, it would change
    // colour with the garment.
    constexpr Ramp kShirt = Ramp::Moss;
    constexpr Ramp kTrousers = Ramp::Brass;
    const struct {
        std::vector<Point> half;
        Ramp ramp;
        float light;
    } parts[] = {
        {{{0, 30}, {6, 30}, {8, 48}, {3, 48}, {1, 38}, {0, 38}}, kTrousers, 11},
        {{{2, 46}, {9, 46}, {8, 52}, {11, 56}, {3, 56}}, Ramp::Timber, 9},
        {{{8, 16}, {12, 17}, {15, 29}, {11, 30}}, kShirt, 11},
        {{{11, 28}, {15, 27}, {16, 34}, {12, 35}}, Ramp::Timber, 12},
        {{{0, 13}, {8, 14}, {8, 21}, {6, 29}, {8, 35}, {3, 36}, {0, 33}}, kShirt, 12},
        {{{0, 27}, {6.4f, 27}, {6.4f, 30}, {0, 30}}, Ramp::Timber, 7},
        {{{0, 26}, {2, 27}, {2, 30}, {0, 31}}, Ramp::Amber, 14},
        {{{0, 17}, {4, 16}, {1.4f, 20}, {0, 24}}, Ramp::Amber, 14},
        {{{5, 13}, {10, 12.5f}, {14, 16}, {14, 19}, {7, 17}}, Ramp::Slate, 14},
        {{{0, 1}, {3, 2}, {5, 5}, {5, 11}, {2, 14}, {0, 14}}, Ramp::Slate, 13},
        {{{0, 6}, {4, 6}, {4, 8}, {1.2f, 9}, {1.2f, 12}, {0, 12}}, Ramp::Slate, 2},
        {{{0, 6}, {3.4f, 6}, {3.4f, 8}, {0, 8}}, Ramp::Teal, 16},
    };
    // Pixels that no part covers stay transparent, so the niche can show behind the figure.
    kit::IndexedImage figure(64, 64, kit::kTransparent);
    for (const auto& part : parts) PaintPart(figure, part.half, part.ramp, part.light);
    return figure;
}

// Each class bears a star with one point more than the last, on a field of its own colour.
kit::IndexedImage Shield(std::string_view name, Ramp field, int points) {
    constexpr Point kCentre = {64, 44};
    Canvas canvas(128, 128);
    PaintSlab(canvas, {{64, 3}, {104, 11}, {104, 58}, {92, 82}, {64, 101}, {36, 82}, {24, 58}, {24, 11}});
    canvas.Polygon({{64, 9}, {98, 16}, {98, 57}, {87, 78}, {64, 94}, {41, 78}, {30, 57}, {30, 16}},
                   Gradient(9, Tone(field, 8), 94, Tone(field, 2)));
    // `step` counts the star's points clockwise from straight up, and halves fall between two
    // points. With four points, step 1 is 90 degrees, directly right of the centre. Radius 0 gives
    // the centre at any step.
    const auto at = [&](float step, float radius) {
        const float angle = step / static_cast<float>(points) * 360 * kDegreesToRadians;
        return Point{kCentre.x + radius * std::sin(angle), kCentre.y + 4 - radius * std::cos(angle)};
    };
    // Every point of the star is two triangles that meet along the line from the centre to the tip
    // at 29. The light one lies before the tip and the dark one after it, which makes the point
    // look folded. The inner corners at 11 are shared with the neighbouring points.
    for (float i = 0; i < static_cast<float>(points); ++i) {
        canvas.Polygon({at(0, 0), at(i - 0.5f, 11), at(i, 29)}, Tone(Ramp::Brass, 14));
        canvas.Polygon({at(0, 0), at(i + 0.5f, 11), at(i, 29)}, Tone(Ramp::Brass, 8));
    }
    constexpr Lettering kLetters;
    // Half the width is rounded so that the name starts on a whole pixel. "WATCHER" is 10 + 6 * 8
    // + 6 * 5 = 88 wide and starts at 64 - 44 = 20.
    kLetters.Emboss(canvas, {kCentre.x - std::round(kLetters.Width(name) / 2), 110}, name, Ramp::Brass);
    return canvas.ToPalette(4);
}

}  // namespace

// The order of the table matters: the counter starts at 3 and rises with each entry, so WATCHER
// gets three points and BULWARK ten.
void MakeMenuFigures(Game& game) {
    game.Write("gfx/bigbox.lmp", kit::LmpFile(Niche()));
    game.Write("gfx/menuplyr.lmp", kit::LmpFile(Player()));

    // The file names are separate from the names lettered on the shields, so either can change
    // without the other.
    const struct {
        std::string file;
        std::string_view name;
        Ramp field;
    } classes[] = {{"mech3", "WATCHER", Ramp::Teal},  {"spider3", "CLIMBER", Ramp::Moss},
                   {"fallen3", "EXILE", Ramp::Plum},  {"harv3", "REAPER", Ramp::Rust},
                   {"zepe3", "GLIDER", Ramp::Azure},  {"herc3", "CHAMPION", Ramp::Crimson},
                   {"mamu3", "DROVER", Ramp::Timber}, {"heav3", "BULWARK", Ramp::Slate}};
    for (int points = 3; const auto& entry : classes) {
        game.Write("gfx/mech/" + entry.file + ".lmp", kit::LmpFile(Shield(entry.name, entry.field, points++)));
    }
}

}  // namespace sample
