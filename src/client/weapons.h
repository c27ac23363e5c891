// The base game's weapons, as far as the client chooses among them and names them.
#pragma once

#include <optional>
#include <string_view>

#include "scene/client_state.h"

struct Weapon {
    int impulse;
    std::string_view name;
    Item item;
    std::optional<Stat> ammo;
    int ammo_per_shot;

    int AmmoLeft() const { return ammo ? cl.stats[*ammo] : 0; }
    bool IsUsable() const { return cl.items.has(item) && AmmoLeft() >= ammo_per_shot; }
};

inline constexpr int kLastWeaponImpulse = 8;

// The best first.
inline constexpr Weapon kWeapons[] = {
    {7, "rl", Item::RocketLauncher, kStatRockets, 1},  {8, "lg", Item::LightningGun, kStatCells, 1},
    {6, "gl", Item::GrenadeLauncher, kStatRockets, 1}, {5, "sng", Item::SuperNailgun, kStatNails, 2},
    {4, "ng", Item::Nailgun, kStatNails, 1},           {3, "ssg", Item::SuperShotgun, kStatShells, 2},
    {2, "sg", Item::Shotgun, kStatShells, 1},          {1, "axe", Item::Axe, std::nullopt, 0},
};
