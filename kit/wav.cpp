// The WAV writer.
#include "kit/wav.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {
namespace {

// Lays a Sound out as a RIFF file in memory. Each chunk's body is built in a Writer of its own,
// because its size goes ahead of its bytes, and the whole is wrapped the same way at the end.
constexpr int kPcmFormat = 1;
constexpr int kCueId = 1;

void AddChunk(Writer& out, std::string_view tag, const Writer& body) {
    out.Text(tag).I32(body.size()).Raw(body.bytes()).AlignTo(2);
}

Writer Samples(const Sound& sound) {
    Writer out;
    for (const float sample : sound.samples) {
        // Clamped before scaling, since a louder sample would not fit the integer. Eight-bit
        // samples are unsigned about 128, from 1 to 255.
        const float level = std::clamp(sample, -1.0f, 1.0f);
        if (sound.bits == 8) {
            out.U8(128 + std::lround(level * 127));
        } else {
            out.I16(std::lround(level * 32767));
        }
    }
    return out;
}

}  // namespace

Sound Tone(float hertz, float seconds, float amplitude, int rate) {
    Sound sound{.rate = rate};
    for (long i = 0; i < std::lround(seconds * rate); ++i) {
        sound.samples.push_back(amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * i / rate)));
    }
    return sound;
}

Bytes WavFile(const Sound& sound) {
    // Bytes for one sample of every channel: 4 for 16-bit stereo.
    const int frame_size = sound.channels * sound.bits / 8;
    Writer format;
    format.I16(kPcmFormat).I16(sound.channels).I32(sound.rate).I32(sound.rate * frame_size);
    format.I16(frame_size).I16(sound.bits);

    Writer wave;
    AddChunk(wave.Text("WAVE"), "fmt ", format);
    // Tests whether there is a start, not its value, so a loop from sample 0 counts.
    if (const auto start = sound.loop_start) {
        AddChunk(wave, "cue ", Writer().I32(1).I32(kCueId).I32(*start).Text("data").Zeros(8).I32(*start));
        if (const auto length = sound.loop_length) {
            Writer labels;
            AddChunk(labels.Text("adtl"), "ltxt", Writer().I32(kCueId).I32(*length).Text("mark").Zeros(8));
            AddChunk(wave, "LIST", labels);
        }
    }
    AddChunk(wave, "data", Samples(sound));

    Writer out;
    AddChunk(out, "RIFF", wave);
    return out.bytes();
}

}  // namespace kit
