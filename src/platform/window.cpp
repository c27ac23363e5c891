// The display, the windows and the OpenGL context, on SDL.
#include "platform/window.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The leak checker runs after the graphics driver has been unloaded, and would take all that the driver's own globals
// held for leaked. These live here so that every program that opens a window links them.
extern "C" int dlclose(void*) { return 0; }
// NOLINTBEGIN(bugprone-reserved-identifier): the sanitizer looks for these names.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
// NOLINTEND(bugprone-reserved-identifier)
#endif
#endif

namespace platform {
namespace {

struct {
    SDL_Window* startup = nullptr;
    SDL_Window* main = nullptr;
    SDL_GLContext context = nullptr;
} windows;

bool DisplayIsOpen() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// A pixel of 24 colour bits that takes four bytes counts as 32, as players know it.
DisplayMode FromSdl(const SDL_DisplayMode& mode) {
    const int bits = SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : SDL_BITSPERPIXEL(mode.format);
    return {mode.w, mode.h, bits};
}

// The format that FromSdl gives these bits.
Uint32 SdlFormat(int bits) {
    switch (bits) {
        case 15: return SDL_PIXELFORMAT_RGB555;
        case 16: return SDL_PIXELFORMAT_RGB565;
        case 24: return SDL_PIXELFORMAT_RGB24;
        default: return SDL_PIXELFORMAT_RGB888;
    }
}

// The first that fits has the highest refresh rate.
std::optional<SDL_DisplayMode> FindSdlMode(DisplayMode wanted) {
    for (int i = 0; i < SDL_GetNumDisplayModes(0); ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && FromSdl(mode) == wanted) return mode;
    }
    SDL_SetError("the display has no such mode");
    return std::nullopt;
}

// A desktop much wider than high is two monitors, whose seam a centred window would straddle.
SDL_Point CentredPosition(Size size) {
    const DisplayMode desktop = DesktopMode().value_or(DisplayMode{});
    int x = (desktop.width - size.width) / 2;
    const int y = (desktop.height - size.height) / 2;
    if (2 * y < x) x /= 2;
    return {std::max(x, 0), std::max(y, 0)};
}

SDL_Surface* WrapPixels(Size size, std::span<const std::uint8_t> rgba) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size.width, size.height, 32,
                                              size.width * 4, SDL_PIXELFORMAT_RGBA32);
}

SDL_Window* CreateGlWindow(const WindowRequest& request, int stencil_bits) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencil_bits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const SDL_Point at = request.kind == WindowRequest::Kind::Windowed ? CentredPosition(request.size) : SDL_Point{};
    return SDL_CreateWindow(request.title, at.x, at.y, request.size.width, request.size.height, SDL_WINDOW_OPENGL);
}

bool EnterFullscreen(const WindowRequest& request) {
    if (request.kind == WindowRequest::Kind::Desktop) {
        return SDL_SetWindowFullscreen(windows.main, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    const std::optional<SDL_DisplayMode> mode = FindSdlMode(request.display);
    return mode && SDL_SetWindowDisplayMode(windows.main, &*mode) == 0 &&
           SDL_SetWindowFullscreen(windows.main, SDL_WINDOW_FULLSCREEN) == 0;
}

// A box that nobody can see would wait for ever.
bool CanShowBox() { return (windows.main || windows.startup) && !IsOffscreen(); }

// Whether a fullscreen window gets out of the way when it loses the focus.
void MinimizeOnFocusLoss(bool minimize) { SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, minimize ? "1" : "0"); }

}  // namespace

bool OpenDisplay() {
    if (DisplayIsOpen()) return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    MinimizeOnFocusLoss(true);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");  // Its marker would hold back input that came during a wait.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;

    // Left to itself SDL falls back to drawing offscreen, and the game would run with nobody able to see or stop it.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (IsOffscreen() && (!asked || !*asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("there is no display");
        return false;
    }
    SDL_StopTextInput();
    return true;
}

