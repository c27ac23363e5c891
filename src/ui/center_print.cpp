// Laying the centre print out. A text that begins with "/" and a letter chooses one of several layouts.
#include "ui/center_print.h"

#include <algorithm>
#include <vector>

#include "core/host_state.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/keys.h"
#include "scene/screen_state.h"
#include "scene/variables.h"
#include "video/draw.h"

namespace {

// Lines cuts what goes beyond this, up to the next line break, instead of wrapping it.
constexpr size_t kMaxLineLength = 40;
constexpr int kMostLinesInTheMiddle = 4;
constexpr int kTopOfLongText = 48;
constexpr int kLargeGlyph = 2 * kGlyphSize;

// Characters a second for text that appears gradually.
cvar_t scr_printspeed{"scr_printspeed", "8"};

// The values are the letters that follow the slash, so StyleOf can cast the letter directly. A new
// letter must also go into the string that StyleOf searches.
enum class Layout : char {
    Centered = 0,
    Left = 'A',
    LeftWide = 'D',
    LeftTall = 'H',
    Placed = 'N',  // Two digits follow: x and y in tenths of the screen.
    Wrapped = 'O',
    Typewriter = 'T',
    Downward = 'Y',
};

struct Style {
    Layout layout = Layout::Centered;
    size_t prefix = 0;   // The characters that choose the layout. They are not drawn, but take their room.
    int cell = 0;        // The distance between characters and between lines.
    bool large = false;  // In the second font, at twice the size.
};

// Where a character would stand in centred text.
struct Place {
    int x = 0;
    int y = 0;
    int column = 0;
};

int OfHeight(double share) { return ToInt(share * vid.height); }

// The pieces are views into `text`, and SCR_DrawCenterString needs that to find a line's offset.
// There is at least one line, even for empty text, and a break at the very end adds an empty last
// line.
std::vector<std::string_view> Lines(std::string_view text, size_t max_length) {
    std::vector<std::string_view> lines;
    while (true) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, std::min(end, max_length)));
        if (end == text.npos) return lines;
        text.remove_prefix(end + 1);
    }
}

// On a screen 640 wide, ten characters in cells of 8 start at (640 - 80) / 2 = 280. A line wider
// than the screen gives a negative x.
int CenteredX(std::string_view line, int cell) { return (vid.width - static_cast<int>(line.size()) * cell) / 2; }

// A slash with no known letter after it is ordinary text: the prefix stays 0, so the slash is
// drawn too.
Style StyleOf(std::string_view text) {
    const bool doubled = Draw_HasNewFont() && center_newfont.on();
    const int cell = doubled ? kLargeGlyph : kGlyphSize;
    if (!text.starts_with('/')) return {.cell = cell, .large = doubled};
    if (text.size() < 2 || std::string_view("ADHNOTY").find(text[1]) == text.npos) return {.cell = cell};
    const auto layout = static_cast<Layout>(text[1]);
    return {.layout = layout, .prefix = layout == Layout::Placed ? 4u : 2u, .cell = cell};
}

// Most of the lettered layouts go by the column instead of the centred x. Columns count the prefix
// as well, so the first line of a Left text starts two glyphs in from the margin.
void DrawCharacter(const Style& style, Place at, char c) {
    constexpr int kLeftMargin = 20;
    const int across = at.column * kGlyphSize;
    const int lower = OfHeight(0.4);
    switch (style.layout) {
        case Layout::Left: return Draw_Char(across + kLeftMargin, lower + at.y, c);
        case Layout::LeftWide: return Draw_NewFontChar(2 * across + kLeftMargin, lower + at.y, c, 8, 16);
        case Layout::LeftTall: return Draw_NewFontChar(across + kLeftMargin, lower + at.y, c, 16, 8);
        case Layout::Placed: {
            // For "/N25" on a 640 by 480 screen, x is 2 * 640 / 10 = 128 and y is 5 * 480 / 10 =
            // 240. Both digits exist, because only characters past the four of the prefix get
            // here.
            const auto tenths = [](int digit, int of) { return (scr.center.text[digit] - '0') * of / 10; };
            return Draw_Char(tenths(2, vid.width) + across, tenths(3, vid.height), c);
        }
        case Layout::Wrapped: {
            // With glyphs of 8, a width of 640 gives 80 - 16 = 64 columns, and column 70 lands at
            // x = 6 * 8 + 4 = 52, one row of 12 lower. The minimum of 1 keeps a very narrow screen
            // from causing a division by zero.
            const int columns = std::max(vid.width / kGlyphSize - 16, 1);
            return Draw_NewFontChar(at.column % columns * kGlyphSize + 4, lower + at.column / columns * 12, c, 16, 8);
        }
        // The coordinates change places, so a line runs down the screen and the next one stands
        // beside it.
        case Layout::Downward: return Draw_Char(at.y, at.x, c);
        case Layout::Centered:
        case Layout::Typewriter: break;
    }
    if (style.large) return Draw_NewFontChar(at.x / 2, at.y / 2, c, kLargeGlyph, kLargeGlyph);
    Draw_Char(at.x, at.y, c);
}

