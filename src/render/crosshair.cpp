// Makes the built-in crosshair, reads the others, and draws one.
#include "render/crosshair.h"

#include <array>

#include "core/console.h"
#include "model/script_reader.h"
#include "render/picture_script.h"
#include "video/draw.h"
#include "video/image.h"
#include "video/textures.h"

namespace {

// Loading fills a table of ten crosshairs, with the generated plus at number 0 and the script's
// blocks at 1 to 9. Drawing picks an entry through Choose, which falls back on number 0, so
// loading has to come first.
constexpr int kLastCrosshair = 9;
constexpr int kBuiltInSize = 32;

struct Crosshair {
    int texture = 0;
    PictureSettings settings;
};

// A script defines them from 1 on. Number 0 is the built-in one.
std::array<Crosshair, kLastCrosshair + 1> crosshairs;

Crosshair MakeBuiltIn() {
    std::array<Color, kBuiltInSize * kBuiltInSize> pixels;
    // White even where fully transparent, so that filtering at the edges of the plus fades it
    // without darkening it.
    pixels.fill({255, 255, 255, 0});
    // Pixels 11 to 20 by 15 and 16 make arms ten long and two thick, centred in the 32 pixels.
    // Swapping the two indices draws the other arm in the same pass.
    for (int along = 11; along <= 20; ++along) {
        for (const int across : {15, 16}) {
            pixels[along * kBuiltInSize + across].a = pixels[across * kBuiltInSize + along].a = 214;
        }
    }
    return {GL_LoadTexture("crosshair1", kBuiltInSize, kBuiltInSize, pixels, {.mipmap = true, .alpha = true}),
            {.xsize = kBuiltInSize, .ysize = kBuiltInSize, .color = Splat(1), .alpha = 1}};
}

void ReadBlock(ScriptReader& reader, Crosshair& crosshair) {
    while (const std::optional<std::string> keyword = reader.NextKeyword()) {
        if (keyword == "file") crosshair.texture = GL_LoadImageTexture(reader.Word(), {.mipmap = true});
        if (keyword == "set") crosshair.settings.Read(reader);
    }
}

// Without a picture it is the built-in plus: in its own size and colour, if those would let it be seen.
Crosshair Choose(int number) {
    // Tested before the number is used as an index, since Draw_Crosshair passes on whatever it is
    // given.
    if (number < 0 || number > kLastCrosshair) return crosshairs[0];
    const auto& [texture, settings] = crosshairs[number];
    if (texture != 0) return crosshairs[number];
    const bool shows = settings.xsize > 0 && settings.ysize > 0 && settings.alpha > 0;
    return shows ? Crosshair{crosshairs[0].texture, settings} : crosshairs[0];
}

}  // namespace

void Draw_LoadCrosshairScript() {
    // Also empties entries 1 to 9, so nothing of an earlier script stays, and the plus is there
    // even when the script fails to load.
    crosshairs = {MakeBuiltIn()};
    const std::optional<std::string> text = LoadScriptFile("crosshair.txt");
    if (!text) return Con_Printf(" &f9000 *Failed to load crosshair script &r\n");
    Con_Printf(" *Loaded crosshair script\n");
    ScriptReader reader(*text);
    while (const std::optional<int> number = NextNumberedBlock(reader, 1, kLastCrosshair)) {
        ReadBlock(reader, crosshairs[*number]);
    }
}

void Draw_Crosshair(int number) {
    const auto [texture, settings] = Choose(number);
    // Cut to whole pixels: a width of 32 on a screen of 853 gives 410, not 410.5.
    const auto centred = [](int screen, float size) { return std::trunc((static_cast<float>(screen) - size) / 2); };
    const DrawScope scope;
    gl_state.texture = texture;
    gl_state.env = TexEnv::Modulate;
    gl_color = MakeColor(settings.color, settings.alpha);
    Draw_Quad(
        {centred(vid.width, settings.xsize), centred(vid.height, settings.ysize), settings.xsize, settings.ysize});
}
