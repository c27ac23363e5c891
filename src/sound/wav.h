// The chunks of a WAV file.
#pragma once

#include <optional>

#include "core/bytes.h"

struct wavheader_t {
    int rate = 0;   // Positive.
    int width = 0;  // Bytes a sample: 1 (unsigned) or 2 (signed).
    int channels = 0;
    std::optional<int> loop_start;  // As the file has it, so perhaps outside the data.
    ByteSpan data;                  // Whole samples, up to the loop's end if the file marks one.

    int64_t samples() const { return std::ssize(data) / width; }
};

// None, and a console line unless `quiet`, for a file that cannot be played. A loop that is longer than the data is
// fatal.
std::optional<wavheader_t> S_ParseWavHeader(const char* name, ByteSpan file, bool quiet);