void SetBlending(float age) {
    if (!centerprint_blend.on() || mod_prydon.on()) {
        gl_state.blend = Blend::Off;
        gl_state.alpha_test = true;
        return;
    }
    gl_state.env = TexEnv::Modulate;
    // The fraction rises from 0 to 1 in the first second of the text and falls back to 0 at two
    // seconds: it is 0.25 at a quarter of a second and 0.5 at one and a half. Text of an
    // intermission does not fade.
    if (centerfade.on() && cl.intermission == Intermission::None) gl_color.a = ColorByte(age < 1 ? age : 2 - age);
}

int FirstLineY() {
    constexpr int kFarOff = 1 << 20;
    // The limits keep the sum below from overflowing, whatever number the variable holds.
    const int offset = std::clamp(centeryoffset.integer(), -kFarOff, kFarOff);
    return offset + (scr.center.lines > kMostLinesInTheMiddle ? kTopOfLongText : OfHeight(0.35));
}

void SCR_DrawCenterString() {
    const std::string_view text = scr.center.text;
    const Style style = StyleOf(text);
    const auto age = static_cast<float>(cl.time - scr.center.start_time);
    const bool typed = cl.intermission != Intermission::None || style.layout == Layout::Typewriter;
    // A negative age must become 0 before the conversion to size_t, which would otherwise turn it
    // into a huge count and show everything.
    const size_t last_shown = typed ? std::max(0, ToInt(age * scr_printspeed.value)) : text.size();

    const DrawScope scope;
    SetBlending(age);
    int y = FirstLineY();
    size_t counted = 0;
    // The Wrapped layout breaks lines by itself, so it gets them uncut.
    for (const std::string_view line : Lines(text, style.layout == Layout::Wrapped ? text.size() : kMaxLineLength)) {
        for (int column = 0; column < static_cast<int>(line.size()); ++column, ++counted) {
            // Characters come in reading order, so nothing after this one is due yet either. At 8
            // a second, half a second gives 4, and characters 0 to 4 are shown.
            if (counted > last_shown) return;
            // The offset is taken from the start of the whole text, so later lines lose nothing to
            // the prefix.
            if (static_cast<size_t>(line.data() - text.data()) + column < style.prefix) continue;
            DrawCharacter(style, {CenteredX(line, style.cell) + column * style.cell, y, column}, line[column]);
        }
        y += style.cell;
    }
}

}  // namespace

void SCR_InitCenterPrint() { Cvar_RegisterVariables({&scr_centertime, &scr_printspeed}); }

// The time runs on while a menu or the console has the keys, though nothing is drawn then. In an
// intermission the text stays after its time is up.
void SCR_CheckDrawCenterString() {
    scr.center.time_left -= static_cast<float>(host_frametime);
    const bool lasts = scr.center.time_left > 0 || cl.intermission != Intermission::None;
    if (lasts && key_dest == KeyDest::Game) SCR_DrawCenterString();
}

// Layout codes mean nothing here, so a leading slash is drawn like any other character.
void SCR_DrawNotifyString(std::string_view text) {
    int y = OfHeight(0.35);
    for (const std::string_view line : Lines(text, kMaxLineLength)) {
        Draw_String(CenteredX(line, kGlyphSize), y, line);
        y += kGlyphSize;
    }
}
