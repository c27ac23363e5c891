// Under the observatory: the slope down from the hall, the misty cistern, and the forge with the teleporter.
#include "sample/levels/fittings.h"
#include "sample/levels/start.h"

namespace sample::start {
namespace {

// Adds the rooms below the hall to the map, with kFloor as their common floor level, 128 under the
// hall's. The slope leads from the hall's west aisle to the cistern, and an archway in the
// cistern's north wall leads on to the forge. Rooms that open into each other share a plane or are
// bridged by an archway, as at x -768 and y 128, so their bounds have to change together.
constexpr float kFloor = -128;

void BuildSlope(kit::Map& map) {
    // The cut tilts the ceiling 1 in 2, the same as the ramp, so the headroom above the ramp stays
    // 176: from -128 to 48 at x -704, and from 0 to 176 at x -448.
    map.Add(Room({-768, -384, kFloor}, {-448, -256, 176}, "rubble")
                .Paint(kDown, "paving")
                .Cut({-768, 0, 16}, {-1, 0, 2}, "timber"));
    map.Add(kit::Wedge({-704, -384, kFloor}, {-448, -256, 0}, kEast, "paving"));
    AddLantern(map, {{-592, -256, 8}, kSouth});
}

void BuildPool(kit::Map& map) {
    // The rim goes in before the basin is cut, so that 16 of it is left all round, level with the
    // floor.
    map.Add(Box({-1264, -464, kFloor - 16}, {-912, -48, kFloor}, "trim"));
    map.Add(Room({-1248, -448, -256}, {-928, -64, kFloor}, "tiles"));
    AddStairs(map, {-1152, -192, -256}, {-1024, -64, kFloor}, kNorth, "moulding", "trim");
    map.Add(Box({-1248, -448, -256}, {-928, -64, kPoolSurface}, "*water", Contents::Water));
    map.Add(kit::Light{.origin = {-1088, -320, -190}, .radius = 520, .color = kTealLight, .brightness = 1.1f});
}

void BuildCistern(kit::Map& map) {
    // Three vaults side by side, which rest on two rows of columns.
    map.Add(Room({-1408, -640, kFloor}, {-768, 128, 32}, "rubble").Paint(kDown, "paving").Paint(kUp, "trim"));
    map.Add(Vault({-1264, -640, 32}, {-912, 128, 160}, kNorth, 112, "rubble", "rubble"));
    for (const float x : {-1408.f, -880.f})
        map.Add(Vault({x, -640, 32}, {x + 112, 128, 88}, kNorth, 48, "rubble", "rubble"));
    // The columns stand under the strips 32 wide between the vaults, -1296 to -1264 and -912 to
    // -880. At 160 high they reach from the floor to the foot of the vaults at 32.
    for (const float x : {-1280.f, -896.f}) {
        for (const float y : {-480.f, -224.f, -32.f}) AddColumn(map, {x, y, kFloor}, 12, 160);
    }
    BuildPool(map);
    for (const float y : {-512.f, -256.f, 0.f}) {
        AddNiche(map, {{-1408, y, kFloor + 16}, kEast}, 80, 112, 48, "slate");
        AddCrystal(map, {-1428, y, kFloor + 16});
    }
    for (const float y : {-544.f, -96.f}) AddLantern(map, {{-768, y, -56}, kWest}, 360);
    for (const float y : {-384.f, -128.f}) AddLantern(map, {{-1408, y, -56}, kEast});
    for (const float x : {-1200.f, -976.f}) AddLantern(map, {{x, 128, -56}, kSouth});
    map.AddEntity("prop_mist", {-1088, -320, kPoolSurface + 8});
    AddPanel(map, {{-1088, -640, 32}, kNorth}, 64, 64, -8, "window");
    AddPanel(map, {{-1088, -640, kFloor}, kNorth}, 32, 128, 4, "conduit");
    map.Add(kit::Light{.origin = {-1088, -560, 40}, .radius = 420, .color = kWindowLight, .brightness = 1});
}

void BuildForge(kit::Map& map) {
    map.Add(Vault({-1312, 176, kFloor}, {-864, 576, 128}, kNorth, 112, "slate", "rubble").Paint(kDown, "paving"));
    AddArchway(map, {{-1088, 128, kFloor}, kSouth}, 128, 152, 48, "paving");
    for (const float side : {-1.f, 1.f}) {
        const WallPlace wall{{-1088 + side * 224, 376, kFloor}, kWest * side};
        // The kerb comes first, then the trench is cut into it, and the lava is added last, up to
        // 12, which is 4 below the kerb's top. The trench stops 16 short of the kerb's front and
        // ends.
        map.Add(Block(wall.At(-144, 0, 0), wall.At(144, 96, 16), "moulding").Paint(kUp, "trim"));
        map.Add(Block(wall.At(-128, 0, -16), wall.At(128, 80, 16), "rubble", Contents::Empty));
        map.Add(Block(wall.At(-128, 0, -16), wall.At(128, 80, 12), "*lava", Contents::Lava));
        for (const float along : {-72.f, 72.f}) {
            AddPanel(map, {wall.At(along, 0, 0), wall.normal}, 32, 128, 4, "conduit");
            map.Add(kit::Light{
                .origin = wall.At(along, 48, 44), .radius = 340, .color = {1, 0.42f, 0.14f}, .brightness = 1.1f});
        }
    }
    AddPortal(map, {{-1088, 576, kFloor}, kSouth}, "zone_teleport", {"target", "terrace"});
}

}  // namespace

void BuildUndercroft(kit::Map& map) {
    BuildCistern(map);
    BuildSlope(map);
    BuildForge(map);
}

}  // namespace sample::start