void CloseDisplay() {
    if (!DisplayIsOpen()) return;
    CloseStartupWindow();
    if (windows.context) SDL_GL_DeleteContext(windows.context);
    if (windows.main) SDL_DestroyWindow(windows.main);
    windows = {};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string DisplayError() { return SDL_GetError(); }

bool IsOffscreen() {
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string_view driver = name ? name : "";
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::optional<DisplayMode> DesktopMode() {
    SDL_DisplayMode mode;
    if (IsOffscreen() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return std::nullopt;
    return FromSdl(mode);
}

std::vector<DisplayMode> ListDisplayModes() {
    std::vector<DisplayMode> modes;
    if (IsOffscreen()) return modes;
    for (int i = 0; i < SDL_GetNumDisplayModes(0); ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0) modes.push_back(FromSdl(mode));
    }
    return modes;
}

// SDL offers the nearest mode that is at least as large, so only an exact answer means that the display has it. An
// offscreen display would offer any size.
bool CanSetDisplayMode(DisplayMode mode) {
    if (IsOffscreen()) return false;
    const SDL_DisplayMode wanted = {.format = SdlFormat(mode.bits), .w = mode.width, .h = mode.height};
    SDL_DisplayMode closest;
    return SDL_GetClosestDisplayMode(0, &wanted, &closest) && FromSdl(closest) == mode;
}

void ShowStartupWindow(const char* title, Size size, std::span<const std::uint8_t> rgba) {
    if (IsOffscreen() || windows.startup) return;
    const SDL_Point at = CentredPosition(size);
    windows.startup = SDL_CreateWindow(title, at.x, at.y, size.width, size.height, SDL_WINDOW_BORDERLESS);
    if (!windows.startup) return;

    SDL_Surface* picture = WrapPixels(size, rgba);
    SDL_BlitSurface(picture, nullptr, SDL_GetWindowSurface(windows.startup), nullptr);
    SDL_FreeSurface(picture);
    SDL_UpdateWindowSurface(windows.startup);
}

void CloseStartupWindow() {
    if (!windows.startup) return;
    SDL_DestroyWindow(windows.startup);
    windows.startup = nullptr;
    // Its loss of the focus must not be taken for the main window's.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

bool OpenWindow(const WindowRequest& request) {
    windows.main = CreateGlWindow(request, 8);
    if (!windows.main) windows.main = CreateGlWindow(request, 0);
    if (!windows.main) return false;
    if (request.kind != WindowRequest::Kind::Windowed && !EnterFullscreen(request)) return false;
    SDL_RaiseWindow(windows.main);
    return true;
}

void SetWindowIcon(Size size, std::span<const std::uint8_t> rgba) {
    SDL_Surface* icon = WrapPixels(size, rgba);
    SDL_SetWindowIcon(windows.main, icon);
    SDL_FreeSurface(icon);
}

Size WindowSize() {
    Size size;
    if (windows.main) SDL_GL_GetDrawableSize(windows.main, &size.width, &size.height);
    return size;
}

bool CreateGlContext() {
    // A software driver takes and frees large buffers in every draw call. Left to itself, the C library returns them to
    // the system each time, and faulting their pages in again costs more than the drawing.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);

    windows.context = SDL_GL_CreateContext(windows.main);
    return windows.context != nullptr;
}

GlFunction FindGlFunction(const char* name) { return reinterpret_cast<GlFunction>(SDL_GL_GetProcAddress(name)); }

void SwapBuffers() { SDL_GL_SwapWindow(windows.main); }

void ShowErrorBox(std::string_view caption, std::string_view text) {
    if (!CanShowBox()) return;
    // A fullscreen window would cover the box.
    if (windows.main) SDL_SetWindowFullscreen(windows.main, 0);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(caption).c_str(), std::string(text).c_str(), nullptr);
}

bool AskYesNo(std::string_view caption, std::string_view question) {
    if (!CanShowBox()) return true;
    constexpr int kNo = 0;
    constexpr int kYes = 1;
    constexpr SDL_MessageBoxButtonData kButtons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
                                                     {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"}};
    const std::string title(caption);
    const std::string message(question);
    const SDL_MessageBoxData box = {.flags = SDL_MESSAGEBOX_WARNING | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                    .window = windows.main,
                                    .title = title.c_str(),
                                    .message = message.c_str(),
                                    .numbuttons = 2,
                                    .buttons = kButtons};
    int answer = kNo;
    const bool shown = SDL_ShowMessageBox(&box, &answer) == 0;

    // Only now does the window learn that the box took its focus, and whoever answered no wants to play on.
    MinimizeOnFocusLoss(false);
    SDL_PumpEvents();
    MinimizeOnFocusLoss(true);
    return !shown || answer == kYes;
}

std::string ClipboardText() {
    if (!DisplayIsOpen()) return {};
    char* held = SDL_GetClipboardText();
    const std::string text = held ? held : "";
    SDL_free(held);
    return text;
}

}  // namespace platform
