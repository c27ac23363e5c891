/*
 * Readies the process for one engine test: the working directory moves into the fixture's
 * temporary one, then the core subsystems start in a fixed order. Output is read back from the
 * debug log there, with an offset marking how much was already returned.
 */
#include "tests/support/core_test.h"

#include <unistd.h>

#include <utility>

#include "core/args.h"
#include "core/cmd.h"
#include "core/common.h"
#include "core/console.h"
#include "core/cvar_commands.h"
#include "core/host_state.h"
#include "core/memory.h"

GameDirTest::GameDirTest(std::vector<std::string> arguments) {
    static bool started = false;
    if (std::exchange(started, true)) throw std::logic_error("the engine starts once a process: run tests with ctest");

    // What the engine prints is read back from its debug log, which it keeps in the current directory.
    if (chdir(base.path().c_str()) != 0) throw std::runtime_error("cannot enter " + base.path());
    arguments.insert(arguments.begin(), "-condebug");
    COM_InitArgv(std::move(arguments));
}

void GameDirTest::Put(std::string_view name, ByteSpan data) const { base.Write("kestrune/" + std::string(name), data); }

void GameDirTest::Put(std::string_view name, std::string_view text) const { Put(name, AsBytes(text)); }

std::string GameDirTest::Printed() {
    const std::string log = base.Read("kestrune_debug.log").value_or("");
    // If 100 bytes were returned before and the log now holds 130, this gives the last 30 and
    // moves the offset to 130.
    return log.substr(std::exchange(printed_so_far_, log.size()));
}

CoreTest::CoreTest(std::vector<std::string> arguments) : GameDirTest(std::move(arguments)) {
    Memory_Init(kTestHeapSize);
    Cmd_Init();
    COM_Init(base.path());
    Host_RegisterVariables();
    Con_Init();
    Cvar_InitCommands();
    // Drops the start-up output, so that a test's first call sees just its own.
    Printed();
}

std::string CoreTest::Run(std::string_view commands) {
    Printed();
    Cbuf_AddLine(commands);
    Cbuf_Execute();
    return Printed();
}
