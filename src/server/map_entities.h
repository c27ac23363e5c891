// Spawning the entities of a map from its entity text, and the kinds of entity that the engine runs by itself.
#pragma once

#include <string_view>

// What an engine-coded entity does when its marker runs. It is kept in the entity's weapon field, where a map may put
// any number. One that has no behaviour of its own acts as a ladder.
enum class EngineEntityKind : int {
    Ladder = 0,
    Healer = 1,
    Ammo = 2,
    Rotor = 3,
    ForceField = 4,
    Pushable = 5,
    WeakWall = 6,
    FloorMirror = 7,
    Floor = 8,
    Laser = 9,
    Fan = 11,
    SparkEmitter = 12,
    Spark = 13,
    Conveyor = 14,
    Vehicle = 15,
    Bobbing = 16,
    Car = 17,
    Traffic = 18,
    SoundEcho = 20,
};

// The first block is the world's.
void ED_LoadFromFile(std::string_view text);

// The builtin behind kEngineMarker: lets self act by its kind.
void PF_SpecialEntityThink();
