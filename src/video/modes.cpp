// Builds the mode table and picks from it.
#include "video/modes.h"

#include <algorithm>

#include "core/args.h"
#include "core/console.h"
#include "core/error.h"
#include "core/text.h"

namespace {

// Builds a table with the windowed mode at index 0 and fullscreen modes after it, then picks the
// start index. VID_ChooseMode reads the options and the saved mode into a Wish, fills the table
// from the display's offer and, unless a window is called for, lets ChooseFullscreen decide. Sizes
// from options pass through Sane, so they are positive and bounded. This limit counts the windowed
// entry too.
constexpr std::size_t kMaxModes = 64;
constexpr int kMaxSide = 10000;
constexpr int kDefaultWidth = 800;
// With no depth asked for, an earlier entry here wins: a 16-bit mode is taken before a 32-bit one
// of the same width.
constexpr int kDepthSearchOrder[] = {15, 16, 32, 24};

std::optional<int> Sane(int size) { return size > 0 ? std::optional(std::min(size, kMaxSide)) : std::nullopt; }

// A size of 0 or less counts as not given.
std::optional<int> SizeOption(std::string_view name) {
    const std::optional<std::string_view> value = COM_ParmValue(name);
    return value ? Sane(COM_TextToInt(*value)) : std::nullopt;
}

// An empty height or depth means that FindMode may take any height, or go through its own order of
// depths.
struct Wish {
    int width = 0;
    std::optional<int> height;
    std::optional<int> bits;

    // 800 gives 600; the lower bound matters for a width of 1, where the division gives 0.
    int HeightOrUsual() const { return height.value_or(std::max(width * 3 / 4, 1)); }
};

Wish ReadWish(SavedMode saved) {
    const std::optional<int> bits = SizeOption("-bpp");
    // Option first, then saved value, then default. A saved depth of 0 is dropped by Sane and so
    // leaves the depth open.
    return {.width = SizeOption("-width").value_or(Sane(saved.width).value_or(kDefaultWidth)),
            .height = SizeOption("-height"),
            .bits = bits ? bits : Sane(saved.bits)};
}

// Tried after the display's own modes, in this order, for the games that want a small screen.
constexpr int kSmallModeDepths[] = {16, 32, 24};
constexpr platform::Size kSmallModeSizes[] = {{320, 200}, {320, 240}, {400, 300}, {512, 384}};

// half_width is not compared, so a halved mode and an ordinary one of equal size and depth share
// an entry, and the first added stays.
void AddUnlessKnown(std::vector<vidmode_t>& modes, const vidmode_t& mode) {
    const bool known = std::any_of(modes.begin(), modes.end(), [&](const vidmode_t& other) {
        return other.width == mode.width && other.height == mode.height && other.bits == mode.bits;
    });
    if (!known) modes.push_back(mode);
}

void AddFullscreenModes(std::vector<vidmode_t>& modes, const DisplayOffer& display) {
    const bool adjust_aspect = !COM_CheckParm("-noadjustaspect");
    for (const auto [width, height, bits] : display.modes) {
        // Sane changes a size above the limit and gives nothing for 0 or less, so comparing with
        // the original rejects both.
        if (bits < 15 || Sane(width) != width || Sane(height) != height || modes.size() == kMaxModes) continue;
        // 2560 x 1024 is wider than 2048 and is listed as 1280 x 1024; 1920 x 1080 stays as it is.
        const bool half_width = adjust_aspect && width > 2 * height;
        AddUnlessKnown(modes, {half_width ? width / 2 : width, height, bits, half_width});
    }
    if (!display.can_set) return;
    for (const int bits : kSmallModeDepths) {
        for (const auto [width, height] : kSmallModeSizes) {
            if (modes.size() == kMaxModes) return;
            if (display.can_set({width, height, bits})) AddUnlessKnown(modes, {width, height, bits});
        }
    }
}

std::optional<int> FindMode(std::span<const vidmode_t> modes, const Wish& wish) {
    const std::span<const int> depths = wish.bits ? std::span(&*wish.bits, 1) : std::span<const int>(kDepthSearchOrder);
    for (const int bits : depths) {
        // Starts at 1 to pass over the windowed mode. Depth is the outer loop, so it counts for
        // more than the place in the table.
        for (std::size_t i = 1; i < modes.size(); ++i) {
            const vidmode_t& mode = modes[i];
            if (mode.width == wish.width && mode.bits == bits && mode.height == wish.height.value_or(mode.height)) {
                return static_cast<int>(i);
            }
        }
    }
    return std::nullopt;
}

// The desktop's size takes the place of the first fullscreen mode.
void ChooseDesktop(ModeChoice& choice, platform::DisplayMode desktop) {
    // Needs a fullscreen entry to replace. Its depth is kept and half_width goes back to false.
    choice.modes[1] = {desktop.width, desktop.height, choice.modes[1].bits};
    choice.start = 1;
    choice.keep_desktop = true;
}

bool OptionNamesMode() {
    return COM_ParmValue("-mode") || COM_CheckParm("-current") || COM_CheckParm("-force") || SizeOption("-width") ||
           SizeOption("-height") || SizeOption("-bpp");
}

void ChooseFullscreen(ModeChoice& choice, const Wish& wish, std::optional<platform::DisplayMode> desktop) {
    std::vector<vidmode_t>& modes = choice.modes;
    // Only the windowed entry exists. Returning here also guarantees modes[1] for the code below.
    if (modes.size() == 1) {
        if (OptionNamesMode()) Sys_Error("No RGB fullscreen modes available");
        return;
    }
    // The options are taken in order of strength: "-mode" is an index into the table and beats
    // "-current", which beats "-force" and the search by size.
    if (const std::optional<std::string_view> number = COM_ParmValue("-mode")) {
        choice.start = COM_TextToInt(*number);
        if (choice.start < 1 || choice.start >= std::ssize(modes)) Sys_Error("Bad video mode\n");
        return;
    }
    if (COM_CheckParm("-current") && desktop) return ChooseDesktop(choice, *desktop);

    if (COM_CheckParm("-force") && modes.size() < kMaxModes) {
        // Added without asking the display. It stands last, so the search still prefers a listed
        // mode of the same depth that fits.
        modes.push_back({wish.width, wish.HeightOrUsual(), wish.bits.value_or(modes[1].bits)});
    }
    if (const std::optional<int> found = FindMode(modes, wish)) {
        choice.start = *found;
    } else if (OptionNamesMode()) {
        // Reached for "-current" as well when the desktop is unknown and the search fails. With no
        // option and no desktop, start stays 0 and the game opens in a window.
        Sys_Error("Specified video mode not available");
    } else if (desktop) {
        ChooseDesktop(choice, *desktop);
    }
}

}  // namespace

