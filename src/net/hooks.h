// What net needs from the layers above it. The host fills in those that its kind of process has.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/protocol.h"

struct zsocket_t;

struct ServerStatus {
    bool active = false;
    std::string map;
    int max_clients = 1;
    int client_limit = kMaxClients;  // The slots that exist, and so the most that "maxplayers" can ask for.
};

struct PlayerStatus {
    std::string name;
    int colors = 0;
    int frags = 0;
    const zsocket_t* connection = nullptr;
};

struct NetHooks {
    ServerStatus (*server_status)() = [] { return ServerStatus{}; };

    // The player in a client slot; none when the slot is not active.
    std::optional<PlayerStatus> (*player_status)(int slot) = [](int) { return std::optional<PlayerStatus>(); };

    // Only called while no server runs.
    void (*set_max_clients)(int count) = [](int) {};

    // Redraws the screen while a connection attempt holds the frame.
    void (*show_progress)() = [] {};

    // How an attempt to reach a remote server ended, for the menu that began it. A reason has at most 31 characters.
    void (*connect_succeeded)() = [] {};
    void (*connect_failed)(std::string_view reason) = [](std::string_view) {};
};

inline NetHooks net_hooks;
