// Puts the first map together, and peoples it.
#include "sample/levels/start.h"

#include "sample/game.h"
#include "sample/levels/fittings.h"
#include "sample/textures/textures.h"

namespace sample {
namespace start {
namespace {

// Gathers the first map from three builders, adds its entities, compiles it once and writes the
// results. The places of things are tables that Populate walks through, partly filled from
// landmarks.h, so those entries move together with the values that tests visit. A new monster must
// keep the rule stated there, that none can see the porch, the hall, the stairs or the door.
constexpr Spot kDeathmatchStarts[] = {
    {{-96, -512, 24}, 90},     {{320, 64, 24}, 225},   {{520, -420, 24}, 45},    {{-1340, -580, -104}, 45},
    {{-1088, 260, -104}, 270}, {{-480, 860, 120}, 45}, {{-320, 1500, 216}, 315}, {{64, 1660, 472}, 90},
};
constexpr Spot kWardens[] = {
    kWarden, {{320, 1064, 120}, 200}, {{0, 1424, 216}, 270}, {{-1344, 64, -104}, 300}, {{-1040, 500, -104}, 270},
};
constexpr Spot kWisps[] = {{{-1088, -80, 0}, 270}, {{300, 1400, 340}, 250}, {{0, 1680, 540}, 270}};
constexpr Vec3 kHealthPlaces[] = {kHealth, {-820, 80, -104}, {0, 1320, 120}, {-520, 1540, 216}, {-130, 1760, 216}};
constexpr Vec3 kAmmoPlaces[] = {kAmmo, {-320, 64, 24}, {-820, -600, -104}, {520, 830, 120}, {130, 1760, 216}};
// The second lies at -232, below the pool's surface at -144, so it has to be dived for.
constexpr Vec3 kArmorPlaces[] = {kArmor, {-1200, -400, -232}};

void Populate(kit::Map& map) {
    AddSpot(map, "info_player_start", kPlayerStart);
    map.AddEntity("info_intermission", {-360, 860, 330}, {{"angles", Vec3{-4, 65, 0}}});
    // Shares its place and yaw with landmarks.h. The point is inside the "clear" fog zone below,
    // so a player who arrives from the forge leaves the cistern's mist.
    map.AddEntity("teleport_target", kTeleportTarget.origin,
                  {{"targetname", "terrace"}, {"angle", kTeleportTarget.yaw}});
    for (const Spot spot : kDeathmatchStarts) AddSpot(map, "info_player_deathmatch", spot);
    for (const Spot spot : kWardens) AddSpot(map, "monster_warden", spot);
    for (const Spot spot : kWisps) AddSpot(map, "monster_wisp", spot);
    for (const Vec3 place : kHealthPlaces) map.AddEntity("pickup_health", place);
    for (const Vec3 place : kAmmoPlaces) map.AddEntity("pickup_ammo", place);
    for (const Vec3 place : kArmorPlaces) map.AddEntity("pickup_armor", place);

    // Lies across the walk kNave, which passes through it at x = 0 soon after the start.
    AddZone(map, "zone_hint", {-72, -640, 0}, {72, -608, 128}, {"message", "The way out is at the top of the tower"});
    // The mist begins half way down the slope.
    AddZone(map, "zone_fog", {-576, -896, 0}, {832, 2048, 640}, {"message", "clear"});
    // Ends 64 units short of the other fog zone in x, so no point is in both.
    AddZone(map, "zone_fog", {-1408, -640, -256}, {-640, 576, 0}, {"message", "cistern"});
}

}  // namespace
}  // namespace start

void MakeStartMap(Game& game) {
    kit::Map map{.textures = SharedTextures()};
    map.keys = {{"message", "Highwatch Observatory"}};
    map.minimum_light = {0.13f, 0.14f, 0.19f};
    map.maximum_light = 1;
    start::BuildYard(map);
    start::BuildHalls(map);
    start::BuildUndercroft(map);
    start::Populate(map);

    // Both files are taken from one compilation, so the light in the second belongs to the faces
    // in the first.
    const kit::CompiledMap compiled = kit::Compile(map);
    game.Write("maps/start.bsp", compiled.bsp);
    game.Write("maps/start.lit", compiled.lit);
}

}  // namespace sample
