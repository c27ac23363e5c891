/*
 * Formats into a small stack buffer first, and a second time into the string itself only when the
 * text has 256 characters or more.
 */
#include "platform/format.h"

#include <cstdio>

std::string platform::Format(const char* format, va_list values) {
    // The first pass uses up `values`, so a second one needs its own copy.
    va_list again;
    va_copy(again, values);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, format, values);

    std::string text(length > 0 ? length : 0, '\0');
    if (text.size() < sizeof small) {
        text.assign(small, text.size());
    } else {
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}
