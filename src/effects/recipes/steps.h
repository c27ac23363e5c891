// The words that particle recipes are written in: colours, textures and the steps that many of them share.
#pragma once

#include <cstdint>

#include "effects/chance.h"
#include "effects/classic/pool.h"
#include "effects/particle_textures.h"
#include "scene/entity.h"
#include "video/vid.h"

inline constexpr Color kOrange = {227, 151, 79};
inline constexpr Color kPaleBlue = {79, 151, 227};
inline constexpr Color kBrown = {177, 105, 29};
inline constexpr Color kSparkGold = {255, 200, 100};
inline constexpr Color kBubbleBlue = {127, 127, 255};

constexpr Color Grey(std::uint8_t level) { return {level, level, level}; }

// Truncates each component and keeps its low byte.
constexpr Color ColorOf(const Vec3& rgb) {
    const auto byte = [](float value) { return static_cast<std::uint8_t>(ToInt(value)); };
    return {byte(rgb.x), byte(rgb.y), byte(rgb.z)};
}

// The entry `offset` places after `first`. The palette wraps round, so any numbers will do.
inline Color Palette(int first, int offset = 0) { return vid_rgba_palette[((first & 255) + (offset & 255)) & 255]; }

// Orange half of the time, blue once in eight, and otherwise brown.
inline Color FireColor(Color blue = kPaleBlue, Color brown = kBrown) {
    if (Coin()) return kOrange;
    return (Random() & 3) == 0 ? blue : brown;
}

inline Motion EitherFlame() { return Coin() ? Motion::Flame : Motion::TallFlame; }

inline int PlainTexture() { return Part_Textures().plain; }
inline int SmokeTexture() { return Part_PickTexture(TextureClass::Smoke); }
inline int FireTexture() { return Part_PickTexture(TextureClass::Fire); }

// Impacts happen at walls, so a point inside one counts as being in air.
constexpr bool IsAir(Contents contents) { return contents == Contents::Empty || contents == Contents::Solid; }
inline bool IsAirAt(const Vec3& point) { return IsAir(Part_ContentsAt(point)); }

// What a spark is under a liquid: a bubble of the same size and opacity, thrown the same way.
inline particle_t AsBubble(particle_t spark) {
    spark.texnum = Part_Textures().bubble;
    spark.color = kBubbleBlue;
    spark.additive = false;
    spark.flags = Motion::Bubble;
    spark.bounce = 0;
    return spark;
}

inline void EmitSpark(bool in_air, const particle_t& spark) { Part_Emit(in_air ? spark : AsBubble(spark)); }

inline constexpr float kPacingInterval = 0.01f;

// Emits unless the entity has done so within the pacing interval, so that a trail is no denser at a higher frame rate.
// Returns whether it did.
inline bool EmitPaced(entity_t& entity, const particle_t& particle) {
    if (entity.trail_time >= Now() || !Part_Emit(particle)) return false;
    entity.trail_time = After(kPacingInterval);
    return true;
}
