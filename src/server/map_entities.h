// Spawning the entities of a map from its entity text.
#pragma once

#include <string_view>

// What an engine-coded entity does when its marker runs. It is kept in the entity's weapon field.
enum class EngineEntityKind : int {
    SoundEcho = 20,
};

// The first block is the world's.
void ED_LoadFromFile(std::string_view text);
