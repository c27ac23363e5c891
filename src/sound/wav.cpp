// Reads the format, the loop and the place of the samples from a WAV file.
#include "sound/wav.h"

#include <algorithm>

#include "core/console.h"
#include "core/error.h"

namespace {

constexpr size_t kChunkHeadSize = 8;
constexpr int kPcmFormat = 1;

// The contents of the next chunk with this tag, cut at the end of the file. The walker is left after that chunk.
std::optional<ByteReader> S_NextChunk(ByteReader& walker, std::string_view tag) {
    while (walker.remaining() >= kChunkHeadSize) {
        const std::string_view found = AsText(walker.Take(4));
        const int64_t length = walker.I32();
        if (length < 0) break;
        const auto remaining = static_cast<int64_t>(walker.remaining());
        const ByteSpan padded = walker.Take(std::min(length + (length & 1), remaining));
        if (found == tag) return ByteReader(padded.first(std::min(length, remaining)));
    }
    return std::nullopt;
}

std::optional<ByteReader> FirstChunk(ByteReader chunks, std::string_view tag) { return S_NextChunk(chunks, tag); }

// The chunks inside the RIFF chunk. Writers often get that chunk's length wrong, so they run to the end of the file.
std::optional<ByteReader> WaveChunks(ByteSpan file) {
    std::optional<ByteReader> riff = FirstChunk(ByteReader(file), "RIFF");
    if (!riff) return std::nullopt;
    ByteReader chunks(file);
    chunks.Seek(riff->Take(0).data() - file.data());
    if (AsText(chunks.Take(4)) != "WAVE") return std::nullopt;
    return chunks;
}

bool ReadFormat(const char* name, ByteReader chunks, wavheader_t& header, bool quiet) {
    std::optional<ByteReader> format = FirstChunk(chunks, "fmt ");
    if (!format) {
        if (!quiet) Con_Printf("Missing fmt chunk\n");
        return false;
    }
    if (format->U16() != kPcmFormat) {
        if (!quiet) Con_Printf("Microsoft PCM format only\n");
        return false;
    }
    header.channels = format->U16();
    header.rate = format->I32();
    format->Skip(6);  // Bytes a second and a frame, which follow from the rest.
    header.width = format->U16() / 8;
    if (format->ok() && header.rate > 0 && (header.width == 1 || header.width == 2)) return true;
    if (!quiet) Con_Printf("Sound %s has an unsupported format\n", name);
    return false;
}

// The first cue point starts the loop, and a region marked in the list after it gives its length. Returns the sample
// at which the loop ends, or 0.
int64_t ReadLoop(ByteReader chunks, wavheader_t& header) {
    constexpr int kCuePointOffset = 24;
    constexpr int kRegionLengthOffset = 16;

    std::optional<ByteReader> cue = S_NextChunk(chunks, "cue ");
    if (!cue) return 0;
    cue->Skip(kCuePointOffset);
    const int start = cue->I32();
    if (!cue->ok()) return 0;
    header.loop_start = start;

    std::optional<ByteReader> list = S_NextChunk(chunks, "LIST");
    if (!list) return 0;
    list->Skip(kRegionLengthOffset);
    const int64_t length = list->I32();
    return AsText(list->Take(4)) == "mark" && list->ok() ? start + length : 0;
}

}  // namespace

std::optional<wavheader_t> S_ParseWavHeader(const char* name, ByteSpan file, bool quiet) {
    const std::optional<ByteReader> chunks = WaveChunks(file);
    if (!chunks) {
        if (!quiet) Con_DevPrintf("Missing RIFF/WAVE chunks\n");
        return std::nullopt;
    }
    wavheader_t header;
    if (!ReadFormat(name, *chunks, header, quiet)) return std::nullopt;
    const int64_t loop_end = ReadLoop(*chunks, header);

    std::optional<ByteReader> data = FirstChunk(*chunks, "data");
    if (!data) {
        if (!quiet) Con_Printf("Missing data chunk\n");
        return std::nullopt;
    }
    const int64_t samples = std::ssize(*data) / header.width;
    if (loop_end > samples) Sys_Error("Sound %s has a bad loop length", name);
    header.data = data->Take((loop_end > 0 ? loop_end : samples) * header.width);
    return header;
}
