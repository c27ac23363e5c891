// The observatory's rooms of state: the porch, the great hall with its aisles and dais, and the library.
#include "sample/levels/fittings.h"
#include "sample/levels/start.h"

namespace sample::start {
namespace {

// Adds the ground-floor rooms to a kit::Map as solid and hollow brushes. A hollow that goes
// through something solid has to follow it, so the order of the calls is part of the design.
// BuildHall cuts the nave and then adds its bays, aisles and dais, while archways bridge the walls
// between rooms, as the porch's does from y -640 to the hall's south end at -608. Coordinates are
// absolute, so moving a room means moving whatever it opens into, in the undercroft and the yard
// too.
constexpr float kBay = 192;
constexpr float kArcadeBays[] = {-512, -320, -128, 64};  // Their middles, from south to north.
constexpr float kDaisBays[] = {256, 448};
// Compared for exact equality with the entries of kArcadeBays, so it must be one of them, or
// neither aisle gets its doorway. The slope at x -448 and the library at x 448 are placed to meet
// these doors.
constexpr float kSideDoorBay = -320;

void BuildPorch(kit::Map& map) {
    map.Add(Vault({-144, -896, 0}, {144, -640, 208}, kNorth, 80, "ashlar", "timber").Paint(kDown, "tiles"));
    for (const float side : {-1.f, 1.f}) {
        map.Add(Block({side * 144, -896, 0}, {side * 136, -640, 32}, "slate").Paint(kUp, "trim"));
        map.Add(Block({side * 144, -896, 112}, {side * 136, -640, 128}, "moulding").Paint(kDown, "trim"));
        AddLantern(map, {{side * 108, -640, 64}, kSouth});
        AddLantern(map, {{side * 108, -896, 64}, kNorth}, 220);
    }
    AddPanel(map, {{0, -896, 0}, kNorth}, 128, 128, -8, "door");
    AddArchway(map, {{0, -640, 0}, kSouth}, 144, 168, 32, "tiles");
}

// The nave is first carved to the outline of its ribs; each bay then widens it between two of them.
void BuildNaveBay(kit::Map& map, float y) {
    // A bay is 168 long in a pitch of 192, so 24 of the narrower first carving stays between
    // neighbours as a rib: the bay at 64 ends at 148 and the one at 256 starts at 172. The last
    // bay ends at 532, on the hall's own end wall, so that face is painted as wall and not as rib.
    map.Add(Vault({-192, y - kBay / 2 + 12, 0}, {192, y + kBay / 2 - 12, 464}, kNorth, 144, "ashlar", "stars")
                .Paint(kDown, "tiles")
                .Paint(kNorth, y == kDaisBays[1] ? "ashlar" : "trim")
                .Paint(kSouth, "trim"));
    for (const float side : {-1.f, 1.f}) {
        // The normal points into the room on both sides: west from the east wall, east from the
        // west wall. One set of distances along, out and up then serves both.
        const WallPlace wall{{side * 192, y, 0}, kWest * side};
        map.Add(Block(wall.At(-84, 0, 208), wall.At(84, 6, 224), "frieze").Paint(kDown, "trim").Paint(kUp, "trim"));
        AddPanel(map, {wall.At(0, 0, 240), wall.normal}, 64, 64, -8, "window");
        map.Add(kit::Light{.origin = wall.At(0, 56, 290), .radius = 260, .color = kWindowLight, .brightness = 0.5f});
    }
}

void BuildAisle(kit::Map& map, float side) {
    map.Add(Block({side * 224, -608, 0}, {side * 400, 160, 208}, "slate", Contents::Empty)
                .Paint(kDown, "tiles")
                .Paint(kUp, "timber"));
    for (const float y : kArcadeBays) {
        // The opening is 144 wide in a bay of 192, which leaves a pier 48 wide between neighbours.
        map.Add(
            Vault({side * 192, y - 72, 0}, {side * 224, y + 72, 192}, kEast, 72, "trim", "trim").Paint(kDown, "tiles"));
        const WallPlace wall{{side * 400, y, 0}, kWest * side};
        if (y == kSideDoorBay) {
            AddArchway(map, wall, 128, 160, 48, "tiles");
        } else {
            AddNiche(map, {wall.At(0, 0, 32), wall.normal}, 80, 128, 40, "stars");
            AddCrystal(map, wall.At(0, -20, 32));
        }
        map.Add(kit::Light{.origin = wall.At(0, 112, 120), .radius = 260, .color = kLamplight, .brightness = 0.7f});
        // Beam and lantern sit on the line between a bay and its southern neighbour. The first bay
        // has no such neighbour: -512 - 96 is -608, the end wall.
        if (y == kArcadeBays[0]) continue;
        map.Add(Block({side * 224, y - 104, 192}, {side * 400, y - 88, 208}, "timber"));
        AddLantern(map, {{side * 176, y - kBay / 2, 80}, wall.normal}, 250);
    }
}

void BuildDais(kit::Map& map) {
    map.Add(Box({-192, 352, 0}, {192, 544, 96}, "slate").Paint(kUp, "tiles"));
    AddStairs(map, {-96, 160, 0}, {96, 352, 96}, kNorth, "moulding", "trim");
    for (const float side : {-1.f, 1.f}) {
        map.Add(Block({side * 96, 160, 0}, {side * 192, 256, 48}, "slate").Paint(kUp, "trim"));
        map.Add(Block({side * 96, 256, 0}, {side * 192, 352, 96}, "slate").Paint(kUp, "trim"));
        AddBrazier(map, {side * 136, 204, 48});
        AddPanel(map, {{side * 128, 532, 144}, kSouth}, 64, 128, 2, "banner");
        map.Add(kit::Light{.origin = {side * 110, 450, 220}, .radius = 260, .color = kLamplight, .brightness = 0.9f});
    }
    map.Add(kit::Light{.origin = {0, 80, 110}, .radius = 300, .color = kLamplight, .brightness = 0.8f});
    map.Add(Beam({0, 532, 352}, {0, 524, 352}, 92, 12, "trim"));
    // This hollow is narrower than the trim disc, 78 against 92, and goes 8 behind the wall's face
    // at 532, so a ring 14 wide is left round a sunken window. The picture's corner is 80 to the
    // left of the centre and 80 above it.
    map.Add(Beam({0, 540, 352}, {0, 524, 352}, 78, 12, "brass", Contents::Empty)
                .Paint(kNorth, Pinned("rose", {-80, 0, 432}, kSouth, 1.25f)));
    map.Add(kit::Light{.origin = {0, 440, 340}, .radius = 380, .color = kTealLight, .brightness = 0.7f});
}

void BuildHall(kit::Map& map) {
    map.Add(Vault({-176, -608, 0}, {176, 532, 448}, kNorth, 128, "column", "trim")
                .Paint(kDown, "tiles")
                .Paint(kNorth, "ashlar")
                .Paint(kSouth, "ashlar"));
    for (const float y : kArcadeBays) BuildNaveBay(map, y);
    for (const float y : kDaisBays) BuildNaveBay(map, y);
    for (const float side : {-1.f, 1.f}) BuildAisle(map, side);
    BuildDais(map);
    for (const float side : {-1.f, 1.f}) AddPanel(map, {{side * 124, -608, 144}, kNorth}, 64, 128, 2, "banner");
}

// Two side exits in place of one straight ahead keep the yard out of the hall's sight.
void BuildDoorway(kit::Map& map) {
    map.Add(Box({-80, 524, 96}, {80, 532, 240}, "trim"));
    // Comes after the frame, because it has to go through that as well as through the wall.
    map.Add(Room({-64, 524, 96}, {64, 608, 224}, "trim").Paint(kDown, "tiles"));
    Brush door = Box({-64, 548, 96}, {64, 560, 224}, "brass");
    // The pinned corner is the top left as the viewer sees it. Someone north of the door looks
    // south and has east on the left, hence x 64 there and -64 on the other face.
    door.Paint(kSouth, Pinned("door", {-64, 0, 224}, kSouth)).Paint(kNorth, Pinned("door", {64, 0, 224}, kNorth));
    map.AddBrushEntity("mover_door", {door}, {{"travel", Vec3{0, 0, 120}}});

    map.Add(Vault({-272, 608, 96}, {272, 736, 288}, kEast, 48, "slate", "timber").Paint(kDown, "tiles"));
    AddNiche(map, {{0, 736, 128}, kSouth}, 64, 96, 24, "stars");
    AddCrystal(map, {0, 744, 128});
    for (const float side : {-1.f, 1.f}) {
        AddArchway(map, {{side * 192, 768, 96}, kNorth}, 96, 136, 32, "paving");
        AddLantern(map, {{side * 272, 672, 160}, kWest * side});
    }
}

void BuildLibrary(kit::Map& map) {
    map.Add(Vault({448, -512, 0}, {832, -128, 272}, kEast, 96, "ashlar", "stars").Paint(kDown, "timber"));
    map.Add(Box({560, -400, -8}, {720, -240, 0}, Pinned("chart", {560, -240, 0}, kUp, 1.25f)));
    for (const float x : {528.f, 752.f}) {
        AddPanel(map, {{x, -512, 0}, kNorth}, 128, 128, 16, "books");
        AddPanel(map, {{x, -128, 0}, kSouth}, 128, 128, 16, "books");
    }
    for (const float y : {-440.f, -200.f}) AddPanel(map, {{832, y, 0}, kWest}, 128, 128, 16, "books");
    AddLantern(map, {{640, -512, 80}, kNorth}, 380);
    AddPanel(map, {{832, -320, 32}, kWest}, 64, 128, 2, "banner");
    AddPanel(map, {{832, -320, 184}, kWest}, 64, 64, -8, "window");
    map.Add(kit::Light{.origin = {680, -320, 150}, .radius = 380, .color = kLamplight, .brightness = 1});

    // The scene is drawn once more for every face of a mirror, so this one is small enough to be a single face.
    map.Add(Box({600, -136, 0}, {680, -128, 128}, "brass"));
    map.Add(Room({608, -136, 8}, {672, -132, 120}, "brass").Paint(kNorth, "mirror"));
}

}  // namespace

void BuildHalls(kit::Map& map) {
    BuildHall(map);
    BuildPorch(map);
    BuildDoorway(map);
    BuildLibrary(map);
    // One strip from the porch through the archway to the foot of the dais stairs at y 160, so the
    // pattern runs on unbroken. Its top is at 0, flush with the floors.
    map.Add(Box({-48, -888, -8}, {48, 160, 0}, Pinned("carpet", {-48, 0, 0}, kUp, 1.5f)));
}

}  // namespace sample::start
