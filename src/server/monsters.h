// Monsters move in steps that game logic asks for: the step itself, the choice of a direction, and the smart route
// that leads to where an enemy was last seen.
#pragma once

#include "vm/edict.h"

// Whether the whole of the entity's underside is supported, within a step's height.
bool SV_CheckFooting(edict_t& entity);

// Walkers follow steps up and down; fliers and swimmers seek their enemy's height. Relinking touches triggers.
bool SV_TryMonsterStep(edict_t& entity, Vec3 move, bool relink);

// The current angle turned the short way toward the ideal, by at most `speed`.
float PF_ApproachAngle(float ideal, float speed, float current);

// Turns by at most the yaw speed.
void SV_TurnTowardIdealYaw(edict_t& entity);

bool SV_StepInYawDirection(edict_t& entity, float yaw, float distance);
void SV_ChooseChaseDirection(edict_t& actor, const edict_t& goal, float distance);

// Builtin 67: steps self toward its goal entity.
void PF_MoveTowardGoal(float distance);

bool SV_EntityCanSee(const edict_t& entity, const edict_t& other);
void SV_UpdateRouteMemory(edict_t& entity);

// Where to head in order to find the enemy. The entity must have one.
Vec3 SV_RouteTarget(const edict_t& entity);
