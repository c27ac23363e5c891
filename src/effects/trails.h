// Particle recipes that follow an entity: trails, flames, jets, swarms and shells. They are called every frame.
//
// A "paced" recipe makes at most one particle in 0.01 s for each entity.
#pragma once

#include "core/vec3.h"

struct entity_t;

// Smoke and missile trails. In a liquid most of them leave bubbles instead.
void Part_SmokeFirePuff(const Vec3& point);
void Part_BlackSmokePuff(const Vec3& point);
void Part_MissileTrail(entity_t& entity);
void Part_MissileSmokeTrail(entity_t& entity);
// Moves `point` a few units away from `origin` as it goes.
void Part_GrenadeTrail(Vec3& point, const Vec3& origin, const entity_t& entity);
void Part_EntitySmoke(const entity_t& entity);
void Part_EntitySmokeSmall(const entity_t& entity);
void Part_EntitySmokeDense(const entity_t& entity);

// Paced trails. The two fading ones use up the entity's trail strength.
void Part_FadingRingTrail(const Vec3& origin, entity_t& entity);
void Part_FadingSmokeTrail(const Vec3& origin, entity_t& entity, bool falling);
void Part_BloodTrail(const Vec3& origin, entity_t& entity);
void Part_PaletteSideTrail(const Vec3& point, const Vec3& origin, entity_t& entity, int palette_index);
void Part_PaletteTrail(const Vec3& point, const Vec3& second, entity_t& entity, int palette_index);
void Part_VoreTrail(const Vec3& origin, entity_t& entity);

// Flames. A `low` one starts just under the origin, and leaps while the entity's frame is not 0.
void Part_FlameBit(const Vec3& point);
void Part_EntityFlame(entity_t& entity);
void Part_SmallFlame(const entity_t& entity, bool low);
void Part_BigFire(entity_t& entity, bool low);
void Part_BlueFire(entity_t& entity, bool low);

// Jets and falling water.
void Part_EngineFire(entity_t& entity);
void Part_EngineFireSmall(entity_t& entity);
void Part_EngineFire2(entity_t& entity);
void Part_WobblingJet(entity_t& entity);
void Part_BlueJet(const entity_t& entity);
void Part_Waterfall(entity_t& entity);
void Part_WaterfallAt(const Vec3& point);

// Clouds round an entity.
void Part_EntityBubbleBurst(const entity_t& entity);
void Part_EntityFlies(entity_t& entity);
// Makes one fly for every two of `count`.
void Part_FlySwarm(const Vec3& origin, int count);
void Part_EntityGlowShell(const entity_t& entity);
void Part_EntitySmokeShell(const entity_t& entity);
