// What the client needs from the layers above it. The host fills these in.
#pragma once

struct ClientHooks {
    // Whether a server runs in this process, and how it is ended.
    bool (*server_active)() = [] { return false; };
    void (*shutdown_server)() = [] {};

    // Frees everything that the last map kept on the hunk, and calls CL_ForgetMap.
    void (*clear_memory)() = [] {};

    // Draws one frame at once, to show the loading screen.
    void (*update_screen)() = [] {};
};

inline ClientHooks client_hooks;
