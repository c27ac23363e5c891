// Text: the two fonts, each a grid of 16 x 16 glyphs, and the colour codes of strings.
#include <algorithm>
#include <climits>

#include "core/text.h"
#include "core/wad.h"
#include "video/draw.h"
#include "video/image.h"
#include "video/textures.h"

namespace {

constexpr int kGridSide = 16;
constexpr int kLumpSide = kGridSide * kGlyphSize;

constexpr size_t kColorCodeLength = 7;  // "&f", three digits and two characters that mean nothing.
constexpr size_t kResetCodeLength = 2;

struct {
    int console = 0;
    int second = 0;
} fonts;

int LoadConsoleFont() {
    for (const char* name : {"gfx/wad/conchars", "gfx/wad/charset", "gfx/charset", "gfx/conchar"}) {
        if (const int texture = GL_LoadImageTexture(name)) return texture;
    }
    // This lump has no header, and its background is index 0.
    const ByteSpan lump = W_GetLumpData("conchars");
    Bytes pixels(lump.begin(), lump.end());
    pixels.resize(kLumpSide * kLumpSide);
    std::replace(pixels.begin(), pixels.end(), 0, kTransparentIndex);
    return GL_LoadTexture("charset", kLumpSide, kLumpSide, pixels, {.alpha = true}, 1);
}

bool IsAboveScreen(int y) { return y <= -kGlyphSize; }

void DrawGlyph(ScreenRect rect, int glyph) {
    constexpr float kCell = 1.0f / kGridSide;
    const int row = glyph / kGridSide;
    const TexCoord corner = {static_cast<float>(glyph % kGridSide) * kCell, static_cast<float>(row) * kCell};
    Draw_Quad(rect, corner, {corner.s + kCell, corner.t + kCell});
}

void DrawCharacter(int font, ScreenRect rect, int c) {
    c &= 0xFF;
    if (c == ' ') return;
    const DrawScope scope;
    gl_state.texture = font;
    DrawGlyph(rect, c);
}

// Obeys a colour code at the front of the text, and gives the number of characters to pass over before the next one
// to draw. A code that is cut short, or has too little after it, takes all the rest with it.
size_t ApplyColorCode(std::string_view text) {
    if (text == "&") return text.size();
    if (text.starts_with("&r")) {
        gl_color = kWhite;
        return text.size() < kResetCodeLength + 2 ? text.size() : kResetCodeLength;
    }
    if (!text.starts_with("&f")) return 0;
    if (text.size() <= kColorCodeLength) return text.size();
    gl_color = Draw_ColorOfDigits(text.substr(2));
    return kColorCodeLength;
}

void DrawText(int x, int y, std::string_view text, int count, float cell, int glyph_bits) {
    if (IsAboveScreen(y)) return;
    const DrawScope scope;
    gl_state.texture = fonts.console;
    gl_state.env = TexEnv::Modulate;

    ScreenRect rect = {static_cast<float>(x), static_cast<float>(y), cell, cell};
    for (std::int64_t left = count == 0 ? INT_MAX : count; left > 0;) {
        const size_t code = ApplyColorCode(text);
        if (code == text.size()) break;
        const std::uint8_t c = text[code];
        text.remove_prefix(code + 1);
        left -= static_cast<std::int64_t>(code) + 1;

        if (c != ' ') DrawGlyph(rect, c | glyph_bits);
        rect.x += cell;
        if (rect.x > static_cast<float>(vid.width - 2 * kGlyphSize)) rect.y += cell;
    }
}

}  // namespace

void Draw_InitFonts() {
    fonts.console = LoadConsoleFont();
    fonts.second = GL_LoadImageTexture("gfx/newcharset");
}

void Draw_Char(int x, int y, int c) {
    if (IsAboveScreen(y)) return;
    DrawCharacter(fonts.console, {static_cast<float>(x), static_cast<float>(y), kGlyphSize, kGlyphSize}, c);
}

void Draw_String(int x, int y, std::string_view text, int count) { DrawText(x, y, text, count, kGlyphSize, 0); }

void Draw_AltString(int x, int y, std::string_view text, int count) {
    DrawText(x, y, text, count, kGlyphSize, kHighlightBit);
}

void Draw_ScaledString(int x, int y, std::string_view text, int count, int size) {
    DrawText(x, y, text, count, static_cast<float>(std::max(size / 5, 1)) * kGlyphSize, 0);
}

Color Draw_ColorOfDigits(std::string_view digits) {
    const auto level = [&](int i) { return static_cast<float>(digits[i] - '0') / 9; };
    return MakeColor(level(0), level(1), level(2));
}

bool Draw_HasNewFont() { return fonts.second != 0; }

void Draw_NewFontChar(int x, int y, int c, int height, int width) {
    if (IsAboveScreen(y)) return;
    const auto scaled = [](int position, int size) {
        const int steps = size / kGlyphSize;  // A glyph grows by whole multiples of its size.
        return static_cast<float>(std::int64_t{position} * steps);
    };
    DrawCharacter(Draw_HasNewFont() ? fonts.second : fonts.console,
                  {scaled(x, width), scaled(y, height), static_cast<float>(width), static_cast<float>(height)}, c);
}
