// Chat macros: "%h", "$weapon" and their like, which stand for the player's state in what the player says or echoes.
#pragma once

#include <string>
#include <string_view>

void CL_InitMacros();

// Adds "$name". Only during start-up.
void Cmd_AddMacro(std::string_view name, std::string (*value)());

// The text with its macros expanded, cut to 1023 characters; or as it is, unless "cl_parsesay" is set.
std::string CL_ParseMacroString(std::string_view text);
