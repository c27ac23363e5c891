// What the buildings are made of: masonry, floors, mouldings, timber and roofs.
#include <algorithm>
#include <numbers>

#include "sample/textures/material.h"

namespace sample {
namespace {

// Computes colour and relief for building surfaces, one function per material, with tables at the
// end that give each its name and size. The patterns of laid stones ask Courses or Cobbles which
// stone lies under the point and pass that cell to Laid, which adds shade, bevel and mortar; Mossy
// may then tint the outcome. Nothing is remembered between points, so they can be asked for in any
// order. For a texture to join up with its own copies, the periods used in it must divide its
// size.
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// From -0.5 to 0.5: stains, and the pitting of the surface.
float Stain(Point p, float period) { return Mottle(p, period) - 0.5f; }
// Swapping and shifting the axes keeps the pits from lining up with the stains, which come from
// the same noise.
float Pitting(Point p) { return Mottle({p.y + 11, p.x}, 32) - 0.5f; }

// A bevelled, weathered stone in its bed of mortar.
Texel Laid(Point p, Cell cell, Ramp ramp, float level, float bevel) {
    // The pits move the joint by up to 0.6 units either way, which makes the outline of the stone
    // ragged.
    const float edge = cell.edge + 1.2f * Pitting(p);
    // Each stone reads the stains at a place of its own, so they break off at the joints instead
    // of running across the wall.
    const Point own{p.x + 97 * cell.chance, p.y + 53 * cell.chance};
    // Chance shifts the shade by up to 1.1, stains by 1 and pits by 0.5: a level of 10.5 ends up
    // between 7.9 and 13.1.
    const float shade = level + 2.2f * (cell.chance - 0.5f) + 2 * Stain(own, 128) + Pitting(p);
    const Texel stone{Tone(ramp, shade - Smooth(5, 0, edge)),
                      bevel * (Smooth(0, 2 * bevel, edge) + Stain(own, 64)) + 0.7f * Pitting(p)};
    // Mortar keeps the default height of 0, below the face of the stone. Its tone follows the
    // level: 10.5 gives about 4.8.
    return Mix(stone, {Tone(Ramp::Stone, level / 2.2f)}, Inside(edge - 0.6f));
}

Texel Mossy(Texel texel, Point p, float amount) {
    // The amount shifts the threshold: at -0.05 the noise must pass 0.55 before anything grows.
    // The colour is covered by 0.7 at most, so the stone still shows, and the relief stays as it
    // was.
    const float growth = Smooth(0.5f, 0.9f, Mottle({p.y, p.x}, 128) + 0.4f * Pitting(p) + amount);
    texel.color = Lerp(texel.color, Tone(Ramp::Moss, 5 + 4 * Pitting(p)), 0.7f * growth);
    return texel;
}

Texel Ashlar(Point p) {
    const Cell cell = Courses(p, 64, 32, 128);
    // The same stone is laid in both ramps and mixed, with 0.15 to 0.45 of sand. Wrapping seven
    // times the chance keeps this share from simply following the brightness, which also comes
    // from the chance.
    return Mix(Laid(p, cell, Ramp::Stone, 10.5f, 1.2f), Laid(p, cell, Ramp::Sand, 9, 1.2f),
               0.15f + 0.3f * Wrap(7 * cell.chance, 1));
}

Texel Slate(Point p) { return Laid(p, Courses(p, 32, 16, 128), Ramp::Slate, 8.5f, 1); }

Texel Rubble(Point p) {
    // Doubling the height makes the stones half as tall as they are wide, and the wrap keeps the
    // point within the period. Distances are now true across but doubled upwards, so the next line
    // scales the edge by 0.7 as a compromise.
    const Cell cell = Cobbles({p.x, Wrap(2 * p.y, 128)}, 32, 128);
    return Mossy(Laid(p, {cell.edge * 0.7f, cell.chance}, Ramp::Stone, 8.5f, 1.6f), p, -0.05f);
}

Texel Paving(Point p) {
    const Cell cell = Cobbles(p, 32, 128);
    // The amount runs from 0.2 at a joint to -0.3 from 2.5 units inwards, so the moss spreads out
    // of the joints.
    return Mossy(Laid(p, cell, Ramp::Stone, 9.5f, 0.8f), p, 0.5f * Smooth(2.5f, 0, cell.edge) - 0.3f);
}

// Pale octagons of marble, with squares of slate between them.
Texel Tiles(Point point) {
    // The pattern is laid out over 128 units and shrunk by half to fit the 64 of the texture.
    const Point p{2 * point.x, 2 * point.y};
    const float x = std::abs(OffGrid(p.x, 64)), y = std::abs(OffGrid(p.y, 64));
    // Negative inside the small square around each crossing of the grid; 0.7 roughly turns the sum
    // of x and y into a distance. Inside it, 9 replaces the distance to the grid lines, which
    // would otherwise cut the square into four.
    const float diamond = (x + y - 15) * 0.7f, joint = std::min(std::abs(diamond), diamond < 0 ? 9 : std::min(x, y));
    // Thin lines where the noise passes through its middle value.
    const float vein = Smooth(0.05f, 0, std::abs(Stain({p.x + p.y, p.y}, 128)));
    const bool alternate = (p.x < 64) != (p.y < 64);
    Texel tile{
        Tone(alternate ? Ramp::Stone : Ramp::Slate, (alternate ? 10.5f : 8.5f) + 2 * Stain(p, 64) - 0.7f * vein)};
    if (diamond < 0) tile.color = Tone(Ramp::Teal, 5 + 3 * Stain(p, 32));
    tile.height = 0.6f * Smooth(0, 1.5f, joint);
    return Mix(tile, {Tone(Ramp::Stone, 4)}, Inside(joint - 0.4f));
}

Texel Plain(Point p) { return {Tone(Ramp::Stone, 11 + 1.6f * Stain(p, 64) + Pitting(p)), 0.5f * Pitting(p)}; }

Texel Trim(Point p) {
    const float joint = std::abs(OffGrid(p.y, 32));
    return Mix(Plain(p), {Tone(Ramp::Stone, 7), -0.5f}, Inside(joint - 0.3f));
}

// A fillet over a row of dentils over a bead.
Texel Moulding(Point p) {
    Texel texel = Plain(p);
    // The band runs from 4.5 to 11.5 units, and gaps 2.6 wide cut it every 8 units, which leaves
    // dentils 5.4 wide.
    const float band = Inside(std::abs(p.y - 8) - 3.5f), gap = band * Inside(std::abs(OffGrid(p.x, 8)) - 1.3f);
    texel.height += 1.2f * Smooth(0, 1.5f, p.y) * Smooth(16, 13, p.y) - 0.8f * band - gap;
    texel.color *= 1 - 0.12f * band - 0.4f * gap;
    return texel;
}

Texel Column(Point p) {
    Texel texel = Plain(p);
    // The sine without its sign touches 0 every 8 units, which makes sharp ridges with a rounded
    // hollow between them: eight flutes across the texture.
    const float flute = std::abs(std::sin(p.x * kTurn / 16));
    texel.height -= 1.6f * flute;
    texel.color *= 1.05f - 0.25f * flute;
    return texel;
}

Texel Timber(Point p) {
    const Cell plank = Courses(p, 64, 16, 64);
    // Stretching y eightfold draws the noise out into grain along the plank, and the chance gives
    // each plank a different stretch of it.
    const float grain = Mottle({p.x + 64 * plank.chance, 8 * p.y}, 64);
    return Mix({Tone(Ramp::Timber, 6.5f + 2 * plank.chance + 3 * grain), 0.8f * Smooth(0, 1.5f, plank.edge)},
               {Tone(Ramp::Timber, 2)}, Inside(plank.edge - 0.4f));
}

// Scales of copper that has turned green.
Texel Roof(Point p) {
    const float row = std::floor(p.y / 16), down = p.y - 16 * row;
    // Every other row is shifted by half a scale. A scale has straight sides for its first 8 units
    // and ends in a half circle. At 12 units down, a point 6 from its middle is inside, with a rim
    // of -0.8; one 7 away is just outside and shows the layer beneath, at height 0.
    const float rim = Radius({OffGrid(p.x + 8 * row, 16), std::max(down - 8, 0.f)}) - 8;
    const float height = rim < 0 ? 1 + down / 16 : 0, shadow = rim < 0 ? 0.5f * Smooth(-1, 0, rim) : Smooth(3, 0, rim);
    const Vec3 copper = Lerp(Tone(Ramp::Teal, 9 + 3 * Stain(p, 64)), Tone(Ramp::Stone, 8), 0.4f + 0.5f * Stain(p, 32));
    return {copper * (1 - 0.45f * shadow), height};
}

Texel Turf(Point p) {
    // One random value for each patch half a unit wide and one tall: at two pixels per unit, a
    // blade one pixel wide and two high.
    const float blades = Hash(static_cast<int>(2 * p.x), static_cast<int>(p.y)) - 0.5f;
    return {Tone(Ramp::Moss, 8 + 2.5f * Stain(p, 128) + 2.5f * Pitting(p) + 2 * blades), 0.4f * blades};
}

Texel Limestone(Point p) { return Laid(p, Courses(p, 64, 32, 128), Ramp::Stone, 12.5f, 1.5f); }

Texel Crag(Point p) {
    // Doubling x makes the rocks taller than wide, and the noise bends their joints by up to 12 of
    // these doubled units.
    const Cell cell = Cobbles({Wrap(2 * p.x + 24 * Stain(p, 128), 128), p.y}, 64, 128);
    const float level = 8 + 2 * cell.chance + 3 * Stain(p, 64) - 2 * Smooth(2, 0, cell.edge);
    const Texel rock{Lerp(Tone(Ramp::Slate, level), Tone(Ramp::Stone, level), 0.7f),
                     2 * Smooth(0, 8, cell.edge) + 5 * Stain(p, 64) + 1.5f * Pitting(p)};
    return Mossy(rock, p, -0.05f);
}

constexpr Material kStonework[] = {
    {"ashlar", 128, 128, Ashlar}, {"slate", 128, 128, Slate},   {"rubble", 128, 128, Rubble},
    {"paving", 128, 128, Paving}, {"tiles", 64, 64, Tiles},     {"moulding", 64, 16, Moulding},
    {"trim", 64, 64, Trim},       {"column", 64, 64, Column},   {"timber", 64, 64, Timber},
    {"roof", 64, 64, Roof},       {"grx_turf", 128, 128, Turf}, {"crag", 128, 128, Crag},
};
constexpr Material kHighland[] = {{"limestone", 128, 128, Limestone}};

}  // namespace

std::span<const Material> Stonework() { return kStonework; }

std::span<const Material> Highland() { return kHighland; }

}  // namespace sample
