// Text: formatting, comparing, numbers, file names and the token parser. All of it is ASCII and ignores the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

[[gnu::format(printf, 1, 2)]] std::string COM_TempPrintf(const char* format, ...);

// Set on a character, this bit selects the font's highlighted glyph.
inline constexpr int kHighlightBit = 0x80;

constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What separates tokens: blanks, control characters and every byte with its high bit set.
constexpr bool IsSeparator(char c) { return static_cast<signed char>(c) <= ' '; }

std::string ToLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Whether the text can stand between double quotes in a command line and come back whole.
bool IsQuotable(std::string_view text);

// The text as one argument of a command line. There is no escape for a double quote or a line end, and either would end
// the argument early, so they become an apostrophe and a blank.
std::string Quoted(std::string text);

// Whether the text can be pasted into a command line without ending the command: no semicolons, quotes of either kind
// or control characters.
bool IsPlainArgument(std::string_view text);

// The engine's own number syntax: decimal, "0x" hexadecimal or a 'character. No exponent; anything else gives 0.
int COM_TextToInt(std::string_view text);
float COM_TextToFloat(std::string_view text);

// The standard decimal syntax, as "%d" and "%f" read it: leading blanks, a sign, and whatever follows is ignored.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

std::string_view COM_SkipPath(std::string_view path);

// The extension begins at the first dot of the last component.
std::string_view COM_StripExtension(std::string_view path);
std::string_view COM_FileExtension(std::string_view path);  // Without the dot.

// "player" for "progs/player.mdl"; "?model?" when there is no such part.
std::string_view COM_FileBase(std::string_view path);

// Appends the extension (".cfg") unless the last component has one.
std::string COM_DefaultExtension(std::string_view path, std::string_view extension);

inline constexpr size_t kMaxTokenLength = 1023;

// Takes the next word, quoted text or one of { } ( ) ' : off the front of `text`, passing over // comments. The token
// points into the text; an over-long one is consumed whole and returned cut. A zero byte ends the text.
std::optional<std::string_view> COM_ParseToken(std::string_view& text);

// Lets a std::unordered_map with string keys be searched with a view: <std::string, T, TextHash, std::equal_to<>>.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
