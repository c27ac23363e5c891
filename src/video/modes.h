// The table of video modes and the choice of the one to start in. Nothing here touches the display.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

struct vidmode_t {
    int width = 0;
    int height = 0;
    int bits = 0;             // 0 for the windowed mode.
    bool half_width = false;  // The display is twice as wide: two monitors, of which the game takes one.

    bool fullscreen() const { return bits != 0; }
    std::string Description() const;
    bool operator==(const vidmode_t&) const = default;
};

// The mode that "vid_savecurrentmode" stored.
struct SavedMode {
    int width = 0;
    int bits = 0;
};

// What cannot be read is 0.
SavedMode VID_ParseSavedMode(std::string_view text);

struct ModeChoice {
    std::vector<vidmode_t> modes;  // The first is the windowed one.
    int start = 0;
    bool keep_desktop = false;  // The start mode covers the desktop without switching the display.
};

struct DisplayOffer {
    std::vector<platform::DisplayMode> modes;
    std::optional<platform::DisplayMode> desktop;
    bool windows_only = false;
    // Whether the display can be switched to a mode, asked about the small ones that follow its own. Without it, none.
    std::function<bool(platform::DisplayMode)> can_set;
};

// Follows the command line, then the saved mode. A mode that an option names and the display lacks is fatal.
ModeChoice VID_ChooseMode(const DisplayOffer& display, std::optional<SavedMode> saved);

// The size of the 2D screen in that mode, by "-conwidth" and "-conheight".
platform::Size VID_ConsoleSize(const vidmode_t& mode);
