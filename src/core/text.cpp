/*
 * Compares text without regard to case, parses numbers, takes paths apart and splits text into
 * tokens. Much of it rests on TakePrefix and TakeWhile, which cut pieces off the front of a view
 * that the caller passes by reference. Results returned as views mostly point into the caller's
 * text and live no longer than it does. COM_TextToInt and COM_TextToFloat give 0 where no number
 * is found, while ParseInt and ParseFloat return none.
 */
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "platform/format.h"

namespace {

// Where char is signed, bytes from 0x80 up are negative; the first test keeps them from counting
// as control characters.
bool IsControl(char c) { return c >= 0 && c < ' '; }

bool IsSingleCharacterToken(char c) { return std::string_view("{}()':").find(c) != std::string_view::npos; }

// The match ignores case, so "0X" passes for "0x". Without a match the text stays untouched.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!StartsWithNoCase(text, prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

template <typename Predicate>
std::string_view TakeWhile(std::string_view& text, Predicate accepts) {
    const std::string_view run(text.begin(), std::find_if_not(text.begin(), text.end(), accepts));
    text.remove_prefix(run.size());
    return run;
}

// Reads the "0x" and the 'character forms, which both number parsers share.
template <typename Number>
std::optional<Number> ReadHexOrCharacter(std::string_view text) {
    // 'A gives 65. The signed char makes the byte 0xE9 come out as -23, even by way of an unsigned
    // Number.
    if (TakePrefix(text, "'")) return text.empty() ? 0 : static_cast<Number>(static_cast<signed char>(text[0]));
    if (!TakePrefix(text, "0x")) return std::nullopt;

    Number value = 0;
    for (const char c : text) {
        const size_t digit = std::string_view("0123456789abcdef").find(ToLower(c));
        // The first character that is no hex digit ends the number: "0x1Fz" is 31, and "0x" alone
        // is 0.
        if (digit == std::string_view::npos) break;
        value = value * 16 + static_cast<Number>(digit);
    }
    return value;
}

// Collects all digits as one whole number and then scales it: "1.25" is 125 with two decimals.
// Another dot restarts the count, so "1.2.3" gives 12.3. Exponents are not read: "1e3" is 1.
double ReadDecimal(std::string_view text) {
    double value = 0;
    std::optional<int> decimals;
    for (const char c : TakeWhile(text, [](char c) { return IsDigit(c) || c == '.'; })) {
        if (c == '.') {
            decimals = 0;
        } else {
            value = value * 10 + (c - '0');
            if (decimals) ++*decimals;
        }
    }
    for (int i = 0; i < decimals.value_or(0); ++i) value *= 0.1;
    return value;
}

// Leaves what std::from_chars reads, which is the standard syntax without leading blanks and plus sign.
std::string_view SkipToNumber(std::string_view text) {
    TakeWhile(text, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    // std::from_chars accepts a minus but no plus. "+-5" keeps its plus so that it is refused
    // instead of being read as -5.
    if (!text.starts_with("+-")) TakePrefix(text, "+");
    return text;
}

// The position of the dot that begins the extension.
size_t ExtensionDot(std::string_view path) { return path.find('.', path.size() - COM_SkipPath(path).size()); }

void SkipBlanksAndComments(std::string_view& text) {
    for (;;) {
        // A zero byte ends the text for the tokenizer, so neither loop may run past it.
        TakeWhile(text, [](char c) { return c != '\0' && IsSeparator(c); });
        if (!text.starts_with("//")) return;
        // The newline is left for the next round, which skips it as a blank and looks for another
        // comment.
        TakeWhile(text, [](char c) { return c != '\0' && c != '\n'; });
    }
}

}  // namespace

std::string COM_TempPrintf(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    return text;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = ToLower(c);
    return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Passing both ends makes texts of different length unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return ToLower(x) == ToLower(y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The substr is clipped when the text is shorter than the prefix, and the comparison then
    // fails on length.
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool IsQuotable(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '"' || c == '\n' || c == '\0'; });
}

// COM_ParseToken knows no escapes, and a quote inside would end the token early, so it becomes an
// apostrophe.
std::string Quoted(std::string text) {
    std::replace(text.begin(), text.end(), '"', '\'');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return '"' + text + '"';
}

bool IsPlainArgument(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return c == ';' || c == '"' || c == '\'' || IsControl(c); });
}

