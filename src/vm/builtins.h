// The table of engine functions that game logic calls by number, and the way values pass in and out of them.
//
// A builtin is written as an ordinary function and listed in a row; its parameters and result are converted, and
// checked, by their types:
//
//     float PF_VectorLength(Vec3 v) { return VectorLength(v); }
//     constexpr BuiltinRow kRows[] = {{12, Builtin<PF_VectorLength>}};
//     PR_RegisterBuiltins(kRows);
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "vm/globals.h"
#include "vm/progs.h"

struct cvar_t;

using builtin_t = void (*)();

inline constexpr int pr_numbuiltins = 440;
// Shared by all programs. A slot that nobody has filled raises a run-time error.
extern std::array<builtin_t, pr_numbuiltins> pr_builtins;

struct BuiltinRow {
    int number;
    builtin_t function;
};
void PR_RegisterBuiltins(std::span<const BuiltinRow> rows);

// The extensions that game logic may ask about, separated by blanks.
extern const std::string_view kExtensionNames;

// Tells game logic that it may ask. Only a process with a client registers it.
extern cvar_t pr_checkextension;

// How many arguments the last call passed.
int PR_ArgCount();

// As the last parameter: that string argument and all that follow it, joined and cut to 255 characters. The text is
// zero-terminated and lasts until the next join.
struct JoinedText {
    std::string_view text;
};
JoinedText PR_JoinParms(int first);

// For an error that game logic has asked for: prints where it is, the message and self.
void PR_ReportError(const char* kind, JoinedText message);

// Reads a value of the current program. An `int` is the whole part of a float.
template <typename T>
T PR_ReadValue(const float* words) {
    if constexpr (std::is_same_v<T, float>) {
        return *words;
    } else if constexpr (std::is_same_v<T, int>) {
        return ToInt(*words);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return VectorAt(words);
    } else if constexpr (std::is_same_v<T, edict_t&> || std::is_same_v<T, const edict_t&>) {
        return PR_EntityFromWord(*words);
    } else if constexpr (std::is_same_v<T, string_t>) {
        return PR_StringFromWord(*words);
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        return PR_String(PR_StringFromWord(*words));
    } else {
        static_assert(std::is_same_v<T, func_t> || std::is_same_v<T, field_t>, "game logic has no such type");
        return T{WordToBits(*words)};
    }
}

template <typename Number>
    requires std::is_arithmetic_v<Number>
void PR_WriteValue(float* words, Number value) {
    *words = static_cast<float>(value);
}
inline void PR_WriteValue(float* words, Vec3 value) { VectorAt(words) = value; }
inline void PR_WriteValue(float* words, const edict_t& value) { *words = PR_EntityToWord(value); }
inline void PR_WriteValue(float* words, string_t value) { *words = PR_StringToWord(value); }
inline void PR_WriteValue(float* words, func_t value) { *words = BitsToWord(value.number); }

// For a builtin whose parameters depend on one another: `PR_Parm<Vec3>(2)`.
template <typename T>
T PR_Parm(int index) {
    if constexpr (std::is_same_v<T, JoinedText>) {
        return PR_JoinParms(index);
    } else {
        return PR_ReadValue<T>(pr_globals.words + ParmWord(index));
    }
}
void PR_Return(const auto& value) { PR_WriteValue(pr_globals.words + kReturnWord, value); }

// For engine code that calls game logic.
void PR_SetParm(int index, const auto& value) { PR_WriteValue(pr_globals.words + ParmWord(index), value); }
template <typename T>
T PR_Result() {
    return PR_ReadValue<T>(pr_globals.words + kReturnWord);
}

template <typename Result, typename... Parms, size_t... kIndex>
void PR_CallTyped(Result (*function)(Parms...), std::index_sequence<kIndex...>) {
    static_assert(sizeof...(Parms) <= kMaxParms);
    if constexpr (std::is_void_v<Result>) {
        function(PR_Parm<Parms>(kIndex)...);
    } else {
        PR_Return(function(PR_Parm<Parms>(kIndex)...));
    }
}

// The builtin_t of a function with typed parameters.
template <auto kFunction>
void Builtin() {
    []<typename Result, typename... Parms>(Result (*function)(Parms...)) {
        PR_CallTyped(function, std::index_sequence_for<Parms...>{});
    }(kFunction);
}
