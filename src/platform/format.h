// printf-style formatting into a string of any length.
#pragma once

#include <cstdarg>
#include <string>

namespace platform {

[[gnu::format(printf, 1, 0)]] std::string Format(const char* format, va_list values);

}  // namespace platform

// Inside a variadic function: declares `text` as what its format and the values after it make.
#define FORMAT_ARGUMENTS(text, format)                         \
    va_list values;                                            \
    va_start(values, format);                                  \
    const std::string text = platform::Format(format, values); \
    va_end(values)