int COM_TextToInt(std::string_view text) {
    // The sign is taken first and so applies to every form: "-0x10" is -16 and "-'A" is -65.
    const bool negative = TakePrefix(text, "-");

    // Unsigned, so that too many digits wrap round.
    uint32_t value = 0;
    if (const auto special = ReadHexOrCharacter<uint32_t>(text)) {
        value = *special;
    } else {
        for (const char c : TakeWhile(text, IsDigit)) value = value * 10 + (c - '0');
    }
    // Negating while still unsigned avoids signed overflow. 4294967297 wraps round to 1.
    return static_cast<int>(negative ? 0 - value : value);
}

float COM_TextToFloat(std::string_view text) {
    // Leading separators are skipped here, whereas COM_TextToInt stops at one and returns 0.
    TakeWhile(text, IsSeparator);
    const bool negative = TakePrefix(text, "-");
    const std::optional<double> special = ReadHexOrCharacter<double>(text);
    const double value = special ? *special : ReadDecimal(text);
    return static_cast<float>(negative ? -value : value);
}

std::optional<int> ParseInt(std::string_view text) {
    text = SkipToNumber(text);
    int value = 0;
    const std::errc error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
    if (error == std::errc::invalid_argument) return std::nullopt;
    // Too large a number gives the nearest limit, and the sign tells which. Text after the digits
    // is ignored, so "12abc" is 12.
    if (error == std::errc::result_out_of_range) return text.starts_with('-') ? INT32_MIN : INT32_MAX;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = SkipToNumber(text);

    // The library would also read "inf" and "nan", and with them the beginning of many a word.
    const size_t first = text.starts_with('-') ? 1 : 0;
    if (first == text.size() || !(IsDigit(text[first]) || text[first] == '.')) return std::nullopt;

    double value = 0;
    // Unlike in ParseInt, a value out of range gives none. So does a lone dot, which passes the
    // test above.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) return std::nullopt;
    return static_cast<float>(value);
}

// Without a slash find_last_of gives npos, which plus 1 wraps to 0 and keeps the whole path.
std::string_view COM_SkipPath(std::string_view path) { return path.substr(path.find_last_of("/\\") + 1); }

std::string_view COM_StripExtension(std::string_view path) { return path.substr(0, ExtensionDot(path)); }

std::string_view COM_FileExtension(std::string_view path) {
    const size_t dot = ExtensionDot(path);
    return dot == std::string_view::npos ? "" : path.substr(dot + 1);
}

// Cuts at the last dot, unlike COM_StripExtension: "c.tar.gz" gives "c.tar" here and "c" there. A
// name with no dot, or only a leading one, gives the placeholder.
std::string_view COM_FileBase(std::string_view path) {
    const std::string_view name = COM_SkipPath(path);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? "?model?" : name.substr(0, dot);
}

std::string COM_DefaultExtension(std::string_view path, std::string_view extension) {
    // A dot that begins the whole path is no extension.
    const bool has_one = !path.empty() && ExtensionDot(path.substr(1)) != std::string_view::npos;
    return std::string(path).append(has_one ? "" : extension);
}

std::optional<std::string_view> COM_ParseToken(std::string_view& text) {
    SkipBlanksAndComments(text);
    if (text.empty() || text[0] == '\0') {
        // Drops whatever follows a zero byte, so further calls on the same view also return none.
        text.remove_prefix(text.size());
        return std::nullopt;
    }

    std::string_view token;
    // An empty pair of quotes gives an empty token, which differs from none. Without a closing
    // quote the token runs to the end of the text.
    if (TakePrefix(text, "\"")) {
        token = TakeWhile(text, [](char c) { return c != '"' && c != '\0'; });
        TakePrefix(text, "\"");
    } else if (IsSingleCharacterToken(text[0])) {
        token = text.substr(0, 1);
        text.remove_prefix(1);
    } else {
        // Stops before a single-character token, so "map{" gives "map" and then "{". Two slashes
        // inside a word start no comment.
        token = TakeWhile(text, [](char c) { return !IsSeparator(c) && !IsSingleCharacterToken(c); });
    }
    // The text has already moved past the whole token, so the part cut off here does not return as
    // the next one.
    return token.substr(0, kMaxTokenLength);
}
