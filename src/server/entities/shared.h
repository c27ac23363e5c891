// What the loading of a map, the engine's own classes and their behaviours have in common.
#pragma once

#include "server/builtins.h"
#include "server/map_entities.h"

inline constexpr char kLuxModel[] = "progs/fx_lux.mdl";
inline constexpr char kGlareModel[] = "progs/fx_glare.mdl";

// Runs the function of that name with the entity as self. False when "progs.dat" has none.
bool ED_RunSpawnFunction(std::string_view name, edict_t& entity);

// False when the class is none of the engine's, or needs a function that the game lacks.
bool ED_SpawnEngineEntity(edict_t& entity);

// Makes "clogic.dat" current, if it is loaded, and gives whichever program is current then its self, other and time.
void ED_SelectClogic(const edict_t& self, const edict_t& other);

inline void ED_SetKind(edict_t& entity, EngineEntityKind kind) { entity.weapon() = static_cast<float>(kind); }
inline void ED_ThinkAfter(edict_t& entity, float delay) { entity.nextthink() = pr_globals.time() + delay; }
