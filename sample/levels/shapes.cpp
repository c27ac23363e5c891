// Builds the shapes of architecture out of the kit's convex brushes.
#include "sample/levels/shapes.h"

#include <numbers>

namespace sample {
namespace {

// Turns corners, radii and directions into convex brushes. The functions named Add put them
// straight into a map, while the others return a brush or a surface for the caller to use. Curves
// have one source: OnArch gives points, CutHalfArch slices facets through them, and Vault and Dome
// are shaped by it; archways and niches are vaults in their turn. Openings are empty brushes, so
// they must be added after the solid they pierce.
constexpr int kArchSegments = 3;  // In each half.
constexpr float kStepHeight = 16;
constexpr float kFrameWidth = 12;
constexpr float kFrameDepth = 8;

// A point of a quarter ellipse, in whole units: `x` across and `z` up.
Vec3 OnArch(int segment, float half_width, float rise) {
    const float angle = std::numbers::pi_v<float> / 2 * static_cast<float>(segment) / kArchSegments;
    // Neighbouring facets use the same rounded point and so meet exactly. For 64 by 64 the points
    // are (64, 0), (55, 32), (32, 55) and (0, 64).
    return {std::round(half_width * std::cos(angle)), 0, std::round(rise * std::sin(angle))};
}

// Rounds off one upper edge of a brush. `spring` is the middle of the arch's chord.
void CutHalfArch(Brush& brush, Vec3 spring, Vec3 outwards, float half_width, float rise, const Surface& surface) {
    for (int segment = 0; segment < kArchSegments; ++segment) {
        const Vec3 low = OnArch(segment, half_width, rise), high = OnArch(segment + 1, half_width, rise);
        // The normal is the chord turned a quarter outwards, and need not have unit length: from
        // (64, 0) to (55, 32) it is 32 outwards and 9 up.
        brush.Cut(spring + outwards * low.x + kUp * low.z, outwards * (high.z - low.z) + kUp * (low.x - high.x),
                  surface);
    }
}

}  // namespace

Brush Block(Vec3 corner, Vec3 opposite, const Surface& surface, Contents contents) {
    return Box(Min(corner, opposite), Max(corner, opposite), surface, contents);
}

Brush Slab(Vec3 base, float half_width, float height, const Surface& surface) {
    return Box(base - Vec3{half_width, half_width, 0}, base + Vec3{half_width, half_width, height}, surface);
}

Brush Vault(Vec3 corner, Vec3 opposite, Vec3 along, float rise, const Surface& walls, const Surface& ceiling) {
    const Vec3 mins = Min(corner, opposite), maxs = Max(corner, opposite), across = Cross(along, kUp);
    const Vec3 spring{(mins.x + maxs.x) / 2, (mins.y + maxs.y) / 2, maxs.z - rise};
    Brush vault = Room(mins, maxs, walls);
    // The flat top goes, because the facets of the two halves close the vault and meet at the
    // crown, at maxs.z.
    std::erase_if(vault.sides, [](const Brush::Side& side) { return side.normal == kUp; });
    for (const Vec3 outwards : {across, -across}) {
        CutHalfArch(vault, spring, outwards, std::abs(Dot(maxs - mins, across)) / 2, rise, ceiling);
    }
    return vault;
}

Brush Beam(Vec3 from, Vec3 to, float radius, int sides, const Surface& surface, Contents contents) {
    // The bar must not be upright: the cross product with kUp would be zero and give no direction
    // for `right`.
    const Vec3 axis = Normalized(to - from), right = Normalized(Cross(axis, kUp)), up = Cross(right, axis);
    // An upright prism's sides, turned to lie along the axis.
    Brush beam = Prism({}, radius, VectorLength(to - from), sides, surface, contents);
    const auto turned = [&](Vec3 v) { return right * v.x + up * v.y + axis * v.z; };
    for (Brush::Side& side : beam.sides) side = {from + turned(side.point), turned(side.normal), surface};
    return beam;
}

Brush Dome(Vec3 base, float radius, float height, const Surface& surface, Contents contents) {
    Brush dome{.contents = contents};
    // The prism only lends its eight upright directions. The dome starts without sides, gains
    // three facets for each direction, and is closed below by the last cut.
    for (const Brush::Side& side : Prism(base, radius, height, 8).sides) {
        if (side.normal.z == 0) CutHalfArch(dome, base, side.normal, radius, height, surface);
    }
    return dome.Cut(base, kDown, surface);
}

Surface Pinned(std::string texture, Vec3 top_left, Vec3 normal, float scale) {
    const bool flat = normal.z != 0;
    // On a ceiling normal.z is -1, so `down` turns to north and the picture reads properly from
    // below.
    const Vec3 right = flat ? kEast : Cross(kUp, normal), down = flat ? kSouth * normal.z : kDown;
    // The offsets bring the texture's origin to `top_left`. For a floor picture at (-64, -992) and
    // scale 1 they are 64 and -992.
    return {std::move(texture), scale, -Dot(top_left, right) / scale, -Dot(top_left, down) / scale};
}

void AddStairs(kit::Map& map, Vec3 mins, Vec3 maxs, Vec3 uphill, const Surface& risers, const Surface& treads) {
    // Rounded down, so a height that is no multiple of 16 leaves the top step short. A rise of 192
    // over 384 units gives 12 steps with treads of 32.
    const int steps = static_cast<int>((maxs.z - mins.z) / kStepHeight);
    const float tread = std::abs(Dot(maxs - mins, uphill)) / static_cast<float>(steps);
    for (int step = 0; step < steps; ++step) {
        const Vec3 inset = uphill * (tread * static_cast<float>(step));
        // Climbing towards a positive axis moves the low corner, towards a negative one the high
        // corner. Each step reaches to the far end and down to the floor, so there are no hollows.
        Vec3 low = mins + Max(inset, {}), high = maxs + Min(inset, {});
        high.z = mins.z + kStepHeight * static_cast<float>(step + 1);
        map.Add(Box(low, high, risers).Paint(kUp, treads));
    }
}

void AddColumn(kit::Map& map, Vec3 base, float radius, float height) {
    map.Add(Slab(base, radius + 4, 16, "trim"));
    map.Add(Slab(base + kUp * (height - 16), radius + 4, 16, "moulding").Paint(kDown, "trim").Paint(kUp, "trim"));
    // The base and the capital take 16 each out of `height`, which must therefore exceed 32.
    map.Add(Prism(base + kUp * 16, radius, height - 32, 8, "column"));
}

void AddPanel(kit::Map& map, WallPlace place, float width, float height, float depth, const std::string& texture,
              float scale) {
    const bool sunk = depth < 0;
    Brush board = Block(place.At(-width / 2, 0, 0), place.At(width / 2, depth, height), sunk ? "trim" : "brass",
                        sunk ? Contents::Empty : Contents::Solid);
    // A sunk board is empty space, so its picture goes on the back, whose normal points into the
    // wall. The picture is still pinned for a viewer in front.
    map.Add(board.Paint(sunk ? -place.normal : place.normal,
                        Pinned(texture, place.At(-width / 2, 0, height), place.normal, scale)));
}

void AddArchway(kit::Map& map, WallPlace place, float width, float height, float depth, const Surface& floor) {
    const float half = width / 2, outer = half + kFrameWidth;
    // Width and height both grow by 12, so the frame's arch has the same centre as the opening's.
    Brush frame = Vault(place.At(-outer, 0, 0), place.At(outer, kFrameDepth, height + kFrameWidth), place.normal, outer,
                        "trim", "trim");
    // Vault makes empty space, but the frame is stone. It has to be added before the opening,
    // which cuts through it as well.
    frame.contents = Contents::Solid;
    map.Add(frame);
    map.Add(Vault(place.At(-half, -depth, 0), place.At(half, kFrameDepth, height), place.normal, half, "trim", "trim")
                .Paint(kDown, floor));
}

void AddNiche(kit::Map& map, WallPlace place, float width, float height, float depth, const Surface& back) {
    map.Add(
        Vault(place.At(-width / 2, -depth, 0), place.At(width / 2, 0, height), place.normal, width / 2, "trim", "trim")
            .Paint(-place.normal, back));
}

void AddBattlements(kit::Map& map, Vec3 mins, Vec3 maxs, Vec3 along, const Surface& surface) {
    constexpr float kMerlon = 64, kGap = 64;
    const float length = Dot(maxs - mins, along);
    // A merlon is placed only where it fits whole. A length of 320 gets them at 0, 128 and 256;
    // 300 gets the first two and ends bare.
    for (float at = 0; at + kMerlon <= length; at += kMerlon + kGap) {
        map.Add(Box(mins + along * at, maxs - along * (length - at - kMerlon), surface).Paint(kUp, "trim"));
    }
}

}  // namespace sample
