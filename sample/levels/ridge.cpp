// Builds the second map: a landing, a ring of standing stones with an outwork on either hand, and a shrine above them.
#include "sample/levels/ridge.h"

#include <algorithm>

#include "sample/game.h"
#include "sample/levels/fittings.h"
#include "sample/textures/textures.h"

namespace sample {
namespace ridge {
namespace {

// Lays out the brushes and entities of one map, compiles them and writes the result. MakeRidgeMap
// first fills the world with sky and hollows a room in it, then adds bridges, bastions and their
// furniture inside that room, and the entities last. The order counts, since an empty brush such
// as a vault or an archway opens what was added before it. Bridges and bastions meet because both
// are reckoned from the same centres and radii, so a radius changed in one call must be changed in
// the other.
constexpr float kFooting = -768;  // Buried in the terrain.
constexpr float kCeiling = 768;
constexpr float kParapet = 32;
constexpr float kParapetWidth = 16;
// Half the clear width of a walk. The gaps in the parapets use it too, so a bridge and its gate
// are both 128 wide.
constexpr float kHalfWalk = 64;

constexpr Vec3 kLanding{0, -1056, 0};
constexpr Vec3 kRing{0, -64, 0};
constexpr Vec3 kShrine{0, 1088, 192};
// Between the centres. The bridge is 736 - 352 - 160 = 224 long, and an outwork's far edge lies
// 896 out, inside the room's 1024.
constexpr float kOutworkDistance = 736;

const Surface kCrag{"crag", 2};

// The outline, raised from a floor as a low wall that an unseen fence continues to the sky.
void AddParapet(kit::Map& map, Brush outline, Vec3 floor, Vec3 up = kUp) {
    // Copied before the outline is cut, because Cut changes the brush it is called on and the
    // fence has to keep its full height.
    Brush fence = outline;
    fence.contents = Contents::Clip;
    map.Add(fence);
    map.Add(outline.Cut(floor + kUp * kParapet, up, "trim"));
}

// An eight-sided platform on a pier. Its parapet is open towards the gates.
void AddBastion(kit::Map& map, Vec3 floor, float radius, const std::vector<Vec3>& gates) {
    const Vec3 footing{floor.x, floor.y, kFooting};
    map.Add(Prism(footing, radius - 24, floor.z - kFooting, 8, kCrag));
    map.Add(Prism(floor - kUp * 64, radius, 64, 8, "limestone").Paint(kUp, "paving"));

    const Brush outline = Prism(floor, radius, kCeiling - floor.z, 8, "limestone");
    for (const Brush::Side& side : outline.sides) {
        if (side.normal.z != 0) continue;
        // A plane 16 inside this side, facing inwards, leaves the strip along the edge. The
        // outline is copied because the other sides need it whole.
        const Brush wall = Brush(outline).Cut(side.point - side.normal * kParapetWidth, -side.normal, "limestone");
        // The comparison is exact, so a gate must equal one of the prism's side normals; a vector
        // that is slightly off leaves the parapet closed.
        if (std::ranges::count(gates, side.normal) == 0) {
            AddParapet(map, wall, floor);
            continue;
        }
        // Two stubs remain, one on either hand, beyond 64 from the middle. At radius 160 half a
        // side is about 66, so they are about 2 units long.
        for (const Vec3 aside : {Cross(side.normal, kUp), Cross(kUp, side.normal)}) {
            AddParapet(map, Brush(wall).Cut(floor + aside * kHalfWalk, -aside, "trim"), floor);
        }
    }
}

// A level walk, or a flight of stairs, on arches.
void AddBridge(kit::Map& map, Vec3 from, Vec3 to, int arches) {
    const Vec3 run{to.x - from.x, to.y - from.y, 0}, along = Normalized(run), aside = Cross(along, kUp);
    const Vec3 edge = aside * (kHalfWalk + kParapetWidth);
    // The top is level with `from` even when `to` is higher; the stairs then stand on it.
    map.Add(Block(from - edge, from + run + edge + kUp * kFooting, "limestone").Paint(kUp, "paving"));
    const Vec3 span = run / static_cast<float>(arches);
    for (int arch = 0; arch < arches; ++arch) {
        // Each span keeps 24 solid units at both ends, so neighbouring arches share a pier 48
        // thick. A span of 224 gets an opening of 176.
        const Vec3 near = from + span * static_cast<float>(arch) + along * 24, far = near + span - along * 48;
        map.Add(Vault(near - edge - kUp * 48, far + edge + kUp * kFooting, aside, 80, "limestone", "limestone"));
    }
    // For a climb to the north `aside` is east, so these are the lower and upper corners that
    // AddStairs takes.
    if (to.z > from.z) AddStairs(map, from - aside * kHalfWalk, to + aside * kHalfWalk, along, "moulding", "trim");

    for (const float side : {-1.f, 1.f}) {
        const Brush outline =
            Block(from + aside * (side * kHalfWalk), from + run + edge * side + kUp * kCeiling, "limestone");
        // The cross product is square to the climb, so the wall's top follows it. For the shrine's
        // stairs it is (0, -192, 384), and the top runs from 32 at the foot to 224 at the head.
        AddParapet(map, outline, from, Cross(aside, to - from));
    }
}

void BuildLanding(kit::Map& map) {
    AddBastion(map, kLanding, 192, {kNorth});
    map.Add(Slab(kLanding - kUp * 8, 64, 8, Pinned("chart", kLanding + Vec3{-64, 64, 0}, kUp)));
    // The parapet's inner face, 16 inside the radius of 192. The place faces south, so a negative
    // `out` goes north through the wall.
    const WallPlace gate{kLanding + kNorth * 176, kSouth};
    map.Add(Block(gate.At(-104, -32, 0), gate.At(104, 0, 208), "limestone"));
    map.Add(Block(gate.At(-112, -40, 208), gate.At(112, 8, 224), "moulding").Paint(kDown, "trim").Paint(kUp, "trim"));
    AddArchway(map, gate, 128, 176, 32, "paving");
    for (const float side : {-1.f, 1.f}) AddBrazier(map, kLanding + Vec3{side * 112, 96, 0});
}

void BuildRing(kit::Map& map) {
    AddBastion(map, kRing, 352, {kNorth, kSouth, kEast, kWest});
    map.Add(Prism(kRing, 136, 4, 8, "trim"));
    // As high as the kerb and added after it, so the turf takes the middle and leaves a rim 12
    // wide.
    map.Add(Prism(kRing, 124, 4, 8, "grx_turf"));
    map.Add(Slab(kRing, 20, 48, "column").Paint(kUp, "brass"));
    AddCrystal(map, kRing + kUp * 48);
    for (const Vec3 quarter : {Vec3{1, 1, 0}, Vec3{1, -1, 0}, Vec3{-1, 1, 0}, Vec3{-1, -1, 0}}) {
        // The signs mirror one pair into four quarters. The columns' centres stay at least 120 off
        // both axes, clear of the walks.
        const Vec3 first = kRing + Multiply({232, 120, 0}, quarter), second = kRing + Multiply({120, 232, 0}, quarter);
        const Vec3 overhang = Normalized(second - first) * 28, lintel = kUp * 192;
        for (const Vec3 base : {first, second}) AddColumn(map, base, 16, 176);
        // With its axis at 192 and a radius of 16, the beam rests on the columns' tops at 176.
        map.Add(Beam(first - overhang + lintel, second + overhang + lintel, 16, 4, "limestone"));
    }
}

void BuildOutwork(kit::Map& map, Vec3 outwards) {
    const Vec3 floor = kRing + outwards * kOutworkDistance;
    AddBastion(map, floor, 160, {-outwards});
    AddBridge(map, kRing + outwards * 352, floor - outwards * 160, 1);
    AddBrazier(map, floor + outwards * 104);
}

void BuildShrine(kit::Map& map) {
    AddBastion(map, kShrine, 256, {kSouth});
    for (const Vec3 corner : {Vec3{128, 128, 0}, Vec3{-128, 128, 0}, Vec3{128, -128, 0}, Vec3{-128, -128, 0}}) {
        AddColumn(map, kShrine + corner, 16, 192);
    }
    map.Add(Slab(kShrine + kUp * 192, 160, 32, "frieze").Paint(kDown, "stars").Paint(kUp, "trim"));
    map.Add(Dome(kShrine + kUp * 224, 144, 128, "roof"));
    map.Add(Box(kShrine + Vec3{-80, 112, 0}, kShrine + Vec3{80, 160, 192}, "slate"));
    // The portal is on the slate wall's south face, at y = 1200. The walk kExit ends 16 beyond it,
    // so the two must move together.
    AddPortal(map, {kShrine + kNorth * 112, kSouth}, "zone_exit", {"map", "start"});
}

constexpr Spot kDeathmatchStarts[] = {
    {{-96, -1088, 24}, 60}, {{736, -128, 24}, 170}, {{-736, 0, 24}, 350}, {{-190, 1088, 216}, 315}, {{0, -330, 24}, 90},
};
constexpr Spot kWardens[] = {{{736, 32, 24}, 180},
                             {{-736, -160, 24}, 0},
                             {{200, 130, 24}, 250},
                             {{72, 1100, 216}, 270},
                             {{-72, 1100, 216}, 270}};
constexpr Spot kWisps[] = {{{-280, -64, 140}, 300}, {{0, 900, 320}, 270}};
constexpr Vec3 kHealthPlaces[] = {{-776, -64, 24}, {200, 1088, 216}};
constexpr Vec3 kAmmoPlaces[] = {{0, -640, 24}, {0, 224, 24}, {-700, -64, 24}};

void Populate(kit::Map& map) {
    AddSpot(map, "info_player_start", kPlayerStart);
    map.AddEntity("info_intermission", {420, -760, 260}, {{"angles", Vec3{12, 115, 0}}});
    for (const Spot spot : kDeathmatchStarts) AddSpot(map, "info_player_deathmatch", spot);
    for (const Spot spot : kWardens) AddSpot(map, "monster_warden", spot);
    for (const Spot spot : kWisps) AddSpot(map, "monster_wisp", spot);
    for (const Vec3 place : kHealthPlaces) map.AddEntity("pickup_health", place);
    for (const Vec3 place : kAmmoPlaces) map.AddEntity("pickup_ammo", place);
    map.AddEntity("pickup_armor", {776, -64, 24});
}

}  // namespace
}  // namespace ridge

void MakeRidgeMap(Game& game) {
    using namespace ridge;
    kit::Map map{.version = 30, .textures = SharedTextures()};
    for (const kit::Texture& texture : HighlandTextures()) map.textures.push_back(texture);
    map.keys = {{"message", "Kestrel Ridge"}, {"sky", kSkybox}, {"wad", kHighlandWad}, {"_fog_color", kHaze * 100}};
    map.minimum_light = kSkylight * 0.5f;
    map.maximum_light = 1;
    AddDaylight(map, kTowardsSun, kSunlight, kSkylight * 0.6f);

    // The sky is thick, because the sun is seen only while a line to it meets no rock.
    map.Add(Box({-3072, -3072, kFooting - 64}, {3072, 3072, 2048}, "sky_dusk", Contents::Sky));
    // What is built has to stay inside this room. The shrine's north edge, at 1088 + 256 = 1344,
    // is 64 short of its wall.
    map.Add(Room({-1024, -1408, kFooting}, {1024, 1408, kCeiling}, Surface("sky_dusk", 8)));
    AddBridge(map, kLanding + kNorth * 192, kRing + kSouth * 352, 2);
    AddBridge(map, kRing + kNorth * 352, {0, 448, 0}, 1);
    AddBridge(map, {0, 448, 0}, kShrine + kSouth * 256, 2);
    BuildLanding(map);
    BuildRing(map);
    for (const Vec3 outwards : {kEast, kWest}) BuildOutwork(map, outwards);
    BuildShrine(map);
    Populate(map);
    game.Write("maps/ridge.bsp", kit::Compile(map).bsp);
}

}  // namespace sample
