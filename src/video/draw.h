// Drawing on the 2D screen: pictures, fills and text, in pixels of vid.width x vid.height from the upper left.
//
// The drawers use gl_color and gl_state as they find them, and leave them so. Under the standing TexEnv::Replace a
// colour tints nothing, and its alpha fades only pictures that have no transparent pixel of their own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "video/batch.h"

struct cvar_t;

struct pic_t {
    int width = 0;
    int height = 0;
    int texture = 0;
    float sl = 0;
    float tl = 0;
    float sh = 1;
    float th = 1;
    int script = 0;  // The texture script of the console background.
};

// The renderer registers it.
extern cvar_t mapshots;

// Needs VID_Init and "gfx.wad".
void Draw_Init();

// Lets the renderer, which knows the texture scripts, draw the console background through one.
using ScriptPicDrawer = void (*)(int x, int y, const pic_t& pic);
void Draw_SetConBackScript(int script, ScriptPicDrawer drawer);

// "textures/shiny", or 0.
int Draw_ShinyTexture();

// Sets the viewport, the matrices and the state for the drawers below.
void GL_Set2D();

// Pictures live as long as the program. A failed load gives null the first time and an empty picture afterwards.
const pic_t* Draw_CachePic(std::string_view path);
// A missing lump is fatal.
const pic_t* Draw_LoadWadPic(std::string_view name);

struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// One rectangle of gl_state.texture in gl_color.
void Draw_Quad(ScreenRect rect, TexCoord upper_left = {0, 0}, TexCoord lower_right = {1, 1});

// A null or empty picture draws nothing.
void Draw_Pic(int x, int y, const pic_t* pic);
void Draw_AlphaPic(int x, int y, const pic_t* pic, float alpha);
void Draw_PicColored(int x, int y, std::string_view path, float width, float height, Color color);
// "gfx/menuplyr.lmp" with its palette indices replaced.
void Draw_TranslatedPlayerPic(int x, int y, const pic_t* pic, std::span<const std::uint8_t, 256> translation);

// The console background, lowered to that line, and the build stamp. It is translucent when the alpha is not 0: pass
// "con_alpha" while connected, and 0 otherwise.
void Draw_ConBack(int lines, float alpha);
void Draw_TileClear(int x, int y, int width, int height);
void Draw_FillPaletteColor(int x, int y, int width, int height, int index);
void Draw_DarkenScreen();
// Under "mapshots", gives the loading screen this map's own pictures, or the blank ones where it has none.
void Draw_LoadMapshot(std::string_view map);
// The loading screen, when "mapshots" is set and its picture exists.
void Draw_MapshotScreen();

// Notes that a file is being read. Draw_DiscIcon, called once a frame, shows the icon if one was since the last frame.
void Draw_ShowDiscIcon();
void Draw_DiscIcon();

inline constexpr int kGlyphSize = 8;

// A step of Draw_Init.
void Draw_InitFonts();

// Only the low byte of a character counts. Those from 128 up are the highlighted half of the font.
void Draw_Char(int x, int y, int c);

// Draws at most `count` characters, or all for 0. "&fRGB.." sets the colour by three digits, and "&r" sets white.
void Draw_String(int x, int y, std::string_view text, int count = 0);
void Draw_AltString(int x, int y, std::string_view text, int count = 0);
// In cells of 8 pixels for every 5 of `size`.
void Draw_ScaledString(int x, int y, std::string_view text, int count, int size);

// The colour that a code's three digits, red, green and blue from 0 to 9, stand for.
Color Draw_ColorOfDigits(std::string_view digits);

// The optional second font, "gfx/newcharset". Without it Draw_NewFontChar enlarges the console font.
bool Draw_HasNewFont();
// The position is scaled with the glyph: x by width / 8, y by height / 8.
void Draw_NewFontChar(int x, int y, int c, int height, int width);
