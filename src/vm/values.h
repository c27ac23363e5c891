// The values that pass between the engine and game logic, and the memory that holds them.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "core/vec3.h"

struct edict_t;

// A text as an entity field holds it: a checked handle that reads the same whichever program is current.
// vm/strings.h makes them.
struct string_t {
    int32_t handle = 0;  // 0 is the null string, which reads as empty.

    explicit operator bool() const { return handle != 0; }
};

// A function of a program by its number. 0 is none; a negative number stands for that builtin.
struct func_t {
    int32_t number = 0;

    explicit operator bool() const { return number != 0; }
    bool operator==(const func_t&) const = default;
};

// In a think, touch, use or blocked field, hands the entity to the behaviours that are coded in the engine.
inline constexpr func_t kEngineMarker{-120};

// An entity field by its word offset.
struct field_t {
    int32_t word = 0;
};

enum class ValueType : uint16_t { Void, String, Float, Vector, Entity, Field, Function, Pointer };

constexpr int WordCount(ValueType type) { return type == ValueType::Vector ? 3 : 1; }

// The name and place of a global or of an entity field.
struct progs_def_t {
    ValueType type = ValueType::Void;
    bool saved = false;  // A global that goes into savegames.
    int word = 0;
    std::string_view name;  // Zero-terminated.
};

// Game logic's memory is an array of floats. A word that holds something else holds an integer's bits.
constexpr int32_t WordToBits(float word) { return std::bit_cast<int32_t>(word); }
constexpr float BitsToWord(int32_t bits) { return std::bit_cast<float>(bits); }

static_assert(sizeof(Vec3) == 3 * sizeof(float));
inline Vec3& VectorAt(float* words) { return *reinterpret_cast<Vec3*>(words); }
inline Vec3 VectorAt(const float* words) { return {words[0], words[1], words[2]}; }
