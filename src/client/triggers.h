// Aliases that run by themselves: when the server prints a certain text, and at a death, a respawn or a map's end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Registers "msg_trigger".
void CL_InitTriggers();

void CL_CheckMessageTriggers(std::string_view printed);

// Runs the alias of this name, if the player has made one.
void CL_RunEventAlias(std::string_view name);

// Told of every change of the player's health.
void CL_HealthTriggers(int health);
void CL_ResetHealthTriggers();

struct PlayerDeath {
    double time = 0;       // real time
    std::string location;  // empty unless "cl_locfiles" was set
};

const std::optional<PlayerDeath>& CL_LastDeath();
