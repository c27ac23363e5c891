// What the renderer needs from the layers above it. The host fills this in.
#pragma once

#include <optional>
#include <string>

struct RenderHooks {
    // The map that a server in this process is running, if there is one.
    std::optional<std::string> (*local_map_name)() = [] { return std::optional<std::string>(); };
};

inline RenderHooks render_hooks;
