// The program's arguments.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Takes the arguments that follow the program's name.
void COM_InitArgv(std::vector<std::string> arguments);

// Argument 0 is empty; the switches that "-safe" stands for are at the end.
std::span<const std::string> COM_Arguments();

// The index of the first argument that is exactly this, or 0.
int COM_CheckParm(std::string_view name);

// The argument after a switch; none when the switch is absent or last.
std::optional<std::string_view> COM_ParmValue(std::string_view name);

// The arguments as they were given, each followed by a blank.
const std::string& COM_CommandLine();

struct Expansions {
    bool corvanth = false;
    bool mevor = false;

    bool standard_game() const { return !corvanth && !mevor; }
};
Expansions COM_Expansions();
