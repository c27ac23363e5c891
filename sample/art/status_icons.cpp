// The status bar's icons: weapons, ammunition, armour, items, and the keeper's helmet as the face.
#include "sample/art/canvas.h"
#include "sample/game.h"

namespace sample {
namespace {

using kit::Ramp;
using Path = std::vector<Point>;

// The near-black that edges filled shapes and also draws chevrons, token signs, cracks and the
// helmet's visor slot.
const Vec3 kInk = {8, 10, 14};

// Shades from tone 14 at the top to tone 5 at `height`. A height greater than the drawing keeps
// the bottom edge from reaching the darkest tone, as the ammunition does with 30.
Paint Metal(Ramp ramp, float height = 24) { return Gradient(0, Tone(ramp, 14), height, Tone(ramp, 5)); }

// A filled shape with a dark edge.
void Solid(Canvas& canvas, Path corners, const Paint& paint) {
    // The first corner is repeated at the end so that the stroke closes. `corners` must not be
    // empty, since front() on an empty vector is undefined.
    Path outline = corners;
    outline.push_back(corners.front());
    // The edge goes down before the fill, which then covers the part of the line that lies inside
    // the shape. In the other order the line would eat into small shapes.
    canvas.Stroke(outline, 2, kInk);
    canvas.Polygon(corners, paint);
}

// Names are not checked for duplicates: each call appends one more lump.
void Add(Game& game, const std::string& name, const Canvas& canvas) {
    game.gfx_lumps.push_back(kit::PictureLump(name, canvas.ToPalette()));
}

struct Weapon {
    const char* name;
    Ramp accent;
    int barrels;
    // Thickness of one barrel, which also sets the spacing between barrels.
    float bore;
    int width = 24;
};

// Each entry becomes seven lumps: put away, in hand, and five steps of the pick-up flash.
// AddWeapons puts a prefix ending in "_" before the name, so the names here must not carry one.
constexpr Weapon kWeapons[] = {
    {"shotgun", Ramp::Blood, 1, 2},    {"sshotgun", Ramp::Blood, 2, 2}, {"nailgun", Ramp::Grey, 2, 1.2f},
    {"snailgun", Ramp::Grey, 3, 1.2f}, {"rlaunch", Ramp::Moss, 1, 4},   {"srlaunch", Ramp::Amber, 1, 5.5f},
    {"lightng", Ramp::Teal, 3, 1, 48}, {"laser", Ramp::Crimson, 2, 1},  {"mjolnir", Ramp::Azure, 1, 7},
    {"gren_prox", Ramp::Moss, 2, 3},   {"prox_gren", Ramp::Rust, 2, 3}, {"prox", Ramp::Rust, 1, 4},
};

// These names are used whole as lump names, and each weapon gets a single icon, drawn as if in
// hand.
constexpr Weapon kExtraWeapons[] = {
    {"r_lava", Ramp::Fire, 2, 1.2f},   {"r_superlava", Ramp::Fire, 3, 1.2f}, {"r_gren", Ramp::Plum, 1, 4},
    {"r_multirock", Ramp::Plum, 2, 3}, {"r_plasma", Ramp::Azure, 3, 1, 48},
};

// `light` runs from 0 for a weapon that is put away to 1 for the one in hand, and on for the flash of a pick-up.
Canvas WeaponIcon(const Weapon& weapon, float light) {
    Canvas canvas(weapon.width, 16);
    // A wider icon lengthens the barrels and the underline alone: the muzzle is at 20 for a width
    // of 24 and at 44 for 48. Stock and body have fixed coordinates.
    const auto muzzle = static_cast<float>(weapon.width) - 4;
    // The amber underline is missing at light 0, so a weapon that is put away differs by more than
    // its shade.
    if (light > 0) canvas.Stroke({{2, 14.5f}, {muzzle + 2, 14.5f}}, 1, Tone(Ramp::Amber, 15));

    // Light 0 gives 9 and light 1 gives 13. From 1.5 upwards the level stays at 15, so the first
    // flash step, at 1.65, is capped.
    const float level = std::min(9 + 4 * light, 15.f);
    canvas.Stroke({{7, 7}, {5, 12}}, 3, Tone(Ramp::Timber, level));
    for (int barrel = 0; barrel < weapon.barrels; ++barrel) {
        // Spreads the barrels evenly about y = 6. Three of bore 1.2 are 2.1 apart, at 3.9, 6 and
        // 8.1. The division must be in floating point: with two barrels an integer 1 / 2 would be
        // 0 and push the pair off centre.
        const float y = 6 + (barrel - (weapon.barrels - 1) / 2.f) * (weapon.bore + 0.9f);
        canvas.Stroke({{10, y}, {muzzle, y}}, weapon.bore, Tone(light > 1 ? Ramp::Sand : Ramp::Slate, level + 1));
    }
    // Drawn after the barrels to hide their rear ends, which start at x = 10, inside the body.
    Solid(canvas, {{3, 4.5f}, {5, 3}, {12, 3}, {13, 9}, {3, 9}}, Tone(Ramp::Brass, level));
    canvas.Disc({8.5f, 6}, 1.8f, Tone(weapon.accent, level + 2));
    return canvas;
}

void AddWeapons(Game& game) {
    for (const Weapon& weapon : kWeapons) {
        const std::string name = std::string("_") + weapon.name;
        Add(game, "inv" + name, WeaponIcon(weapon, 0));
        Add(game, "inv2" + name, WeaponIcon(weapon, 1));
        // The light falls from 1.65 to 0.25 in steps of 0.35. Steps 1 and 2 are above 1 and so get
        // sand-coloured barrels; the rest are slate.
        for (int step = 1; step <= 5; ++step)
            Add(game, "inva" + std::to_string(step) + name, WeaponIcon(weapon, 2 - step * 0.35f));
    }
    for (const Weapon& weapon : kExtraWeapons) Add(game, weapon.name, WeaponIcon(weapon, 1));
}

// Rounds side by side, each with a brass base and a tip that rises by `point`.
Canvas AmmoIcon(Ramp ramp, int rounds, float point) {
    Canvas canvas(24, 24);
    // Shares 18 units among the rounds, so more rounds means thinner ones. The gap of 1.8 comes
    // out of each share, so ten or more rounds would leave no width.
    const float pitch = 18.f / rounds;
    for (int round = 0; round < rounds; ++round) {
        // Three rounds start at 3.8, 9.8 and 15.8, each 4.2 wide. The last one ends at 20 whatever
        // the count, which keeps the margins even.
        const float left = 3.8f + round * pitch;
        const float right = left + pitch - 1.8f;
        Solid(canvas, {{left, 4 + point}, {(left + right) / 2, 4}, {right, 4 + point}, {right, 21}, {left, 21}},
              Metal(ramp, 30));
        // Painted over the lowest four units of the round. `point` has to stay below 13, or the
        // shoulders would sink into the base at y = 17.
        canvas.Polygon({{left, 17}, {right, 17}, {right, 21}, {left, 21}}, Tone(Ramp::Brass, 11));
    }
    return canvas;
}

Canvas ShieldIcon(Ramp ramp, int chevrons, int pixels = 24) {
    // The drawing is laid out in 24 by 24 units at any pixel size, so the 16-pixel shields share
    // these corners.
    Canvas canvas(pixels, pixels, {24, 24});
    Solid(canvas, {{4, 5}, {12, 3}, {20, 5}, {20, 13}, {17, 18.5f}, {12, 22}, {7, 18.5f}, {4, 13}}, Metal(ramp));
    for (int i = 0; i < chevrons; ++i) {
        // Keeps the stack centred on 10.5: one chevron sits there, two at 8.7 and 12.3, three at
        // 6.9, 10.5 and 14.1.
        const float y = 10.5f - 1.8f * (chevrons - 1) + 3.6f * i;
        canvas.Stroke({{8, y}, {12, y + 2.5f}, {16, y}}, 1.5f, kInk);
    }
    return canvas;
}

Canvas KeyIcon(Ramp ramp) {
    Canvas canvas(16, 16);
    canvas.Ring({4.5f, 6}, 2.6f, 1.8f, Tone(ramp, 14));
    // One stroke makes the shaft and, by turning down at the end, the longer tooth. The shorter
    // tooth is added below.
    canvas.Stroke({{7, 6}, {14, 6}, {14, 9}}, 1.8f, Tone(ramp, 12));
    canvas.Stroke({{11, 6}, {11, 8.5f}}, 1.4f, Tone(ramp, 12));
    return canvas;
}

// A power-up: a sign on a coloured disc.
Canvas Token(Ramp ramp, const Path& sign) {
    Canvas canvas(16, 16);
    canvas.Disc({8, 8}, 7, Metal(ramp, 16));
    // The path is not closed here. A sign that should be a closed outline repeats its first point,
    // as the eye of "sb_invis" does, while "sb_quad" stays an open zigzag.
    canvas.Stroke(sign, 1.6f, kInk);
    return canvas;
}

Canvas SigilIcon(Ramp ramp) {
    Canvas canvas(8, 16);
    canvas.Polygon({{4, 2}, {7, 8}, {4, 14}, {1, 8}}, Metal(ramp, 20));
    return canvas;
}

// The more wounds, the duller the metal and the more it is cracked.
Canvas Helmet(Ramp metal, Ramp visor, int wounds = 0, bool wincing = false) {
    // One crack per wound, added in this order, so a worse face keeps the cracks of the milder
    // ones. There are four, so `wounds` must stay within 0 to 4; a fifth needs another entry.
    const Path cracks[] = {{{16, 3}, {14, 6}, {16, 8}},
                           {{5, 14}, {8, 16}, {7, 19}},
                           {{8, 3}, {9, 6}, {7, 8}},
                           {{19, 14}, {15, 17}, {16, 21}}};

    Canvas canvas(24, 24);
    Solid(canvas, {{4, 9}, {6.5f, 4}, {12, 2}, {17.5f, 4}, {20, 9}, {19.5f, 18}, {15, 22.5f}, {9, 22.5f}, {4.5f, 18}},
          Gradient(2, Tone(metal, 14.f - wounds), 23, Tone(metal, 7.f - wounds)));
    canvas.Stroke({{12, 2.5f}, {12, 8}}, 1.6f, Tone(metal, 15));
    canvas.Polygon({{5, 9}, {19, 9}, {18.5f, 14}, {13.5f, 14.5f}, {13.5f, 21}, {10.5f, 21}, {10.5f, 14.5f}, {5.5f, 14}},
                   kInk);

    const Vec3 glow = Tone(wincing ? Ramp::Blood : visor, 15);
    // Lifts the outer end of each eye and lowers the inner one by the same amount. A wince slants
    // the eyes by 2.4 units, against 0.6 at rest.
    const float droop = wincing ? 1.2f : 0.3f;
    canvas.Stroke({{7.2f, 11.6f - droop}, {10, 11.6f + droop}}, 1.8f, glow);
    canvas.Stroke({{16.8f, 11.6f - droop}, {14, 11.6f + droop}}, 1.8f, glow);
    for (int i = 0; i < wounds; ++i) canvas.Stroke(cracks[i], 1, kInk);
    return canvas;
}

void AddFaces(Game& game) {
    for (int wounds = 0; wounds < 5; ++wounds) {
        // The visor turns amber at three wounds, which is "face4". The wincing faces ignore this
        // colour, since Helmet lights their eyes in blood red.
        const Ramp visor = wounds < 3 ? Ramp::Teal : Ramp::Amber;
        Add(game, "face" + std::to_string(wounds + 1), Helmet(Ramp::Brass, visor, wounds));
        Add(game, "face_p" + std::to_string(wounds + 1), Helmet(Ramp::Brass, visor, wounds, true));
    }
    Add(game, "face_invis", Helmet(Ramp::Slate, Ramp::Teal));
    Add(game, "face_invul2", Helmet(Ramp::Amber, Ramp::Fire));
    Add(game, "face_inv2", Helmet(Ramp::Slate, Ramp::Fire));
    Add(game, "face_quad", Helmet(Ramp::Azure, Ramp::Grey));
}

}  // namespace

void MakeStatusIcons(Game& game) {
    AddWeapons(game);
    AddFaces(game);
    // Each icon is drawn while this table is built, and the loop below then adds them in table
    // order.
    const std::pair<const char*, Canvas> icons[] = {
        {"sb_shells", AmmoIcon(Ramp::Blood, 3, 1)},
        {"sb_nails", AmmoIcon(Ramp::Grey, 4, 7)},
        {"sb_rocket", AmmoIcon(Ramp::Amber, 2, 5)},
        {"sb_cells", AmmoIcon(Ramp::Teal, 2, 0.5f)},
        {"r_ammolava", AmmoIcon(Ramp::Fire, 4, 7)},
        {"r_ammomulti", AmmoIcon(Ramp::Plum, 3, 5)},
        {"r_ammoplasma", AmmoIcon(Ramp::Azure, 2, 0.5f)},
        {"sb_armor1", ShieldIcon(Ramp::Teal, 1)},
        {"sb_armor2", ShieldIcon(Ramp::Amber, 2)},
        {"sb_armor3", ShieldIcon(Ramp::Blood, 3)},
        {"sb_eshld", ShieldIcon(Ramp::Plum, 1, 16)},
        {"r_shield1", ShieldIcon(Ramp::Azure, 1, 16)},
        {"sb_key1", KeyIcon(Ramp::Grey)},
        {"sb_key2", KeyIcon(Ramp::Brass)},
        {"sb_invis", Token(Ramp::Slate, {{3, 8}, {8, 5}, {13, 8}, {8, 11}, {3, 8}})},
        {"sb_invuln", Token(Ramp::Amber, {{4, 11}, {4, 5}, {6, 8}, {8, 4}, {10, 8}, {12, 5}, {12, 11}, {4, 11}})},
        {"sb_suit", Token(Ramp::Moss, {{8, 3.5f}, {11, 9.5f}, {8, 12}, {5, 9.5f}, {8, 3.5f}})},
        {"sb_quad", Token(Ramp::Azure, {{10, 3}, {5.5f, 8}, {10.5f, 8}, {6, 13}})},
        {"sb_wsuit", Token(Ramp::Teal, {{3, 9}, {5.5f, 6}, {8, 9}, {10.5f, 6}, {13, 9}})},
        {"r_agrav1", Token(Ramp::Sand, {{4, 8}, {8, 4}, {8, 13}, {8, 4}, {12, 8}})},
        {"sb_sigil1", SigilIcon(Ramp::Teal)},
        {"sb_sigil2", SigilIcon(Ramp::Amber)},
        {"sb_sigil3", SigilIcon(Ramp::Plum)},
        {"sb_sigil4", SigilIcon(Ramp::Blood)},
    };
    for (const auto& [name, icon] : icons) Add(game, name, icon);
}

}  // namespace sample
