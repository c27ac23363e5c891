// What furnishes both maps: things that give light, portals, and the entities that the rules bring to life.
#pragma once

#include <string>

#include "sample/levels/landmarks.h"
#include "sample/levels/shapes.h"

namespace sample {

inline constexpr Vec3 kFirelight{1, 0.62f, 0.3f};
inline constexpr Vec3 kLamplight{1, 0.8f, 0.52f};
inline constexpr Vec3 kTealLight{0.25f, 0.95f, 0.9f};
inline constexpr Vec3 kWindowLight{0.55f, 0.7f, 1};

// The rules give the light styles these meanings.
inline constexpr int kFlicker = 1;
inline constexpr int kSlowPulse = 2;

// The points are on the floor.
void AddBrazier(kit::Map& map, Vec3 point);
void AddCrystal(kit::Map& map, Vec3 point);
void AddLantern(kit::Map& map, WallPlace place, float radius = 300);

// An arch that is filled with a shimmering sheet; whoever walks into it touches a zone of the given class.
void AddPortal(kit::Map& map, WallPlace place, const std::string& classname, kit::Key destination);

// A model whose name begins "progs/fx_" needs no file: it is unseen, and gives off what its name or its script says.
void AddEmitter(kit::Map& map, Vec3 point, const std::string& model);

void AddSpot(kit::Map& map, const std::string& classname, Spot spot);
// An invisible box that tells the rules something when a player is in it.
void AddZone(kit::Map& map, const std::string& classname, Vec3 corner, Vec3 opposite, kit::Key key);

// Daylight: the sun, and a ring of faint suns that stand for the sky.
void AddDaylight(kit::Map& map, Vec3 towards_sun, Vec3 sunlight, Vec3 skylight);

}  // namespace sample
