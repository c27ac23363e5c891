// Screenshots as TGA, JPG and PNG, under the first free number.
#include "ui/screenshot.h"

#include "core/cmd.h"
#include "core/console.h"
#include "core/paths.h"
#include "core/text.h"
#include "ui/screen.h"

namespace {

// Saves the window's picture in one of three formats, each described by a Format that SaveShot
// follows. A shot takes the first number from 000 to 999 whose file does not exist yet, has the
// frame drawn again by SCR_CaptureFrame, then encodes and writes it. TGA shots go to the folder
// named by capture_dir, the others to a fixed one.
constexpr int kNumbers = 1000;
constexpr std::string_view kShotsFolder = "shots";

cvar_t capture_dir{"capture_dir", "/shots", CvarFlag::Archive};

// The first message is for when all the numbers are taken, the second for a bad folder, a failed
// encoding or a failed write.
struct Format {
    const char* extension;
    Bytes (*encode)(const Image& image);
    const char* no_free_number;
    const char* not_written;
};

constexpr Format kTga = {"tga", Image_EncodeTGA, "SCR_ScreenShot_f: Couldn't create a TGA file\n",
                         "SCR_ScreenShot_f: Couldn't create a TGA file\n"};
constexpr Format kJpg = {"jpg", Image_EncodeJPG, "SCR_ScreenShot_f: Couldn't create a JPG file\n",
                         "SCR_JPGScreenShot_f: Couldn't create a file\n"};
constexpr Format kPng = {"png", Image_EncodePNG, "SCR_ScreenShotPNG_f: Couldn't create a PNG file\n",
                         "SCR_ScreenShotPNG_f: Couldn't create a PNG file\n"};

// A server can set the variable, so even a path from the root is taken to lie in the game directory.
std::string_view CaptureFolder() {
    // Leading slashes of both kinds are dropped, so "/shots" becomes "shots". A value that is
    // empty or all slashes means the game directory itself. The result is a view into the
    // variable's string and must be used before that changes.
    const size_t start = capture_dir.string.find_first_not_of("/\\");
    return start == std::string::npos ? "." : std::string_view(capture_dir.string).substr(start);
}

void SaveShot(const Format& format, std::string_view folder) {
    const std::optional<std::string> directory = COM_GamePath(folder);
    if (!directory) return Con_Print(format.not_written);
    for (int number = 0; number < kNumbers; ++number) {
        const std::string name = COM_TempPrintf("kestrune_%03d.%s", number, format.extension);
        const std::string path = *directory + '/' + name;
        // Checked before the capture, so the frame is drawn and encoded only once. The extension
        // is part of the name, so each format has its own numbering.
        if (platform::PathExists(path)) continue;
        const Bytes file = format.encode(SCR_CaptureFrame());
        // An empty result from the encoder means failure. Any failure ends the command instead of
        // trying the next number.
        if (file.empty() || !COM_WriteFileFullPath(path, file)) return Con_Print(format.not_written);
        return Con_Printf("Wrote %s\n", name.c_str());
    }
    Con_Print(format.no_free_number);
}

void SCR_ScreenShot_f() { SaveShot(kTga, CaptureFolder()); }
void SCR_JPGScreenShot_f() { SaveShot(kJpg, kShotsFolder); }
void SCR_ScreenShotPNG_f() { SaveShot(kPng, kShotsFolder); }

void SCR_CubeScreenshot_f() {
    // Takes four shots with three turns between them. Each "wait" holds the remaining commands
    // until a later frame, so that a turn takes effect before the next shot.
    Cbuf_AddText(
        "r_drawviewmodel 0;screenshot; wait;rotate90;wait;screenshot;wait;rotate90;wait;screenshot;wait;rotate90;wait;"
        "screenshot;r_drawviewmodel 1;\n");
}

}  // namespace

void SCR_InitScreenshotCommands() {
    Cvar_RegisterVariable(capture_dir);
    Cmd_AddCommands({
        {"screenshot", SCR_ScreenShot_f},
        {"screenshot_tga", SCR_ScreenShot_f},
        {"screenshot_jpg", SCR_JPGScreenShot_f},
        {"screenshot_png", SCR_ScreenShotPNG_f},
        {"cube_screenshot", SCR_CubeScreenshot_f},
    });
}
