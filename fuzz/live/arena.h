// The whole engine on the sample game and a simulated network, with a map that is small enough to be loaded for every
// input and has a little of everything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/simulated_lan.h"

inline constexpr char kArenaFile[] = "maps/arena.bsp";
inline constexpr uint16_t kArenaPort = 26000;

void StartArenaHost(std::vector<std::string> arguments);
SimulatedLan& ArenaLan();

// One frame, in which the host's clock and the network's move alike.
void RunArenaFrame();

// At once, whatever waits in the command buffer.
void RunArenaCommand(std::string_view line);
