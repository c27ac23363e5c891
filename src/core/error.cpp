/*
 * Each call formats a printf-style message and throws it as the exception whose type tells the
 * catcher what ends.
 */
#include "core/error.h"

#include "platform/format.h"

void Sys_Error(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    throw FatalError(text);
}

void Host_Error(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    throw HostError(text);
}

void Host_EndGame(const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    throw GameEnded(text);
}

void Sys_Quit() { throw QuitRequest{}; }
