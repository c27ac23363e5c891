// Drawing on the menus' page, which is 320 pixels wide and centred at the top of the screen.
// A picture that is missing draws nothing.
#pragma once

#include <array>
#include <string_view>

#include "video/draw.h"

inline constexpr int kMenuPageWidth = 320;

// Where the items of a menu begin, below its title.
inline constexpr int kMenuTop = 32;

constexpr int TextWidth(std::string_view text) { return static_cast<int>(text.size()) * kGlyphSize; }

// The height of a line in a list that begins at the top.
constexpr int MenuLine(int index) { return kMenuTop + index * kGlyphSize; }

// Tints the glyphs and pictures that are drawn while it lives.
class [[nodiscard]] MenuTint {
public:
    explicit MenuTint(Color color);

private:
    DrawScope scope_;
};

void Menu_DrawCharacter(int x, int y, int c);

// In the highlighted and in the plain font. Colour codes mean nothing here.
void Menu_Print(int x, int y, std::string_view text);
void Menu_PrintWhite(int x, int y, std::string_view text);

void Menu_DrawPic(int x, int y, std::string_view path);

// The x at which a picture is centred.
int Menu_CentredX(std::string_view path);
void Menu_DrawTitle(std::string_view path);
void Menu_DrawPlaqueAndTitle(std::string_view title_path);

// The player's picture in two of the colours that players can wear.
void Menu_DrawTranslatedPic(int x, int y, std::string_view path, int shirt, int pants);

// A frame whose inside, `width` glyphs by `lines`, begins one glyph to the right of and below the corner.
void Menu_DrawTextBox(int x, int y, int width, int lines);

// A box round four lines of 24 characters, centred on the page.
using MenuNotice = std::array<std::string_view, 4>;
void Menu_DrawNotice(int y, const MenuNotice& lines);

// The value runs from 0 to 1.
void Menu_DrawSlider(int x, int y, float value);
void Menu_DrawCheckbox(int x, int y, bool on);

// The blinking arrow, the blinking block after a text that is being typed, and the spinning mark of picture menus.
void Menu_DrawCursor(int x, int y);
void Menu_DrawTextCursor(int x, int y, std::string_view text);
void Menu_DrawDot(int item);
