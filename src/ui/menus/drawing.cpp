// The menus' text, pictures, boxes, sliders and cursors.
#include "ui/menus/drawing.h"

#include <algorithm>
#include <cmath>

#include "core/host_state.h"
#include "core/text.h"
#include "scene/player_colors.h"

namespace {

enum Glyph {
    kTextCursor = 10,  // The two cursors blink between their glyph and the next.
    kItemCursor = 12,
    kSliderLeft = 128,
    kSliderMiddle,
    kSliderRight,
    kSliderKnob,
};

constexpr int kTitleY = 4;

// Shifts page coordinates to the centred page: on a 640 pixel screen x grows by 160. Heights are
// used as they are.
int ScreenX(int x) { return x + (vid.width - kMenuPageWidth) / 2; }

// Wraps the running clock into the range of frames. At 4 frames a second with 2 frames, a realtime
// of 0.25 gives frame 1 and 0.5 gives frame 0 again.
int AnimationFrame(int frames_per_second, int frames) { return ToInt(std::fmod(realtime * frames_per_second, frames)); }

int Blink() { return AnimationFrame(4, 2); }

void PrintGlyphs(int x, int y, std::string_view text, int glyph_bits) {
    for (const char c : text) {
        // A space draws nothing but still moves x on, so columns stay aligned.
        if (c != ' ') Menu_DrawCharacter(x, y, c | glyph_bits);
        x += kGlyphSize;
    }
}

// The pictures of one vertical strip of a box. The first line has its own entry because the middle
// strip uses a different picture there than further down.
struct BoxColumn {
    std::string_view top;
    std::string_view first_line;
    std::string_view other_lines;
    std::string_view bottom;
};

constexpr BoxColumn kLeftColumn = {"gfx/box_tl.lmp", "gfx/box_ml.lmp", "gfx/box_ml.lmp", "gfx/box_bl.lmp"};
constexpr BoxColumn kMiddleColumn = {"gfx/box_tm.lmp", "gfx/box_mm.lmp", "gfx/box_mm2.lmp", "gfx/box_bm.lmp"};
constexpr BoxColumn kRightColumn = {"gfx/box_tr.lmp", "gfx/box_mr.lmp", "gfx/box_mr.lmp", "gfx/box_br.lmp"};

// For 2 lines, the top is at y, the lines are one and two glyphs below it, and the bottom is three
// below.
void DrawBoxColumn(int x, int y, int lines, const BoxColumn& column) {
    Menu_DrawPic(x, y, column.top);
    for (int line = 1; line <= lines; ++line) {
        Menu_DrawPic(x, y + line * kGlyphSize, line == 1 ? column.first_line : column.other_lines);
    }
    Menu_DrawPic(x, y + (lines + 1) * kGlyphSize, column.bottom);
}

}  // namespace

// The scope_ member is constructed before this body runs, so it already exists when the drawing
// state is changed.
MenuTint::MenuTint(Color color) {
    gl_state.env = TexEnv::Modulate;
    gl_color = color;
}

void Menu_DrawCharacter(int x, int y, int c) { Draw_Char(ScreenX(x), y, c); }

void Menu_Print(int x, int y, std::string_view text) { PrintGlyphs(x, y, text, kHighlightBit); }

void Menu_PrintWhite(int x, int y, std::string_view text) { PrintGlyphs(x, y, text, 0); }

void Menu_DrawPic(int x, int y, std::string_view path) { Draw_Pic(ScreenX(x), y, Draw_CachePic(path)); }

int Menu_CentredX(std::string_view path) {
    // What lines up with a missing title must still fit on the page.
    constexpr int kUsualWidth = 192;
    const pic_t* const pic = Draw_CachePic(path);
    // A picture 200 wide starts at 60. A missing one, or one of zero width, counts as 192 and
    // starts at 64.
    return (kMenuPageWidth - (pic && pic->width != 0 ? pic->width : kUsualWidth)) / 2;
}

void Menu_DrawTitle(std::string_view path) { Menu_DrawPic(Menu_CentredX(path), kTitleY, path); }

void Menu_DrawPlaqueAndTitle(std::string_view title_path) {
    Menu_DrawPic(16, kTitleY, "gfx/zplaque.lmp");
    Menu_DrawTitle(title_path);
}

void Menu_DrawTranslatedPic(int x, int y, std::string_view path, int shirt, int pants) {
    // Packs both colours into one number, shirt in the upper four bits: shirt 4 and pants 13 make
    // 77. Pants above 15 would spill into the shirt.
    Draw_TranslatedPlayerPic(ScreenX(x), y, Draw_CachePic(path), PlayerTranslation(shirt * 16 + pants));
}

void Menu_DrawTextBox(int x, int y, int width, int lines) {
    DrawBoxColumn(x, y, lines, kLeftColumn);
    // A middle strip covers two glyphs, so an odd width is rounded up: 5 takes three strips, 6
    // glyphs. The right edge follows wherever x has ended.
    for (x += kGlyphSize; width > 0; width -= 2, x += 2 * kGlyphSize) DrawBoxColumn(x, y, lines, kMiddleColumn);
    DrawBoxColumn(x, y, lines, kRightColumn);
}

void Menu_DrawNotice(int y, const MenuNotice& lines) {
    Menu_DrawTextBox(56, y, 24, static_cast<int>(lines.size()));
    // y moves down before the line is printed, which puts the first line inside the frame rather
    // than on its top edge.
    for (const std::string_view line : lines) Menu_Print(64, y += kGlyphSize, line);
}

void Menu_DrawSlider(int x, int y, float value) {
    constexpr int kCells = 10;
    Menu_DrawCharacter(x - kGlyphSize, y, kSliderLeft);
    for (int cell = 0; cell < kCells; ++cell) Menu_DrawCharacter(x + cell * kGlyphSize, y, kSliderMiddle);
    Menu_DrawCharacter(x + kCells * kGlyphSize, y, kSliderRight);

    constexpr int kTravel = (kCells - 1) * kGlyphSize;
    // The knob travels nine cells, from the first to the last, so 0.5 puts it four and a half
    // glyphs along. The clamp keeps it on the bar when a variable lies outside 0 to 1.
    Menu_DrawCharacter(x + std::clamp(ToInt(value * kTravel), 0, kTravel), y, kSliderKnob);
}

void Menu_DrawCheckbox(int x, int y, bool on) {
    // The tint needs a name: an unnamed temporary would be gone at the end of this statement,
    // before the word is drawn.
    const MenuTint tint(on ? MakeColor(0.3f, 1, 0.4f) : MakeColor(1, 0.3f, 0.25f));
    Menu_PrintWhite(x, y, on ? "on" : "off");
}

void Menu_DrawCursor(int x, int y) { Menu_DrawCharacter(x, y, kItemCursor + Blink()); }

void Menu_DrawTextCursor(int x, int y, std::string_view text) {
    Menu_DrawCharacter(x + TextWidth(text), y, kTextCursor + Blink());
}

void Menu_DrawDot(int item) {
    // Items are 20 pixels apart, so item 2 is at 32 + 40 = 72. Frames count from 0 but the picture
    // names from 1.
    Menu_DrawPic(54, kMenuTop + 20 * item, COM_TempPrintf("gfx/menudot%i.lmp", AnimationFrame(10, 6) + 1));
}
