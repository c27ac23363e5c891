// The sample's music: forty quiet seconds in A minor, for bass, pad, harp and bell. Pitches are semitones from A.
#include <initializer_list>

#include "kit/module.h"
#include "sample/audio/voices.h"
#include "sample/game.h"

namespace sample {
namespace {

using kit::Note;
using kit::Signal;

enum Instrument { kBass, kMinorPad, kMajorPad, kHarp, kBell };
enum Track { kBassTrack, kPadTrack, kHarpTrack, kBellTrack };

constexpr int kRowsPerBar = 16;
constexpr int kMinorThird = 3;
constexpr int kMajorThird = 4;
constexpr int kFifth = 7;
constexpr int kOctave = 12;

struct Chord {
    int root;
    int third;
};
constexpr Chord kAMinor{0, kMinorThird};
constexpr Chord kCMajor{3, kMajorThird};
constexpr Chord kDMinor{-7, kMinorThird};
constexpr Chord kEMinor{-5, kMinorThird};
constexpr Chord kFMajor{-4, kMajorThird};
constexpr Chord kGMajor{-2, kMajorThird};

struct TuneNote {
    int row;
    int pitch;
};

// Short enough to have faded by the end of its bar, even on the lowest chord.
kit::Sound Pad(int third) {
    constexpr float kTime = 1.9f;
    Signal strings;
    for (const int note : {0, third, kFifth}) {
        const float hertz = kit::Transposed(220, note);
        strings = strings + kit::Saw(hertz * 0.997f, kTime) + kit::Saw(hertz * 1.003f, kTime);
    }
    return strings.LowPass({1100, 500}).Attack(0.5f).Release(1.1f).OneShot(0.45f);
}

std::vector<kit::Sound> Instruments() {
    const Signal bass = (kit::Sine(110, 1.1f) + kit::Saw(110, 1.1f).LowPass(320) * 0.5f).Attack(0.015f).Decay(3);
    return {
        bass.Release(0.5f).OneShot(0.5f),
        Pad(kMinorThird),
        Pad(kMajorThird),
        Chime(220, 0.7f).OneShot(0.35f),
        Chime(440, 1.8f).Attack(0.008f).OneShot(0.6f),
    };
}

kit::Pattern Phrase(std::initializer_list<Chord> chords, std::initializer_list<TuneNote> tune) {
    kit::Pattern rows;
    int bar = 0;
    for (const auto [root, third] : chords) {
        rows[bar][kBassTrack] = Note{kBass, root};
        rows[bar + 10][kBassTrack] = Note{kBass, root + kFifth - kOctave};
        rows[bar][kPadTrack] = Note{third == kMinorThird ? kMinorPad : kMajorPad, root};

        // The harp rests on the first beat, which the bass has.
        int row = bar;
        for (const int step : {kFifth, kOctave, third, kFifth, kOctave, kFifth, third}) {
            rows[row += 2][kHarpTrack] = Note{kHarp, root + step};
        }
        bar += kRowsPerBar;
    }
    for (const auto [row, pitch] : tune) rows[row][kBellTrack] = Note{kBell, pitch};
    return rows;
}

}  // namespace

void MakeMusic(Game& game) {
    const kit::Module module{
        .title = "Embers on Slate",
        .ticks_per_row = 8,
        .panning = {0, -0.3f, 0.45f, -0.15f},
        .instruments = Instruments(),
        .patterns = {
            Phrase({kAMinor, kFMajor, kCMajor, kGMajor}, {}),
            Phrase({kAMinor, kFMajor, kCMajor, kGMajor},
                   {{0, 7}, {8, 3}, {12, 5}, {16, 3}, {24, 0}, {32, 7}, {38, 10}, {44, 7}, {48, 5}, {56, 2}}),
            Phrase({kDMinor, kAMinor, kFMajor, kEMinor},
                   {{0, 8}, {6, 12}, {12, 8}, {16, 7}, {24, 3}, {32, 12}, {38, 10}, {44, 8}, {48, 7}, {56, 10}}),
            Phrase({kFMajor, kGMajor, kAMinor, kEMinor},
                   {{0, 12}, {8, 8}, {12, 7}, {16, 5}, {24, 2}, {28, 3}, {32, 0}, {48, -2}}),
        }};
    // Modules are not looked for along the search path, but only in the directory that the engine writes to.
    game.Write("../kestrune/soundtrack/embers.mod", kit::ModFile(module));
}

}  // namespace sample
