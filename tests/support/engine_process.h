// The real executable, running in a directory of the test's own.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.h"

// Polls until the condition holds. The time-out is generous, so only a failing test meets it.
bool Eventually(const std::function<bool()>& condition);

struct ProcessOptions {
    std::vector<std::string> environment;  // "NAME=value" to set, "NAME" to remove.
    bool terminal = false;                 // A pseudo-terminal in place of pipes.
    std::string program;                   // Another program than the engine.
};

class EngineProcess {
public:
    // `directory` is the current and so the base directory. Video is offscreen and audio is silent, unless the options
    // say otherwise.
    EngineProcess(const TempDir& directory, std::vector<std::string> arguments, const ProcessOptions& options = {});
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;
    ~EngineProcess();

    void Type(std::string_view text) const;
    void EndInput();

    // Waits for the text to be printed after whatever the last call found. False at once when the process has ended.
    [[nodiscard]] bool WaitFor(std::string_view text);

    // Runs a line on a dedicated server's console and returns what it printed.
    std::string Ask(std::string_view line);

    // Standard output. A client has none, so for one started with "-condebug" this is its debug log.
    const std::string& output();
    std::string errors() const;

    void Signal(int number) const;
    bool Running();

    // The exit code, or minus the signal that ended the process. One that does not end in time is killed.
    int Wait();

    pid_t pid() const { return pid_; }

private:
    const TempDir& directory_;
    TempDir capture_;
    bool reads_log_;
    pid_t pid_ = 0;
    int input_ = -1;
    bool on_terminal_;
    std::optional<int> status_;
    std::string output_;
    size_t seen_ = 0;
    int questions_ = 0;
};
