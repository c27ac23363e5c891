// Places lights together with the things they seem to come from, and the entities of the rules.
#include "sample/levels/fittings.h"

namespace sample {

void AddBrazier(kit::Map& map, Vec3 point) {
    map.AddEntity("prop_brazier", point);
    // Only a small pool flickers, since every face that it reaches is lit anew ten times a second.
    map.Add(kit::Light{.origin = point + kUp * 64, .radius = 380, .color = kFirelight, .brightness = 1.1f});
    map.Add(kit::Light{
        .origin = point + kUp * 56, .radius = 130, .color = kFirelight, .brightness = 0.6f, .style = kFlicker});
}

void AddCrystal(kit::Map& map, Vec3 point) {
    map.AddEntity("prop_crystal", point);
    map.Add(kit::Light{.origin = point + kUp * 40, .radius = 220, .color = kTealLight, .brightness = 1.1f});
}

void AddLantern(kit::Map& map, WallPlace place, float radius) {
    AddPanel(map, place, 16, 32, 6, "lantern");
    map.Add(kit::Light{.origin = place.At(0, 28, 16), .radius = radius, .color = kLamplight, .brightness = 1.15f});
}

void AddPortal(kit::Map& map, WallPlace place, const std::string& classname, kit::Key destination) {
    AddArchway(map, place, 80, 120, 32, "brass");
    // The sheet is a film of liquid. It lets the wall behind show through, and is too thin to swim in.
    map.Add(Block(place.At(-40, -32, 0), place.At(40, -28, 120), "stars"));
    map.Add(Block(place.At(-40, -28, 0), place.At(40, -24, 120), "*teleport", Contents::Water));
    for (const float side : {-60.f, 60.f}) AddPanel(map, {place.At(side, 0, 16), place.normal}, 16, 64, 4, "+0runes");
    map.Add(kit::Light{
        .origin = place.At(0, 32, 64), .radius = 240, .color = kTealLight, .brightness = 1.2f, .style = kSlowPulse});
    AddZone(map, classname, place.At(-40, -28, 0), place.At(40, -8, 96), std::move(destination));
}

void AddEmitter(kit::Map& map, Vec3 point, const std::string& model) {
    map.AddEntity("item_mdl", point, {{"message", model}});
}

void AddSpot(kit::Map& map, const std::string& classname, Spot spot) {
    map.AddEntity(classname, spot.origin, {{"angle", spot.yaw}});
}

void AddZone(kit::Map& map, const std::string& classname, Vec3 corner, Vec3 opposite, kit::Key key) {
    // It is never drawn, and at this scale it costs next to no lightmap.
    map.AddBrushEntity(classname, {Block(corner, opposite, Surface("trim", 64))}, {std::move(key)});
}

void AddDaylight(kit::Map& map, Vec3 towards_sun, Vec3 sunlight, Vec3 skylight) {
    constexpr Vec3 kSkyDirections[] = {{1, 0.3f, -1}, {-0.3f, 1, -1}, {-1, -0.3f, -1}, {0.3f, -1, -1}};
    map.suns.push_back({-towards_sun, sunlight});
    for (const Vec3 direction : kSkyDirections) map.suns.push_back({direction, skylight / std::size(kSkyDirections)});
}

}  // namespace sample
