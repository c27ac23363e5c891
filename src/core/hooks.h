// What core needs from the layers above it. The host fills in those that its kind of process has.
#pragma once

#include <string>
#include <string_view>

struct CoreHooks {
    // Prints to every client, if a server is running.
    void (*announce)(std::string_view text) = [](std::string_view) {};

    // Whether the client is connected, and how a command line reaches its server.
    bool (*client_connected)() = [] { return false; };
    void (*send_command)(std::string_view line) = [](std::string_view) {};

    // Expands the chat macros.
    std::string (*expand_macros)(std::string_view text) = [](std::string_view text) { return std::string(text); };

    // Plays a sound for the local player alone.
    void (*local_sound)(std::string_view name) = [](std::string_view) {};

    // Shows that a file is being read.
    void (*show_disc_icon)() = [] {};
};

inline CoreHooks core_hooks;
