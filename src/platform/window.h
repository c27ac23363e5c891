// The display: its modes, the one main window with its OpenGL context, message boxes and the clipboard.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bits = 0;
    bool operator==(const DisplayMode&) const = default;
};

// Connects to the display, and does nothing when already connected. With no display it fails, unless SDL_VIDEODRIVER
// asks for drawing offscreen. Everything below needs it, but for the message boxes.
bool OpenDisplay();
// Closes the windows too, and gives the desktop its mode back.
void CloseDisplay();
// Why the last call that failed did so.
std::string DisplayError();

// Nobody sees an offscreen display: it has no modes, and its window is always active.
bool IsOffscreen();
std::optional<DisplayMode> DesktopMode();
// In the system's order. One size and depth may be listed several times.
std::vector<DisplayMode> ListDisplayModes();
// Whether the display can be switched to exactly this size and depth, without switching it.
bool CanSetDisplayMode(DisplayMode mode);

// A small borderless window that shows a picture (RGBA, top row first) until the main window replaces it.
void ShowStartupWindow(const char* title, Size size, std::span<const std::uint8_t> rgba);
void CloseStartupWindow();

struct WindowRequest {
    enum class Kind { Windowed, Fullscreen, Desktop };

    const char* title = "";
    Kind kind = Kind::Windowed;
    Size size;
    DisplayMode display;  // What a Fullscreen window switches the display to.
};

// A fullscreen window gives the display back and minimises while it does not have the focus.
bool OpenWindow(const WindowRequest& request);
void SetWindowIcon(Size size, std::span<const std::uint8_t> rgba);
// In pixels, as the system granted it.
Size WindowSize();

// Makes a double-buffered context current, with 24 depth bits and, where it can be had, 8 stencil bits.
bool CreateGlContext();
using GlFunction = void (*)();
GlFunction FindGlFunction(const char* name);
void SwapBuffers();

// Shows nothing unless a window is open on a display that somebody can see.
void ShowErrorBox(std::string_view caption, std::string_view text);
// Where no box can be shown, the answer is yes.
bool AskYesNo(std::string_view caption, std::string_view question);

std::string ClipboardText();

}  // namespace platform
