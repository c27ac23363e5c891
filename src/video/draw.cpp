// The 2D screen: its set-up, pictures, fills and backgrounds.
#include "video/draw.h"

#include <utility>

#include "core/cvar.h"
#include "core/error.h"
#include "core/files.h"
#include "core/text.h"
#include "core/wad.h"
#include "video/image.h"
#include "video/textures.h"

// Sets up the 2D screen and draws pictures, fills, the console's background and the picture shown
// while a map loads. Nearly everything narrows down to Draw_Quad, which adds four vertices to the
// batch with the present gl_color; the helpers above it choose texture and colour within a
// DrawScope. Draw_Init must run before any drawing, as it loads the pictures kept in art.
cvar_t mapshots{"mapshots", "0", CvarFlag::Archive};

namespace {

constexpr std::string_view kBuildStamp = "Kestrune " __TIME__ " " __DATE__;
constexpr float kTileSize = 64;

struct {
    pic_t conback;
    ScriptPicDrawer conback_drawer = nullptr;
    const pic_t* disc = nullptr;
    const pic_t* backtile = nullptr;
    int mapshot = 0;
    int mapshot_name = 0;
    int shiny = 0;
    // Set by Draw_ShowDiscIcon and cleared when the icon is drawn.
    bool file_was_read = false;
} art;

ScreenRect RectOf(int x, int y, int width, int height) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

ScreenRect WholeScreen() { return RectOf(0, 0, vid.width, vid.height); }

void DrawTexture(int texture, ScreenRect rect, TexCoord upper_left = {0, 0}, TexCoord lower_right = {1, 1}) {
    const DrawScope scope;
    gl_state.texture = texture;
    Draw_Quad(rect, upper_left, lower_right);
}

void DrawStretched(const pic_t* pic, ScreenRect rect) {
    // A picture that is missing or has no texture is skipped. Fill, which wants texture 0 for a
    // plain colour, therefore calls DrawTexture directly.
    if (pic && pic->texture != 0) DrawTexture(pic->texture, rect, {pic->sl, pic->tl}, {pic->sh, pic->th});
}

void Fill(ScreenRect rect, Color color) {
    const DrawScope scope;
    gl_color = color;
    DrawTexture(0, rect);
}

// The lump must exist and parse even if an image file replaces it, or the program stops. The image
// is tried first, and the lump's own pixels are used when there is none.
int LoadConBackTexture() {
    const std::optional<Bytes> file = COM_LoadFile("gfx/conback.lmp");
    const std::optional<IndexedPicture> picture = file ? W_ParsePicture(*file) : std::nullopt;
    if (!picture) Sys_Error("Couldn't load gfx/conback.lmp");
    if (const int texture = GL_LoadImageTexture("gfx/conback")) return texture;
    return GL_LoadTexture("conback", picture->width, picture->height, picture->pixels, {}, 1);
}

int LoadMapshot(std::string_view name) { return GL_LoadImageTexture("gfx/mapshots/" + std::string(name)); }

void DrawBuildStamp(int y) {
    std::string stamp(kBuildStamp);
    for (char& c : stamp) c = static_cast<char>(c | kHighlightBit);
    // The extra glyph in the sum leaves a margin of one glyph at the right edge.
    Draw_String(vid.width - (static_cast<int>(stamp.size()) + 1) * kGlyphSize, y, stamp);
}

}  // namespace

void Draw_Init() {
    GL_InitTextures();
    Draw_InitFonts();
    // Given the size of the screen, so that the texture is stretched over all of it. The size in
    // vid must be known by now.
    art.conback = {vid.width, vid.height, LoadConBackTexture()};
    art.disc = Draw_LoadWadPic("disc");
    art.backtile = Draw_LoadWadPic("backtile");
    art.mapshot = LoadMapshot("blankpic");
    art.mapshot_name = LoadMapshot("blankname");
    art.shiny = GL_LoadImageTexture("textures/shiny", {.mipmap = true});
}

// A script other than 0 needs a drawer, because Draw_ConBack then calls it.
void Draw_SetConBackScript(int script, ScriptPicDrawer drawer) {
    art.conback.script = script;
    art.conback_drawer = drawer;
}

int Draw_ShinyTexture() { return art.shiny; }

void GL_Set2D() {
    const ScreenRect screen = WholeScreen();
    GL_SetViewport(VID_GetWindowSize());
    // Puts 0, 0 in the upper left corner with y growing downwards, in units of vid. The viewport
    // covers the real window, so the 2D screen is scaled to whatever size that has.
    GL_SetProjection(Matrix::Ortho(0, screen.width, screen.height, 0, -99999, 99999));
    GL_SetModelView({});
    // Replaces the whole state, so nothing set for the 3D view carries over into 2D drawing.
    gl_state = {.cull = Cull::Off};
    gl_color = kWhite;
}

