// Texts that game logic can see. Every view that the machine hands out is zero-terminated.
#pragma once

#include <string_view>

#include "vm/values.h"

// A handle that leads nowhere is a run-time error.
std::string_view PR_String(string_t string);

// A copy that lasts until the server's programs are unloaded, or for the life of the process when one of the
// client's programs is current. Equal texts share one copy.
string_t PR_LevelString(std::string_view text);

// Refers to a zero-terminated buffer that is never freed, without copying: the string reads as whatever the buffer
// holds at the time.
string_t PR_BufferString(const char* buffer);

// Overwrites the one temporary buffer that the builtins share. Longer texts are cut.
inline constexpr size_t kMaxTempString = 127;
string_t PR_TempString(std::string_view text);

// A copy that game logic owns until it frees it, or until the program that asked for it is unloaded.
string_t PR_ZoneString(std::string_view text);
// Freeing the null string does nothing; freeing anything else that is not a live copy is a run-time error.
void PR_FreeZoneString(string_t string);

// A program names its own texts by plain offsets, so a string changes form on its way in and out of the globals of
// the current program.
string_t PR_StringFromWord(float word);
float PR_StringToWord(string_t string);
