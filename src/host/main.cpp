// The program's entry, its main loop, and the two ways in which it ends.
#include <algorithm>
#include <cstdlib>

#include "core/args.h"
#include "core/error.h"
#include "core/host_state.h"
#include "core/text.h"
#include "host/host.h"
#include "platform/input.h"
#include "platform/parent_link.h"
#include "platform/system.h"
#include "platform/terminal.h"
#include "platform/window.h"
#include "scene/client_state.h"
#include "video/vid.h"

namespace {

// Takes the process from its command line to its exit status. Start opens a console or window and
// initialises the host, and RunMainLoop then runs frames until an exception ends it. QuitRequest
// means success, and other standard exceptions are reported as errors. In both cases main goes on
// to Host_Shutdown, whose own failure also turns the status into one of failure.
constexpr int64_t kSmallestDefaultHeap = 8912896;
constexpr int64_t kLargestDefaultHeap = 48 * 1024 * 1024;
constexpr double kEnterWaitSeconds = 60;

int64_t HeapSize() {
    // Given in kilobytes and not clamped here; Host_Init still checks it against the minimum.
    // Widening before the multiplication keeps large values from overflowing an int.
    if (const auto kilobytes = COM_ParmValue("-heapsize")) return int64_t{COM_TextToInt(*kilobytes)} * 1024;
    const platform::PhysicalMemory memory = platform::QueryMemory();
    // With 64 MB in total and 20 MB available, half the total wins and the heap is 32 MB. Larger
    // machines stop at 48 MB.
    return std::clamp(std::max(memory.available, memory.total / 2), kSmallestDefaultHeap, kLargestDefaultHeap);
}

void OpenDedicatedConsole() {
    const auto descriptor = [](std::string_view name) { return COM_TextToInt(COM_ParmValue(name).value_or("")); };
    platform::OpenTerminal();
    Sys_StartConsoleThread(descriptor("-HFILE"), descriptor("-HPARENT"), descriptor("-HCHILD"));
}

void Start() {
    // Comes first, so that a later failure finds the terminal open if the server is dedicated.
    if (COM_CheckParm("-dedicated")) {
        OpenDedicatedConsole();
    } else {
        VID_ShowStartupWindow();
    }
    const std::optional<std::string> directory = platform::CurrentDirectory();
    if (!directory) Sys_Error("Couldn't determine current directory");
    platform::SetClock(COM_TextToFloat(COM_ParmValue("-starttime").value_or("")));

    Sys_Printf("Host_Init\n");
    Host_Init({.basedir = *directory, .heap_size = HeapSize()});
}

// A window that nobody is using leaves the processor to the others.
void YieldInTheBackground() {
    constexpr int kHiddenMilliseconds = 50;
    constexpr int kInactiveMilliseconds = 20;
    // Also true for a paused game whose window is not active. One that is inactive but still
    // running keeps drawing and only waits for the shorter time.
    vid.skip_update = vid.minimized || (cl.paused && !vid.active);
    if (vid.skip_update || !vid.active) {
        platform::WaitForInput(vid.skip_update ? kHiddenMilliseconds : kInactiveMilliseconds);
    }
}

void WaitForNextFrame(double last_call) {
    if (!Host_IsDedicated()) YieldInTheBackground();
    double interval = Host_TimeUntilFrame();
    if (Host_IsDedicated()) interval = std::max<double>(interval, sys_ticrate.value);
    // Sleeps for what is left of the interval. If the last call was at 10.00, the interval is 0.05
    // and it is now 10.02, that is 0.03 seconds.
    platform::Sleep(last_call + interval - Sys_Seconds());
}

[[noreturn]] void RunMainLoop() {
    for (double old_time = Sys_Seconds();;) {
        WaitForNextFrame(old_time);
        if (platform::QuitSignalled()) Sys_Quit();
        // Read after the wait, so the frame is handed the time slept as well. The same reading
        // starts the next interval, so the time spent in Host_Frame is not lost.
        const double new_time = Sys_Seconds();
        Host_Frame(static_cast<float>(new_time - old_time));
        old_time = new_time;
    }
}

void ReportOnDedicatedConsole(const std::string& message) {
    const std::string stars(35, '*');
    const bool waits = platform::TerminalIsInteractive();
    Sys_Printf("\n%s\nERROR: %s\n%s%s\n", stars.c_str(), message.c_str(), waits ? "Press Enter to exit\n" : "",
               stars.c_str());
    // Waits only where somebody can press the key, and then for a limited time, so an unattended
    // server still ends.
    if (waits) platform::WaitForEnter(kEnterWaitSeconds);
}

void ReportFatalError(const std::string& message, const std::string& caption) {
    platform::PrintToStandardError(caption + ": " + message + (message.ends_with('\n') ? "" : "\n"));
    if (platform::TerminalIsOpen()) return ReportOnDedicatedConsole(message);
    // The mouse is let go first, so that the player can reach the error box.
    VID_ReleaseMouse();
    platform::ShowErrorBox(caption, message);
}

int RunUntilTheEnd() {
    try {
        Start();
        RunMainLoop();
    } catch (const QuitRequest&) {
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        ReportFatalError(error.what(), "Zarnu Error");
        return EXIT_FAILURE;
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::CatchSignals();
    // Leaves out the program's name. With argc at 0, the minimum keeps the range empty and valid.
    COM_InitArgv({argv + std::min(argc, 1), argv + argc});

    int status = RunUntilTheEnd();
    try {
        Host_Shutdown();
    } catch (const std::exception& error) {
        // "Double" marks a shutdown that failed after the run itself had already ended in an
        // error.
        ReportFatalError(error.what(), status == EXIT_SUCCESS ? "Zarnu Error" : "Double Zarnu Error");
        status = EXIT_FAILURE;
    }
    Sys_SignalConsoleThread();
    return status;
}