std::string vidmode_t::Description() const {
    return fullscreen() ? COM_TempPrintf("%dx%dx%d", width, height, bits) : COM_TempPrintf("%dx%d", width, height);
}

SavedMode VID_ParseSavedMode(std::string_view text) {
    // Each call takes the next token off the text. Members in braces are initialised in order, so
    // "800 32" gives width 800 and bits 32.
    const auto next = [&] { return ParseInt(COM_ParseToken(text).value_or("")).value_or(0); };
    return {.width = next(), .bits = next()};
}

ModeChoice VID_ChooseMode(const DisplayOffer& display, std::optional<SavedMode> saved) {
    const Wish wish = ReadWish(saved.value_or(SavedMode{}));
    ModeChoice choice;
    // Must go in first, since index 0 stands for the window everywhere else.
    choice.modes.push_back({wish.width, wish.HeightOrUsual()});
    AddFullscreenModes(choice.modes, display);
    if (choice.modes.size() == 1) Con_Printf("No fullscreen DIB modes found\n");

    // A saved depth of 0 means a window, while nothing saved at all means fullscreen. In a window
    // "-mode", "-current" and "-force" are not looked at.
    const bool windowed = display.windows_only || COM_CheckParm("-window") || (saved && saved->bits == 0);
    if (!windowed) ChooseFullscreen(choice, wish, display.desktop);
    if (choice.start == 0 && display.desktop && display.desktop->bits <= 8) Sys_Error("Can't run in non-RGB mode");
    return choice;
}

platform::Size VID_ConsoleSize(const vidmode_t& mode) {
    // Rounded down to a multiple of 8. A 1366 x 768 mode gives 1360, whose usual height of 1020 is
    // then cut to 768.
    const int width = std::max(SizeOption("-conwidth").value_or(mode.width) / 8 * 8, 320);
    const int height = std::max(SizeOption("-conheight").value_or(width * 3 / 4), 200);
    // The mode's own size is applied last, so it wins over the minimum of 320 x 200.
    return {std::min(width, mode.width), std::min(height, mode.height)};
}
