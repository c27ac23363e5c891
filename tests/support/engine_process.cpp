/*
 * Runs a program as a child process and types to it through a pipe or a pseudo-terminal. What it
 * prints comes back from a captured file, its debug log or the terminal, and is searched by
 * polling, with `seen_` marking where the next search starts. Once the child is reaped, `status_`
 * holds its result and its pid is no longer used.
 */
#include "tests/support/engine_process.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "tests/support/paths.h"

namespace {

void RedirectToFile(int descriptor, const std::string& path) {
    // The opened descriptor closes on exec, but the copy that dup2 makes does not, so only the
    // copy reaches the new program.
    dup2(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666), descriptor);
}

[[noreturn]] void Execute(std::vector<std::string> command, const std::vector<std::string>& environment) {
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("SDL_AUDIODRIVER", "dummy", true);
    // Comes after the defaults, so an option can replace them. putenv keeps the pointer itself, so
    // the strings must live until exec.
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));

    std::vector<char*> argv;
    for (std::string& argument : command) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when exec fails. _exit skips the exit handlers and buffered output that fork
    // copied from the test.
    _exit(127);
}

}  // namespace

bool Eventually(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

EngineProcess::EngineProcess(const TempDir& directory, std::vector<std::string> arguments,
                             const ProcessOptions& options)
    : directory_(directory),
      reads_log_(std::count(arguments.begin(), arguments.end(), "-condebug") > 0 &&
                 std::count(arguments.begin(), arguments.end(), "-dedicated") == 0),
      on_terminal_(options.terminal) {
    // Writing to a child that has died then fails with an error, which Type throws, instead of
    // killing the test.
    std::signal(SIGPIPE, SIG_IGN);
    arguments.insert(arguments.begin(), options.program.empty() ? EnginePath() : options.program);

    int ends[2];  // The engine's, then ours.
    // A pipe reads at index 0 and writes at 1, so the terminal's two ends are passed to match: the
    // child's side is 0 either way.
    if ((on_terminal_ ? openpty(&ends[1], &ends[0], nullptr, nullptr, nullptr) : pipe(ends)) != 0) {
        throw std::runtime_error("cannot connect to the engine");
    }
    // A child holding a copy of our end would never see its input end.
    for (const int end : ends) fcntl(end, F_SETFD, FD_CLOEXEC);
    input_ = ends[1];
    // Lets the read loop in output() stop when nothing is waiting, instead of blocking.
    if (on_terminal_) fcntl(input_, F_SETFL, O_NONBLOCK);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start the engine");
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[0], STDIN_FILENO);
        RedirectToFile(STDOUT_FILENO, capture_ / "output");
        RedirectToFile(STDERR_FILENO, capture_ / "errors");
        if (on_terminal_) dup2(ends[0], STDOUT_FILENO);
        if (chdir(directory.path().c_str()) != 0) _exit(127);
        Execute(std::move(arguments), options.environment);
    }
    close(ends[0]);
}

EngineProcess::~EngineProcess() {
    if (Running()) {
        Signal(SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    EndInput();
}

void EngineProcess::Type(std::string_view text) const {
    if (write(input_, text.data(), text.size()) != std::ssize(text))
        throw std::runtime_error("cannot type: " + errors());
}

void EngineProcess::EndInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

bool EngineProcess::WaitFor(std::string_view text) {
    size_t found = std::string::npos;
    Eventually([&] {
        // Asked before the output is read: text printed just before the exit is then still found.
        // The other order could miss it.
        const bool running = Running();
        found = output().find(text, seen_);
        return found != std::string::npos || !running;
    });
    if (found == std::string::npos) return false;
    seen_ = found + text.size();
    return true;
}

std::string EngineProcess::Ask(std::string_view line) {
    const std::string tag = std::to_string(++questions_);
    const std::string begin = "begin#" + tag;
    const std::string end = "end#" + tag;
    Type("echo " + begin + "\n" + std::string(line) + "\necho " + end + "\n");

    const size_t start = WaitFor(begin + " \n") ? seen_ : std::string::npos;
    if (!WaitFor(end + " \n")) throw std::runtime_error("no answer:\n" + output() + errors());
    // Cuts off the end marker and its " \n". From 100 to 127 with "end#1", that leaves 27 - 5 - 2
    // = 20 characters of answer.
    return output_.substr(start, seen_ - start - end.size() - 2);
}

const std::string& EngineProcess::output() {
    if (on_terminal_) {
        char piece[4096];
        // A terminal hands over its data once, so it is appended; the files are read again in
        // full.
        for (ssize_t count; (count = read(input_, piece, sizeof piece)) > 0;) output_.append(piece, count);
    } else {
        output_ = (reads_log_ ? directory_.Read("kestrune_debug.log") : capture_.Read("output")).value_or("");
    }
    return output_;
}

std::string EngineProcess::errors() const { return capture_.Read("errors").value_or(""); }

void EngineProcess::Signal(int number) const {
    if (!status_) kill(pid_, number);
}

bool EngineProcess::Running() {
    int status = 0;
    if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
        // Exit code 3 gives 3, and death by SIGKILL gives -9.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    return !status_;
}

int EngineProcess::Wait() {
    const auto ended = [&] {
        // Keeps draining the terminal, since a child blocked on a full one would never end.
        if (on_terminal_) output();
        return !Running();
    };
    if (!Eventually(ended)) {
        Signal(SIGKILL);
        Eventually(ended);
    }
    return status_.value();
}