void Draw_Quad(ScreenRect rect, TexCoord upper_left, TexCoord lower_right) {
    const float right = rect.x + rect.width;
    const float bottom = rect.y + rect.height;
    const std::span<Vertex, 4> quad = Batch_Quad();
    // The corners go round from the upper left, as the fan behind Batch_Quad requires. The colour
    // is copied into each vertex, so a later change of gl_color does not touch this quad.
    quad[0] = {{rect.x, rect.y}, upper_left, gl_color};
    quad[1] = {{right, rect.y}, {lower_right.s, upper_left.t}, gl_color};
    quad[2] = {{right, bottom}, lower_right, gl_color};
    quad[3] = {{rect.x, bottom}, {upper_left.s, lower_right.t}, gl_color};
}

void Draw_Pic(int x, int y, const pic_t* pic) {
    if (pic) DrawStretched(pic, RectOf(x, y, pic->width, pic->height));
}

void Draw_AlphaPic(int x, int y, const pic_t* pic, float alpha) {
    const DrawScope scope;
    gl_color = MakeColor(1, 1, 1, alpha);
    Draw_Pic(x, y, pic);
}

void Draw_PicColored(int x, int y, std::string_view path, float width, float height, Color color) {
    const DrawScope scope;
    gl_color = color;
    DrawStretched(Draw_CachePic(path), {static_cast<float>(x), static_cast<float>(y), width, height});
}

void Draw_ConBack(int lines, float alpha) {
    // The picture slides down with the console: 200 lines on a screen 480 high put its top at
    // -280, and its lowest 200 lines show.
    const int top = lines - vid.height;
    // An alpha of 0 asks for the ordinary background, not an invisible one. Any other value takes
    // precedence over a script.
    if (alpha != 0) {
        Draw_AlphaPic(0, top, &art.conback, alpha);
    } else if (art.conback.script != 0) {
        art.conback_drawer(0, top, art.conback);
    } else {
        Draw_Pic(0, top, &art.conback);
    }
    DrawBuildStamp(lines - kGlyphSize);
}

void Draw_TileClear(int x, int y, int width, int height) {
    // The borders round a full-size view have no width or height, and end here.
    if (width <= 0 || height <= 0) return;
    const ScreenRect rect = RectOf(x, y, width, height);
    // Texture coordinates come from the position on the screen, so the pattern runs on unbroken
    // between neighbouring areas: x = 96 gives 1.5.
    DrawTexture(art.backtile->texture, rect, {rect.x / kTileSize, rect.y / kTileSize},
                {(rect.x + rect.width) / kTileSize, (rect.y + rect.height) / kTileSize});
}

void Draw_FillPaletteColor(int x, int y, int width, int height, int index) {
    // The mask keeps any index inside the palette, so 256 becomes 0 and -1 becomes 255. The
    // palette's own alpha is dropped below, and the fill is opaque.
    const Color color = vid_rgba_palette[index & 0xFF];
    Fill(RectOf(x, y, width, height), {color.r, color.g, color.b});
}

void Draw_DarkenScreen() { Fill(WholeScreen(), MakeColor(0, 0, 0, 0.75f)); }

// For "e1m1" this looks for "e1m1" and "e1m1name", and each falls back to its blank picture by
// itself. With mapshots off, the textures loaded earlier stay.
void Draw_LoadMapshot(std::string_view map) {
    if (!mapshots.on()) return;
    art.mapshot = LoadMapshot(map);
    if (art.mapshot == 0) art.mapshot = LoadMapshot("blankpic");
    art.mapshot_name = LoadMapshot(std::string(map) + "name");
    if (art.mapshot_name == 0) art.mapshot_name = LoadMapshot("blankname");
}

void Draw_MapshotScreen() {
    // Leaving before the clear keeps whatever was drawn earlier in the frame, such as the console
    // during a local load.
    if (!mapshots.on() || art.mapshot == 0) return;
    GL_Clear({.color = true});
    if (art.mapshot_name != 0)
        DrawTexture(art.mapshot_name, RectOf(vid.width / 2 - 128, vid.height / 2 - 192, 256, 128));
    DrawTexture(art.mapshot, WholeScreen());
}

void Draw_ShowDiscIcon() { art.file_was_read = true; }

void Draw_DiscIcon() {
    // The exchange clears the flag as it reads it, so any number of file reads since the last icon
    // show it for one frame.
    if (std::exchange(art.file_was_read, false)) Draw_Pic(vid.width - 24, 0, art.disc);
}
