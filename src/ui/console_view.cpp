// Drawing the console's rows, the edit line and the chat line.
#include "ui/console_view.h"

#include <algorithm>

#include "core/console.h"
#include "core/host_state.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/keys.h"
#include "scene/screen_state.h"
#include "ui/chat.h"
#include "ui/edit_line.h"
#include "video/draw.h"

namespace {

constexpr int kMargin = kGlyphSize;
constexpr int kCursorOffGlyph = 10;
constexpr int kCursorGlyph = 11;
constexpr int kInsertCursorGlyph = 141;

bool CursorIsOn() { return ToInt(realtime * 4) % 2 != 0; }

// Obeys a colour code at the front of a row, and gives its length. Here each code takes one blank after it along.
size_t ApplyRowCode(std::string_view row) {
    constexpr size_t kColorCodeLength = 7;
    constexpr size_t kResetCodeLength = 3;
    if (row.starts_with("&r")) {
        gl_color = kWhite;
        return kResetCodeLength;
    }
    if (!row.starts_with("&f")) return 0;
    if (row.size() >= kColorCodeLength) gl_color = Draw_ColorOfDigits(row.substr(2));
    return kColorCodeLength;
}

// A colour lasts into the rows that follow.
void DrawRow(int y, std::string_view row) {
    for (int x = kMargin;; x += kGlyphSize) {
        const size_t code = ApplyRowCode(row);
        if (code >= row.size()) return;
        Draw_Char(x, y, row[code]);
        row.remove_prefix(code + 1);
    }
}

// Draws the rows that end above `bottom`.
void DrawText(int bottom) {
    const DrawScope scope;
    gl_state.env = TexEnv::Modulate;
    const int newest = Con_CurrentRow() - Con_BackScroll();
    const int rows = bottom / kGlyphSize;
    const int covered = Con_BackScroll() > 0 ? 2 : 0;  // by the arrows and the gap above them
    for (int age = rows - 1; age >= covered; --age) {
        DrawRow(bottom - (age + 1) * kGlyphSize, Con_Row(std::max(newest - age, 0)));
    }
    if (Con_BackScroll() == 0) return;
    gl_color = kWhite;
    for (int column = 0; column < Con_LineWidth(); column += 4) {
        Draw_Char(kMargin + column * kGlyphSize, bottom - kGlyphSize, '^');
    }
}

// A long line is shifted to keep the cursor in sight.
void DrawEditLine(int y) {
    const EditLine& line = Key_EditLine();
    std::string text = kConsolePrompt + line.text + "   ";
    const int cursor = static_cast<int>(line.cursor) + 1;
    if (CursorIsOn()) text[cursor] = static_cast<char>(line.insert ? kInsertCursorGlyph : kCursorGlyph);
    const int first = std::max(0, cursor - Con_LineWidth() + 1);
    Draw_String(kMargin, y, std::string_view(text).substr(first), Con_LineWidth());
}

void DrawChatLine(int y) {
    const std::string_view prompt = Key_ChatPrompt();
    Draw_String(kMargin, y, prompt);
    int x = kMargin + (static_cast<int>(prompt.size()) + 1) * kGlyphSize;
    for (const char c : Key_ChatText()) {
        Draw_Char(x, y, c);
        x += kGlyphSize;
    }
    Draw_Char(x, y, CursorIsOn() ? kCursorGlyph : kCursorOffGlyph);
}

}  // namespace

void Con_DrawBackground(int height) { Draw_ConBack(height, cls.connected() ? con_alpha.value : 0); }

void Con_DrawConsole(int height) {
    if (height < 1) return;
    Con_DrawBackground(height);
    const int input_y = height - 2 * kGlyphSize;
    DrawText(input_y);
    if (key_dest == KeyDest::Console || scr.console_forced_up) DrawEditLine(input_y);
}

void Con_DrawNotify() {
    const DrawScope scope;
    gl_state.env = TexEnv::Modulate;
    int y = 0;
    for (int row = Con_CurrentRow() - kNotifyRows + 1; row <= Con_CurrentRow(); ++row) {
        if (!Con_RowIsFresh(row)) continue;
        DrawRow(y, Con_Row(row));
        y += kGlyphSize;
    }
    gl_color = kWhite;
    if (key_dest == KeyDest::Message || key_dest == KeyDest::ConsoleMessage) DrawChatLine(y);
}
