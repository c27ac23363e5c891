// The observatory out of doors: the walled yard, the terrace, and the tower with its lift and belvedere.
#include "sample/art/canvas.h"
#include "sample/levels/fittings.h"
#include "sample/levels/start.h"

namespace sample::start {
namespace {

// Builds what lies under the open sky, from the hall's outer wall north to the tower. BuildYard
// works inwards: sky, the rock that stands in it, the walled court, and then what stands in that
// court. The order matters, since the court is a hollow that reaches y 1600, while the terrace
// fills 1344 to 1600 and the tower starts at 1520; cut later, it would take pieces out of both.
// The heights here tie the parts together, and kGround equals the floor of the doorway that leads
// out of the hall.
constexpr float kGround = 96;
constexpr float kTerrace = 192;
constexpr float kWallTop = 320;
constexpr float kBelvedere = 448;
constexpr Vec3 kTower{0, 1760, 0};

const Surface kCrag{"crag", 3};

// The sky is thick, because the sun is seen only while a line to it meets no rock.
void BuildSky(kit::Map& map) {
    // Starts at 512, clear of the hall's highest vault at 464. The lower layer after it begins
    // north of the hall, at y 752, and comes down to the top of the yard's walls.
    map.Add(Box({-2048, -1024, 512}, {2048, 3072, 2560}, "sky_dusk", Contents::Sky));
    map.Add(Box({-2048, 752, kWallTop}, {2048, 3072, 512}, "sky_dusk", Contents::Sky));
    map.Add(Room({-896, 752, kWallTop}, {896, 2304, 1024}, Surface("sky_dusk", 8)).Paint(kDown, kCrag));
    AddDaylight(map, {-0.7f, -0.45f, 0.6f}, {1.05f, 0.78f, 0.5f}, {0.7f, 0.8f, 1.05f});
}

// The hillside rises behind the walls, except where it would stand in the sun's way.
void BuildCrags(kit::Map& map) {
    constexpr Vec3 kSummits[] = {{-896, 1450, 560}, {-860, 1860, 720}, {-640, 2280, 800},
                                 {-200, 2330, 680}, {240, 2330, 860},  {700, 2240, 740},
                                 {900, 1840, 800},  {920, 1400, 660},  {900, 960, 600}};
    int seed = 0;
    for (const Vec3 summit : kSummits) {
        Brush crag = Box({-896, 752, kWallTop}, {896, 2304, summit.z}, kCrag);
        // The prism lends the directions of its upright sides. Its top and bottom are passed over,
        // though they too advance the seed, which runs on from summit to summit so that the crags
        // do not repeat one another's numbers.
        for (const Brush::Side& side : Prism({}, 1, 1, 5).sides) {
            const float lean = 0.25f + 0.3f * Hash(++seed, 0);
            // The upward part of the normal makes the face spread as it falls. With a Hash of 0.5
            // the lean is 0.4, so 100 further down the face is 40 further out.
            if (side.normal.z == 0) crag.Cut(summit + side.normal * 80, side.normal + kUp * lean, kCrag);
        }
        // A ridge in place of a flat top.
        const Vec3 tilt{Hash(seed, 1) - 0.5f, Hash(seed, 2) - 0.5f, 0};
        // Both planes pass through the summit and face opposite ways, so they meet there in a
        // level line and fall 2 for every 3 outwards.
        for (const Vec3 side : {tilt, -tilt}) crag.Cut(summit, Normalized(side) + kUp * 1.5f, kCrag);
        map.Add(crag);
    }
}

void BuildWalls(kit::Map& map) {
    map.Add(Room({-576, 768, kGround}, {576, 1600, kWallTop}, "ashlar").Paint(kDown, "paving"));
    for (const float side : {-1.f, 1.f}) {
        map.Add(Block({side * 568, 768, kWallTop - 16}, {side * 608, 1632, kWallTop}, "moulding")
                    .Paint(kUp, "trim")
                    .Paint(kDown, "trim"));
        const float x = side * 592;
        AddBattlements(map, {x - 16, 800, kWallTop}, {x + 16, 1632, kWallTop + 32}, kNorth, "ashlar");
        // These run from 256 to 576 on either side and leave the middle to the tower, whose sides
        // are 240 from its centre.
        AddBattlements(map, {side * 416 - 160, 1600, kWallTop}, {side * 416 + 160, 1632, kWallTop + 32}, kEast,
                       "ashlar");
        for (const float y : {864.f, 1008.f})
            AddNiche(map, {{side * 576, y, kGround + 16}, kWest * side}, 96, 152, 16, "slate");
        AddLantern(map, {{side * 400, 1600, kTerrace + 56}, kSouth}, 220);
    }
    // The gable of the hall.
    map.Add(Box({-320, 752, kWallTop}, {320, 768, 560}, "ashlar")
                .Cut({0, 0, 560}, {1, 0, 2}, "roof")
                .Cut({0, 0, 560}, {-1, 0, 2}, "roof"));
    map.Add(Box({-576, 752, kWallTop - 16}, {576, 776, kWallTop}, "moulding").Paint(kUp, "trim").Paint(kDown, "trim"));
    map.Add(Beam({0, 768, 424}, {0, 776, 424}, 62, 12, "trim").Paint(kNorth, Pinned("rose", {64, 0, 488}, kNorth)));
    AddPanel(map, {{0, 768, 144}, kNorth}, 64, 128, 2, "banner");
    for (const float x : {-400.f, -80.f, 80.f, 400.f}) AddLantern(map, {{x, 768, 176}, kNorth});
}

void BuildGarden(kit::Map& map) {
    for (const float side : {-1.f, 1.f}) {
        for (const float y : {864.f, 1120.f}) {
            map.Add(Block({side * 176, y, kGround}, {side * 400, y + 144, kGround + 4}, "trim"));
            map.Add(Block({side * 184, y + 8, kGround}, {side * 392, y + 136, kGround + 4}, "grx_turf"));
            // Grass grows at the corners of faces. Shifted by a whole repeat, a patch looks the same but is a face
            // apart.
            map.Add(
                Block({side * 232, y + 44, kGround}, {side * 340, y + 100, kGround + 4}, Surface("grx_turf", 1, 128)));
        }
    }
    const Vec3 fountain{0, 1064, kGround};
    // Basin, hollow, water and pillar have to come in this order. The hollow starts 8 below the
    // ground and the water is 16 deep, so its surface is 8 above the ground and 8 below the rim.
    map.Add(Prism(fountain, 104, 16, 8, "moulding").Paint(kUp, "trim"));
    map.Add(Prism(fountain - kUp * 8, 88, 24, 8, "tiles", Contents::Empty));
    map.Add(Prism(fountain - kUp * 8, 88, 16, 8, "*water", Contents::Water));
    map.Add(Slab(fountain - kUp * 8, 20, 56, "column").Paint(kUp, "brass"));
    AddCrystal(map, fountain + kUp * 48);
    AddEmitter(map, fountain + kUp * 72, "progs/fx_glint.mdl");
}

void BuildTerrace(kit::Map& map) {
    map.Add(Box({-576, 1344, kGround}, {576, 1600, kTerrace}, "slate").Paint(kUp, "paving"));
    // Stops at 448 on either side, because the ramp on the west and the stairs on the east arrive
    // in the outer 128.
    map.Add(
        Box({-448, 1336, kTerrace}, {448, 1352, kTerrace + 16}, "moulding").Paint(kUp, "trim").Paint(kDown, "trim"));
    map.Add(kit::Wedge({-576, 1088, kGround}, {-448, 1344, kTerrace}, kNorth, "slate").Paint(kUp, "paving"));
    AddStairs(map, {448, 1152, kGround}, {576, 1344, kTerrace}, kNorth, "moulding", "trim");
    for (const float x : {-288.f, 0.f, 288.f}) AddNiche(map, {{x, 1344, kGround}, kSouth}, 96, 80, 24, "rubble");
    for (const float side : {-1.f, 1.f}) AddBrazier(map, {side * 120, 1456, kTerrace});
    // The disc follows kTeleportTarget, but its picture is pinned to fixed coordinates, so moving
    // the target means moving the pin as well.
    map.Add(Slab(kTeleportTarget.origin - kUp * 32, 32, 8, Pinned("chart", {448, 1552, 0}, kUp, 0.5f)));
}

void BuildLift(kit::Map& map) {
    // Has to come after the tower and the belvedere: it opens the ceiling between 400 and 448, and
    // the belvedere's base is solid from 432 up to its floor.
    map.Add(Room({-48, 1864, kTerrace}, {48, 1960, kBelvedere}, "slate").Paint(kDown, "tiles"));
    map.Add(Box({-64, 1960, kTerrace}, {64, 1976, kBelvedere}, "slate").Paint(kUp, "trim"));
    AddPanel(map, {{0, 1960, kTerrace}, kSouth}, 32, 256, -4, "conduit");
    // The platform is 1 smaller than the shaft on each side, so it keeps off the walls on its way.
    map.AddBrushEntity("mover_lift",
                       {Box({-47, 1865, kTerrace}, {47, 1959, kTerrace + 8}, "brass")
                            .Paint(kUp, Pinned("chart", {-48, 1960, 0}, kUp, 0.75f))},
                       {{"travel", kLiftTravel}});
    map.Add(kit::Light{.origin = {0, 1900, 300}, .radius = 260, .color = kTealLight, .brightness = 1});
}

void BuildBelvedere(kit::Map& map) {
    const Vec3 floor = kTower + kUp * kBelvedere;
    map.Add(Prism(floor - kUp * 16, 272, 32, 8, "moulding").Paint(kUp, "trim").Paint(kDown, "trim"));
    map.Add(Prism(floor, 248, 16, 8, "trim", Contents::Empty).Paint(kDown, "tiles"));
    for (const Vec3 corner : {Vec3{216, 96, 0}, Vec3{96, 216, 0}}) {
        for (const Vec3 mirror : {Vec3{1, 1, 0}, Vec3{1, -1, 0}, Vec3{-1, 1, 0}, Vec3{-1, -1, 0}}) {
            AddColumn(map, floor + Multiply(corner, mirror), 12, 176);
        }
    }
    // Frieze and roof are both in place before the inner dome is hollowed out of them, from 176
    // up.
    map.Add(Prism(floor + kUp * 176, 256, 32, 8, "frieze").Paint(kUp, "trim").Paint(kDown, "trim"));
    map.Add(Dome(floor + kUp * 208, 240, 176, "roof"));
    map.Add(Dome(floor + kUp * 176, 192, 160, "stars", Contents::Empty));
    map.Add(kit::Light{.origin = floor + kUp * 190, .radius = 420, .color = kLamplight, .brightness = 1});
    map.AddEntity("env_glow", floor + kUp * 190);

    // The telescope.
    const Vec3 mount = floor + Vec3{128, 0, 0}, pivot = mount + kUp * 64, aim{0.8f, 0, 0.6f};
    map.Add(Slab(mount, 16, 56, "slate").Paint(kUp, "trim"));
    // The length of aim is 1, as 0.64 + 0.36 is 1, so the factors are true distances along the
    // telescope.
    map.Add(Beam(pivot - aim * 64, pivot, 6, 6, "brass"));
    map.Add(Beam(pivot - aim * 24, pivot + aim * 110, 13, 6, "brass"));

    map.Add(Box(floor + Vec3{-208, -72, 0}, floor + Vec3{-160, 72, 144}, "slate").Paint(kUp, "trim"));
    AddPortal(map, {floor + kWest * 160, kEast}, "zone_exit", {"map", "ridge"});
}

void BuildTower(kit::Map& map) {
    const Vec3 floor = kTower + kUp * kTerrace;
    map.Add(Prism(floor, 240, kBelvedere - kTerrace, 8, "ashlar"));
    // The tower is 256 high and its room 208, so 48 of ceiling stays under the belvedere. The
    // walls are 40 thick, which is the depth given to the archway.
    map.Add(Prism(floor, 200, 208, 8, "slate", Contents::Empty).Paint(kDown, "tiles").Paint(kUp, "timber"));
    AddArchway(map, {floor + kSouth * 240, kSouth}, 112, 152, 40, "paving");
    for (const float side : {-1.f, 1.f}) AddLantern(map, {floor + Vec3{side * 200, 0, 72}, kWest * side});
    BuildBelvedere(map);
    BuildLift(map);
}

}  // namespace

void BuildYard(kit::Map& map) {
    BuildSky(map);
    BuildCrags(map);
    BuildWalls(map);
    BuildGarden(map);
    BuildTerrace(map);
    BuildTower(map);
}

}  // namespace sample::start
