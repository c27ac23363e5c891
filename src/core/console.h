// Console text: printing, the debug log, and the ring of rows that the screen shows.
#pragma once

#include <string>
#include <string_view>

#include "core/cvar.h"

// A print that begins with one of these is highlighted; the first also plays the talk sound.
inline constexpr char kChatMarker = 1;
inline constexpr char kHighlightMarker = 2;

// Printing never draws; the text shows with the next screen update.
[[gnu::format(printf, 1, 2)]] void Con_Printf(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void Con_DevPrintf(const char* format, ...);  // Only while "developer" is set.
void Con_Print(std::string_view text);

void Con_Init();

// Fits the ring to the width of the 2D screen, in pixels.
void Con_CheckResize(int screen_width);

inline constexpr int kNotifyRows = 8;
extern cvar_t con_notifytime;

// Rows are numbered upward without bound, and the ring keeps the last Con_TotalLines() of them.
int Con_LineWidth();
int Con_TotalLines();
int Con_CurrentRow();
std::string_view Con_Row(int row);  // Con_LineWidth() characters.

// Whether one of the last kNotifyRows rows is young enough to be shown over the game.
bool Con_RowIsFresh(int row);
void Con_ClearNotify();

// How many rows the view is scrolled back. Setting keeps it within the ring.
int Con_BackScroll();
void Con_SetBackScroll(int rows);

// A horizontal bar in the console's font: `length` middle pieces between two ends.
std::string Con_Rule(size_t length);
