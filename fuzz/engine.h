// The whole engine in the sandbox, on the least game that lets it start, and one small level for it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "kit/map.h"

inline constexpr float kFuzzFrameSeconds = 0.05f;
inline constexpr char kLevelName[] = "hall";
inline constexpr char kLevelFile[] = "maps/hall.bsp";

// A lit room with a pool, a sky and two brush models. Its middle is at kLevelMiddle.
kit::Map SmallLevel();
inline constexpr Vec3 kLevelMiddle{0, 0, 48};

// With a tiny window and simulated sound, or as a dedicated server with one slot. The level is installed, with rules
// that spawn a player; so are "a.mdl" and "a.wav", for inputs to name.
void StartClient();
void StartServer();

// Puts a file where the engine never writes, and where a file of PutFile overrides it.
void Install(std::string_view name, ByteSpan data);

// False when the action ends in one of the engine's own errors. With the name of a file, the message must hold it.
bool Survives(const std::function<void()>& action, std::string_view file = {});

// Lets a player join the map that the server has spawned, run about in it and leave. `on_arrival` runs in between.
void PlayOnServer(const std::function<void()>& on_arrival = [] {});

// Undoes what commands and game logic may have done since the start: the game, pending commands, aliases, variables
// and files. Anything written outside the game directory is a find.
void ResetEngine();
