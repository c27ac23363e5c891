// The MOD writer. The format is big-endian, and counts samples in pairs.
#include "kit/module.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kit {
namespace {

// Writes a Module as a four-voice MOD file: title, 31 instrument headers, play order, patterns and
// finally the samples. DescribeInstrument and the sample loop in ModFile must round lengths alike,
// since a player finds each instrument's data by adding up the lengths before it. Values that do
// not fit the format are refused through Require, except for loudness and panning, which are
// clamped.
constexpr size_t kInstrumentSlots = 31;
constexpr size_t kOrderSlots = 128;
constexpr size_t kMaxPatterns = 64;
constexpr int kFullVolume = 64;
constexpr int kSetPanning = 0x800;
constexpr int kSetSpeed = 0xF00;

void Require(bool condition, const char* fault) {
    if (!condition) throw std::invalid_argument(fault);
}

void Word(Writer& out, size_t value) {
    Require(value <= 0xFFFF, "an instrument is too long for a module");
    out.U8(static_cast<int64_t>(value >> 8)).U8(static_cast<int64_t>(value));
}

// The time from one sample to the next, in the format's own unit.
int Period(int semitones) {
    Require(semitones >= -17 && semitones <= 18, "a note is outside a module's three octaves");
    // The period halves with each octave: -17 gives 856, -5 gives 428 and 18 gives 113.
    return static_cast<int>(std::lround(428 * std::exp2(-(semitones + 5) / 12.0)));
}

void DescribeInstrument(Writer& out, const Sound& sound) {
    const size_t pairs = sound.samples.size() / 2;
    const size_t loop_start = sound.loop_start.value_or(0) / 2;
    Word(out.Zeros(22), pairs);
    Word(out.U8(0).U8(kFullVolume), loop_start);
    // A length of one pair means no loop. For 1001 samples looping from 200, the three words are
    // 500, 100 and 400.
    Word(out, sound.loop_start ? pairs - loop_start : 1);
}

// A cell holds one effect. The first cell without a note sets the speed, and all the others their voice's panning.
void WritePattern(Writer& out, const Module& module, const Pattern& pattern) {
    // Starts afresh for each pattern, so a pattern without an empty cell sets no speed.
    bool speed_set = false;
    for (const auto& row : pattern) {
        for (int voice = 0; voice < kModuleVoices; ++voice) {
            const std::optional<Note>& note = row[voice];
            const int instrument = note ? note->instrument + 1 : 0;
            // Panning of -1, 0 and 1 becomes 0, 127 and 255.
            int effect = kSetPanning + static_cast<int>(127.5f * (1 + std::clamp(module.panning[voice], -1.0f, 1.0f)));
            if (!note && !speed_set) {
                effect = kSetSpeed + module.ticks_per_row;
                speed_set = true;
            }
            // Instrument numbers start at 1 and are split over both words: 18 puts 1 at the top of
            // the first and 2 at the top of the second.
            Word(out, (instrument >> 4) << 12 | (note ? Period(note->semitones) : 0));
            Word(out, (instrument & 15) << 12 | effect);
        }
    }
}

}  // namespace

Bytes ModFile(const Module& module) {
    Require(module.instruments.size() <= kInstrumentSlots, "a module has too many instruments");
    Require(!module.patterns.empty() && module.patterns.size() <= kMaxPatterns, "a module has 1 to 64 patterns");

    Writer out;
    out.Name(module.title, 20);
    for (const Sound& instrument : module.instruments) DescribeInstrument(out, instrument);
    for (size_t slot = module.instruments.size(); slot < kInstrumentSlots; ++slot) DescribeInstrument(out, {});

    out.U8(std::ssize(module.patterns)).U8(0);
    // Patterns play once each, in the order given.
    for (int index = 0; index < std::ssize(module.patterns); ++index) out.U8(index);
    out.Zeros(kOrderSlots - module.patterns.size()).Text("M.K.");

    for (const Pattern& pattern : module.patterns) WritePattern(out, module, pattern);
    for (const Sound& instrument : module.instruments) {
        // An odd last sample is dropped, to match the length in pairs.
        for (const float sample : std::span(instrument.samples).first(instrument.samples.size() / 2 * 2)) {
            out.U8(std::lround(std::clamp(sample, -1.0f, 1.0f) * 127));
        }
    }
    return out.bytes();
}

}  // namespace kit
