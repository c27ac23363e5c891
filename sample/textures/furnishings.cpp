// The work of smiths, glaziers and weavers: doors, windows, lamps, hangings, books and inlays.
#include <algorithm>
#include <numbers>

#include "sample/textures/material.h"

namespace sample {
namespace {

// Paints each material as a function from a point, in texture units with y pointing down, to a
// texel of color, height and glow. Shapes are distances that are negative inside; Inside and Line
// turn them into coverage from 0 to 1, std::max joins coverages, and Mix lays one texel over
// another, so later layers hide earlier ones. The tables at the end pair the painters with names
// and sizes, and Bake calls them through these.
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// Rounds down and not towards zero, so cells left of the origin keep their full width: -0.5 falls
// into cell -1. Window needs this, as its slanted coordinate b goes below zero.
int Whole(float value) { return static_cast<int>(std::floor(value)); }
// A band centred on the curve where the distance is zero. With a width of 2, coverage is one half
// at 1 unit to either side.
float Line(float distance, float width) { return Inside(std::abs(distance) - width / 2); }
Point From(Point p, float x, float y) { return {p.x - x, p.y - y}; }

// The point turned into the nearest of a number of equal sectors, which lies along x.
Point InSector(Point p, float sectors) {
    // The angle becomes its offset from the nearest sector's middle. With 8 sectors, 50 degrees
    // lies 5 past the one at 45, so a shape drawn once along x appears 8 times.
    const float angle = OffGrid(std::atan2(p.y, p.x), kTurn / sectors);
    return {Radius(p) * std::cos(angle), Radius(p) * std::sin(angle)};
}

float Star(Point p, float radius, float points) {
    const Point ray = InSector(p, points);
    // Each ray is 0.22 * radius to either side at the centre and narrows to nothing at the tip.
    // The second factor trims the faint coverage that the first would leave beyond the tip.
    return Inside(std::abs(ray.y) - 0.22f * (radius - ray.x)) * Inside(ray.x - radius);
}

// Stretching y by 4 draws the noise out into streaks along x. The factor is a whole number, so the
// pattern still repeats every 32 units.
Texel Brass(Point p) { return {Tone(Ramp::Brass, 8.5f + 3 * Mottle({p.x, 4 * p.y}, 32)), 1}; }
Texel Lead() { return {Tone(Ramp::Slate, 2), 0.5f}; }
// The third value is the glow, which puts the glass into the material's glow picture.
Texel Glass(Ramp ramp, float level) { return {Tone(ramp, level), 0, 1}; }
Texel Cloth(Point p, Ramp ramp, float level) {
    return {Tone(ramp, level + 1.5f * Mottle(p, 64) + 0.8f * Hash(Whole(2 * p.x), Whole(2 * p.y)))};
}

// The observatory's badge: a star in a ring.
float Badge(Point p, float radius) {
    return std::max(Star(p, radius, 8), Line(Radius(p) - 0.8f * radius, radius / 12));
}

Texel Stars(Point p) {
    const int column = Whole(p.x / 32), row = Whole(p.y / 32);
    // One star for each cell of 32 units. For a hash from 0 to 1 the centre lies 8 to 24 units in
    // and the radius is at most 7, so no star crosses into the next cell, and neighbours need not
    // be looked at.
    const Point star = From({Wrap(p.x, 32), Wrap(p.y, 32)}, 8 + 16 * Hash(column, row), 8 + 16 * Hash(row + 9, column));
    const Texel night{Lerp(Tone(Ramp::Azure, 5 + 2 * Mottle(p, 128)), Tone(Ramp::Slate, 6), 0.35f)};
    return Mix(night, {Tone(Ramp::Amber, 15), 0.4f}, Star(star, 2.5f + 4.5f * Hash(column + 5, row + 3), 4));
}

Texel Frieze(Point p) {
    const float wave = std::abs(p.y - 8) - 4 * std::abs(std::sin(p.x * kTurn / 32));
    const Texel ground{Tone(Ramp::Teal, wave < 0 ? 9 : 3)};
    // Turning the sign of the distance paints what lies outside: here the strips more than 6 units
    // from the middle line.
    return Mix(ground, Brass(p), std::max(Line(wave, 1), Inside(6 - std::abs(p.y - 8))));
}

Texel Carpet(Point p) {
    // The sum of the two offsets is a distance whose contours are diamonds. The point (32, 40) has
    // a lozenge of 8, below 19, and so gets the slate ground.
    const float across = std::abs(p.x - 32), lozenge = across + std::abs(p.y - 32);
    const Texel ground = across > 24 || lozenge < 19 ? Cloth(p, Ramp::Slate, 3) : Cloth(p, Ramp::Crimson, 3.5f);
    const float border = Inside(std::abs(across - 27.5f) + std::abs(OffGrid(p.y, 8)) - 2);
    return Mix(ground, Cloth(p, Ramp::Brass, 8),
               std::max({Line(across - 24, 1), Line(across - 31, 1), Line(lozenge - 19, 1), border,
                         Star(From(p, 32, 32), 11, 8)}));
}

Texel Banner(Point p) {
    // Negative on the cloth. The slanted term cuts the lower end to a point: the edge is at y =
    // 120 in the middle and near 104 at the sides.
    const float across = std::abs(p.x - 32), hem = std::max(across - 27, p.y - 120 + 0.6f * across);
    Texel texel = Mix(Cloth(p, hem < 0 ? Ramp::Crimson : Ramp::Slate, 4), Cloth(p, Ramp::Brass, 11),
                      std::max({Line(hem, 2), Badge(From(p, 32, 48), 22), Star(From(p, 32, 92), 9, 4)}));
    // Folds that deepen downwards, from about 5 percent of the brightness at the top to about 20
    // at the bottom. The brass rod is laid on afterwards and stays unshaded.
    texel.color *= 1 + 0.16f * std::sin(p.x * kTurn / 18 + p.y / 50) * (0.3f + p.y / 128);
    return Mix(texel, Brass(p), Inside(p.y - 5));
}

Texel Door(Point p) {
    const Point centre = From(p, 64, 64);
    // Distances from the nearest seam between planks and from the middle of the nearer of two
    // straps, 42 units above and below the centre.
    const float plank = std::abs(OffGrid(p.x, 16)), strap = std::abs(std::abs(centre.y) - 42);
    Texel texel{Tone(Ramp::Timber, 5 + 3 * Mottle({8 * p.x, p.y}, 128) - 3 * Inside(plank - 0.5f)),
                0.5f * Smooth(0, 2, plank)};
    texel = Mix(texel, Brass(p),
                std::max(Inside(strap - 4), Inside(59 - std::max(std::abs(centre.x), std::abs(centre.y)))));
    // Rivets raise the height alone and keep the color. The shift by 8 sets them halfway between
    // the seams.
    texel.height += Smooth(2.2f, 0.5f, Radius({OffGrid(p.x + 8, 16), strap}));
    texel = Mix(texel, {Tone(Ramp::Teal, 5)}, Inside(Radius(centre) - 24));
    return Mix(texel, Brass(p), Badge(centre, 30));
}

Texel Books(Point p) {
    constexpr Ramp kBindings[] = {Ramp::Crimson, Ramp::Teal, Ramp::Timber, Ramp::Azure,
                                  Ramp::Sand,    Ramp::Moss, Ramp::Rust};
    const int shelf = Whole(p.y / 32);
    // Height above the shelf's board, which takes the lowest 4 units. The noise bends the count of
    // books so that their widths differ; its y is fixed for a whole shelf, which keeps their sides
    // upright.
    const float up = 28 - Wrap(p.y, 32), along = p.x / 5 + 1.5f * Mottle({p.x, 40.f * static_cast<float>(shelf)}, 128);
    // One hash serves twice: its multiple by 13, wrapped, gives a second number for the height. A
    // chance of 0.5 gives 6.5, then 0.5, and a book 21 units tall.
    const float chance = Hash(Whole(along), shelf), top = 17 + 8 * Wrap(13 * chance, 1);
    // The posts also cover the left and right edges of the texture, where 128 / 5 books do not
    // come out even.
    if (up < 0 || std::abs(OffGrid(p.x, 64)) < 3) return {Tone(Ramp::Timber, 7 + 2 * Mottle(p, 32)), 1.5f};
    if (up > top || chance < 0.06f) return {Tone(Ramp::Timber, 1.5f)};
    const float round = std::sin(Wrap(along, 1) * kTurn / 2);
    const Texel spine{Tone(kBindings[Whole(chance * 97) % std::size(kBindings)], 2.5f + 4.5f * round), round};
    return Mix(spine, Brass(p), round * std::max(Line(up - 3, 0.8f), Line(up - top + 4, 1.6f)));
}

// Two round-headed lights of leaded lozenges.
Texel Window(Point p) {
    // Folding x about the middle makes two lights from one. Holding y at 0 below the arch turns
    // the circle's sides into straight ones.
    const Point light{std::abs(p.x - 32) - 15, std::min(p.y - 16, 0.f)};
    const float frame = std::max(Radius(light) - 12.5f, p.y - 61), a = p.x + p.y / 2, b = p.x - p.y / 2;
    const float chance = Hash(Whole(a / 8), Whole(b / 8));
    const Texel pane = chance < 0.2f ? Glass(Ramp::Amber, 14) : Glass(Ramp::Azure, 12 + 3 * chance - p.y / 32);
    const Texel leaded =
        Mix(pane, Lead(), std::max({Line(OffGrid(a, 8), 0.9f), Line(OffGrid(b, 8), 0.9f), Line(frame, 2)}));
    // The glass reaches 1 unit past the frame's line, so that the whole width of its lead is kept.
    return Mix({Tone(Ramp::Stone, 9 + 2 * Mottle(p, 32)), 1.5f}, leaded, Inside(frame - 1));
}

Texel Rose(Point p) {
    const Point centre = From(p, 64, 64), ray = InSector(centre, 12);
    const float radius = Radius(centre), shimmer = 3 * Cobbles(p, 8, 128).chance;
    // Shrinking x by 0.45 makes the petal an oval, about 15.6 units long to either side of its
    // middle and 7 wide.
    const float petal = Radius({(ray.x - 31) * 0.45f, ray.y}) - 7, roundel = Radius({ray.x - 53, ray.y}) - 7;
    Texel glass = Glass(Ramp::Azure, 6 + shimmer);
    if (petal < 0) glass = Glass(Ramp::Teal, 11.5f + shimmer);
    if (roundel < 0) glass = Glass(roundel < -3.5f ? Ramp::Amber : Ramp::Crimson, 11 + shimmer);
    if (radius < 14) glass = Glass(Ramp::Amber, 10 + 5 * Star(centre, 14, 8));
    // Follows the border between two of the 12 sectors, 15 degrees from the middle of each.
    const float spoke = radius > 14 ? Line(std::abs(ray.y) - ray.x * std::tan(kTurn / 24), 1.6f) : 0;
    return Mix(glass, Lead(),
               std::max({Line(petal, 1.6f), Line(roundel, 1.6f), Line(radius - 14, 2), Inside(61 - radius), spoke}));
}

Texel Lantern(Point p) {
    const Point centre = From(p, 8, 17);
    const Texel flame{Lerp(Tone(Ramp::Fire, 15), Tone(Ramp::Fire, 8), Clamp01(Radius({centre.x, centre.y / 2}) / 8)), 0,
                      1};
    return Mix(Brass(p), flame,
               Inside(std::max(std::abs(centre.x) - 6, std::abs(centre.y) - 12)) * (1 - Line(centre.y + 6, 1)));
}

// A chart of the planets' paths, inlaid in a floor.
Texel Chart(Point p) {
    const Point centre = From(p, 64, 64);
    const float radius = Radius(centre);
    float inlay = std::max({Badge(centre, 16), Line(radius - 60, 2), Line(radius - 53, 1),
                            Inside(61 - std::max(std::abs(centre.x), std::abs(centre.y)))});
    // 48 marks, kept between the two rings: the second band is 7 wide around 56.5, so it spans 53
    // to 60.
    inlay = std::max(inlay, Line(InSector(centre, 48).y, 0.8f) * Line(radius - 56.5f, 7));
    for (const float orbit : {24.f, 34.f, 44.f}) {
        // The radius doubles as an angle in radians, which spreads the planets out. For 24 it
        // comes to about 295 degrees.
        const Point planet = From(centre, orbit * std::cos(orbit), orbit * std::sin(orbit));
        inlay = std::max({inlay, Line(radius - orbit, 0.7f), Inside(Radius(planet) - 3)});
    }
    return Mix({Tone(radius < 60 ? Ramp::Azure : Ramp::Slate, 3.5f + 2 * Mottle(p, 64))}, Brass(p), inlay);
}

// A glass pipe. A texture script makes its contents flow.
Texel Conduit(Point p) {
    const float across = std::abs(p.x - 16);
    // Both scales fit the 32 by 64 texture a whole number of times, so the flow has no seam when
    // it moves.
    const Texel flow = Glass(Ramp::Teal, 7 + 10 * Mottle({2 * p.x, p.y}, 64) - across / 3);
    return Mix({Tone(Ramp::Brass, 11 - std::abs(across - 12)), 1}, flow, Inside(across - 9));
}

// Four signs, of which one is alight.
template <int kAlight>
Texel Runes(Point p) {
    const int sign = Whole(p.y / 16);
    const Point centre{p.x - 8, Wrap(p.y, 16) - 8};
    // Signs from the top down have 3, 4, 5 and 6 sides. Swapping x and y turns a flat side to the
    // bottom.
    const Point corner = InSector({centre.y, centre.x}, static_cast<float>(3 + sign));
    const float stroke = std::max(Line(corner.x - 4, 1.2f), Inside(Radius(centre) - 1.2f));
    // Counts from the bottom, so the light climbs as the engine steps through "+0runes" to
    // "+3runes".
    return Mix({Tone(Ramp::Slate, 3)}, Glass(Ramp::Teal, 3 - sign == kAlight ? 15 : 8.5f), stroke);
}

Texel Mirror(Point p) { return {Tone(Ramp::Slate, 11 + 2 * Mottle(p, 64))}; }

// Bright threads where the noise crosses its middle.
float Threads(Point p, float width) { return Smooth(width, 0, std::abs(Mottle(p, 64) - 0.5f)); }

Texel Water(Point p) {
    return {Tone(Ramp::Teal, 6 + 2 * Mottle({p.y, p.x}, 64) + 3 * Smooth(2, 0, Cobbles(p, 16, 64).edge))};
}
Texel Lava(Point p) {
    return {
        Tone(Ramp::Fire, 3 + 4 * Mottle(p, 32) + 9 * Smooth(4, 0, Cobbles(p, 16, 64).edge) * (0.4f + Mottle(p, 64)))};
}
Texel Teleport(Point p) {
    return {Lerp(Tone(Ramp::Azure, 3 + 4 * Mottle({p.y, p.x}, 64)), Tone(Ramp::Teal, 14), Threads(p, 0.12f))};
}

constexpr Material kFurnishings[] = {
    {"brass", 32, 32, Brass},      {"stars", 128, 128, Stars},    {"frieze", 32, 16, Frieze},
    {"carpet", 64, 64, Carpet},    {"banner", 64, 128, Banner},   {"door", 128, 128, Door},
    {"books", 128, 128, Books},    {"window", 64, 64, Window},    {"rose", 128, 128, Rose},
    {"lantern", 16, 32, Lantern},  {"chart", 128, 128, Chart},    {"conduit", 32, 64, Conduit},
    {"+0runes", 16, 64, Runes<0>}, {"+1runes", 16, 64, Runes<1>}, {"+2runes", 16, 64, Runes<2>},
    {"+3runes", 16, 64, Runes<3>}, {"mirror", 64, 64, Mirror},
};
// The engine treats a texture whose name starts with an asterisk as a liquid.
constexpr Material kLiquids[] = {{"*water", 64, 64, Water}, {"*lava", 64, 64, Lava}, {"*teleport", 64, 64, Teleport}};

}  // namespace

std::span<const Material> Furnishings() { return kFurnishings; }

std::span<const Material> Liquids() { return kLiquids; }

}  // namespace sample
