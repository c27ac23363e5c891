// Video start-up and shutdown, the size of the 2D screen, the palette and the end of a frame.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "video/color.h"

struct viddef_t {
    const std::uint8_t* colormap = nullptr;  // The base colour map.
    int width = 0;                           // The 2D screen, which is stretched over the window.
    int height = 0;

    bool fullscreen = false;
    bool active = false;  // The window has the focus.
    bool minimized = false;
    bool skip_update = false;   // Set by the main loop while nobody is looking: frames are not presented.
    bool multitexture = false;  // There is a second texture unit.
};

extern viddef_t vid;

inline constexpr int kPaletteBytes = 768;
inline constexpr int kColorMapBytes = 64 * 256;
inline constexpr int kTransparentIndex = 255;

// Opaque, but for kTransparentIndex, which is transparent black.
extern std::array<Color, 256> vid_rgba_palette;

void VID_SetPalette(std::span<const std::uint8_t, kPaletteBytes> palette);

// Shown from the program's entry until VID_Init opens the main window.
void VID_ShowStartupWindow();

// Chooses a mode, opens the window and sets OpenGL up. "-gamma" is applied to the palette in place. The colour map
// must outlive the video. The names of the game logic's extensions are listed with the driver's.
void VID_Init(std::span<std::uint8_t, kPaletteBytes> palette, const std::uint8_t* colormap,
              std::string_view game_extensions = {});
void VID_Shutdown();

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// In pixels.
Rect VID_GetWindowSize();

// Draws what is still batched and presents the frame.
void VID_EndFrame();

// Whether the mouse should be captured now. The input code follows this after every frame and change of focus.
bool VID_WantsMouse(bool game_has_keys);
// Frees the pointer, so that it can reach a message box.
void VID_ReleaseMouse();

void VID_ActivateApp(bool active, bool minimized);
