// The shapes and entities that a map is described with.
#include "kit/map.h"

#include <algorithm>
#include <charconv>
#include <numbers>

namespace kit {
namespace {

// The shortest text that reads back as the same number, without an exponent.
std::string NumberText(float number) {
    char text[64];
    // No float needs more than 45 decimals here, so 64 characters hold the longest text with its
    // sign. to_chars adds no zero byte, hence the string made from two pointers.
    return {text, std::to_chars(text, text + sizeof text, number, std::chars_format::fixed).ptr};
}

}  // namespace

Brush& Brush::Paint(Vec3 direction, const Surface& surface) {
    // Normals may have any length; unscaled, a long one could beat one that points closer to the
    // direction. On a tie, the side that was cut first is painted.
    const auto facing = [&](const Side& side) { return Dot(Normalized(side.normal), direction); };
    if (!sides.empty()) std::ranges::max_element(sides, {}, facing)->surface = surface;
    return *this;
}

Brush& Brush::Cut(Vec3 point, Vec3 normal, const Surface& surface) {
    sides.push_back({point, normal, surface});
    return *this;
}

Brush Box(Vec3 mins, Vec3 maxs, const Surface& surface, Contents contents) {
    Brush box{.contents = contents};
    for (const Vec3 axis : {kEast, kNorth, kUp}) box.Cut(maxs, axis, surface).Cut(mins, -axis, surface);
    return box;
}

Brush Room(Vec3 mins, Vec3 maxs, const Surface& surface) { return Box(mins, maxs, surface, Contents::Empty); }

Brush Wedge(Vec3 mins, Vec3 maxs, Vec3 uphill, const Surface& surface, Contents contents) {
    const Vec3 size = maxs - mins;
    // Square to the climb: a box of 128 by 128 by 64 with kEast gives (-64, 0, 128), and the climb
    // is (128, 0, 64). Through the box's centre, this plane meets the low bottom edge and the high
    // top edge.
    const Vec3 slope = kUp * std::abs(Dot(size, uphill)) - uphill * size.z;
    Brush wedge = Box(mins, maxs, surface, contents);
    // The slope replaces the top and the downhill side. If the top stayed, Paint with kUp would
    // pick it and miss the slope. The comparison is exact, so uphill must be one of the four axis
    // constants.
    std::erase_if(wedge.sides, [&](const Brush::Side& side) { return side.normal == kUp || side.normal == -uphill; });
    return wedge.Cut((mins + maxs) / 2, slope, surface);
}

Brush Prism(Vec3 base, float radius, float height, int sides, const Surface& surface, Contents contents) {
    // Rounding makes the sides that face along an axis do so exactly.
    const auto rounded = [](double value) { return static_cast<float>(std::round(value * 4096) / 4096); };
    Brush prism{.contents = contents};
    for (int i = 0; i < sides; ++i) {
        const double angle = 2 * std::numbers::pi * i / sides;
        const Vec3 normal{rounded(std::cos(angle)), rounded(std::sin(angle)), 0};
        prism.Cut(base + normal * radius, normal, surface);
    }
    return prism.Cut(base, kDown, surface).Cut(base + kUp * height, kUp, surface);
}

Key::Key(std::string key, std::string text) : name(std::move(key)), value(std::move(text)) {}

// The number passes through float first: 0.1 is still written as 0.1, but 16777217 becomes
// 16777216.
Key::Key(std::string key, double number) : Key(std::move(key), NumberText(static_cast<float>(number))) {}

Key::Key(std::string key, Vec3 vector)
    : Key(std::move(key), NumberText(vector.x) + " " + NumberText(vector.y) + " " + NumberText(vector.z)) {}

void Map::AddEntity(const std::string& classname, Vec3 origin, std::vector<Key> more_keys) {
    // With an empty shape, Compile carves no model for the entity.
    AddBrushEntity(classname, {}, std::move(more_keys), origin);
}

void Map::AddBrushEntity(const std::string& classname, std::vector<Brush> shape, std::vector<Key> more_keys,
                         std::optional<Vec3> pivot) {
    more_keys.insert(more_keys.begin(), {"classname", classname});
    entities.push_back({std::move(more_keys), std::move(shape), pivot});
}

}  // namespace kit
