// Where the entities are: the area tree that holds them, and moves traced against them, the map and the terrain.
#pragma once

#include "model/point_contents.h"
#include "model/trace.h"
#include "vm/edict.h"

enum class TraceType : int {
    Normal = 0,
    NoMonsters = 1,  // Only the map and brush entities block.
    Missile = 2,     // Monsters are 15 units larger on every side.
};

// Builds an empty tree over the world model.
void SV_ResetAreaTree();

// Must follow every change of an entity's origin, size or solid type. Touching triggers runs game logic.
void SV_LinkEdict(edict_t& entity, bool touch_triggers);
void SV_UnlinkEdict(edict_t& entity);
void SV_TouchTriggers(edict_t& entity);

// Whether the map alone, without entities or terrain, leaves the line open.
bool SV_LineIsClear(Vec3 start, Vec3 end);

// Whether the entity's box is in something solid where it stands.
bool SV_TestEntityPosition(edict_t& entity);

// Moves a box along a line. `passedict`, its owner and what it owns do not block.
trace_t SV_TraceMove(Vec3 start, Vec3 mins, Vec3 maxs, Vec3 end, TraceType type, const edict_t* passedict);
trace_t SV_TraceAgainstEntity(edict_t& entity, Vec3 start, Vec3 mins, Vec3 maxs, Vec3 end);

inline trace_t SV_TraceLine(Vec3 start, Vec3 end, TraceType type, const edict_t* passedict) {
    return SV_TraceMove(start, {}, {}, end, type, passedict);
}

// Moves the entity's own box.
inline trace_t SV_TraceEntity(const edict_t& entity, Vec3 start, Vec3 end, TraceType type = TraceType::Normal) {
    return SV_TraceMove(start, entity.mins(), entity.maxs(), end, type, &entity);
}

// Tests a move against the terrain alone, which may set or clear the entity's on-ground flag.
trace_t SV_TraceTerrain(edict_t& entity, Vec3 start, Vec3 end);
