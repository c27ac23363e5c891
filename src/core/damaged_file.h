// Whoever reads an error about a damaged file needs to know which file it is.
#pragma once

#include <string>
#include <string_view>

#include "core/error.h"

// The message with " in <file>" at its end, unless it names the file already.
inline std::string WithFileName(std::string message, std::string_view file) {
    if (message.find(file) != std::string::npos) return message;
    return message.insert(message.find_last_not_of('\n') + 1, " in " + std::string(file));
}

// Runs what reads a file, and sees to it that an error from any depth names the file.
auto ReadingFile(std::string_view file, auto read) {
    try {
        return read();
    } catch (const FatalError& error) {
        throw FatalError(WithFileName(error.what(), file));
    } catch (const HostError& error) {
        throw HostError(WithFileName(error.what(), file));
    }
}
