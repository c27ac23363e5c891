// The engine as the targets meet it: in a temporary base directory, with no network, no screen and no speaker.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "tests/support/temp_dir.h"

inline constexpr int64_t kFuzzHeapSize = 24 * 1024 * 1024;

// Makes the base directory the current one and sets the command line. A target that wants the engine's LAN drivers,
// simulated ones for instance, passes "-port".
const TempDir& EnterSandbox(std::vector<std::string> arguments = {});

// The same, and starts memory, commands, variables, files and the console.
void StartCore(std::vector<std::string> arguments = {});

const TempDir& Sandbox();

// Puts a file into the game directory, or takes it out.
void PutFile(std::string_view name, ByteSpan data);
inline void PutFile(std::string_view name, std::string_view text) { PutFile(name, AsBytes(text)); }
void RemoveFile(std::string_view name);

// By its system path, and by its name in the sample game. Both throw when it is missing.
Bytes ReadWholeFile(const std::string& path);
Bytes SampleFile(std::string_view name);
