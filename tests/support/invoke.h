// Calls a builtin by its number, the way game logic does. Header-only, because only what links `vm` can use it.
#pragma once

#include <string>

#include "vm/builtins.h"

// The count of arguments is not passed on, so the builtins that join texts need a real program.
template <typename Result = float, typename... Arguments>
Result Invoke(int number, const Arguments&... arguments) {
    int index = 0;
    [[maybe_unused]] const auto pass = [&]<typename T>(const T& argument) {
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            PR_SetParm(index++, PR_LevelString(argument));
        } else if constexpr (std::is_same_v<T, field_t>) {
            PR_SetParm(index++, BitsToWord(argument.word));
        } else {
            PR_SetParm(index++, argument);
        }
    };
    (pass(arguments), ...);
    PR_ExecuteProgram(func_t{-number});
    if constexpr (std::is_same_v<Result, std::string>) {
        return std::string(PR_Result<std::string_view>());
    } else {
        return PR_Result<Result>();
    }
}

std::string InvokeForText(int number, const auto&... arguments) { return Invoke<std::string>(number, arguments...); }

// The number of the entity that the builtin returns.
int InvokeForEntity(int number, const auto&... arguments) { return Invoke<edict_t&>(number, arguments...).number; }
