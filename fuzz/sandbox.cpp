#include "fuzz/sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/args.h"
#include "core/cmd.h"
#include "core/common.h"
#include "core/console.h"
#include "core/cvar_commands.h"
#include "core/files.h"
#include "core/host_state.h"
#include "core/memory.h"
#include "tests/support/paths.h"

const TempDir& Sandbox() {
    static const TempDir directory;
    return directory;
}

const TempDir& EnterSandbox(std::vector<std::string> arguments) {
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("SDL_AUDIODRIVER", "dummy", true);
    std::filesystem::current_path(Sandbox().path());
    if (std::ranges::count(arguments, "-port") == 0) arguments.insert(arguments.begin(), "-nolan");
    COM_InitArgv(std::move(arguments));
    return Sandbox();
}

void StartCore(std::vector<std::string> arguments) {
    const TempDir& base = EnterSandbox(std::move(arguments));
    Memory_Init(kFuzzHeapSize);
    Cmd_Init();
    COM_Init(base.path());
    Host_RegisterVariables();
    Con_Init();
    Cvar_InitCommands();
}

void PutFile(std::string_view name, ByteSpan data) { Sandbox().Write("kestrune/" + std::string(name), data); }

void RemoveFile(std::string_view name) { platform::Remove(Sandbox() / ("kestrune/" + std::string(name))); }

Bytes ReadWholeFile(const std::string& path) {
    std::optional<platform::File> file = Sys_FileOpenRead(path);
    if (!file) throw std::runtime_error("cannot open " + path);
    return FileStream(std::move(*file)).ReadAll().value();
}

Bytes SampleFile(std::string_view name) { return ReadWholeFile(SampleBaseDir() + "/vx1/" + std::string(name)); }
