/*
 * Captures what SDL's disk audio driver writes to a raw file, and measures the frames read back.
 * It also builds things to play: a looping WAV, a module and a disc image with its cue sheet. The
 * driver settings must be in the environment before the audio device opens.
 */
#include "tests/support/recording.h"

#include <algorithm>
#include <complex>
#include <cstring>

#include "core/math.h"
#include "core/text.h"
#include "kit/module.h"

using platform::AudioFrame;
using platform::kDeviceRate;

std::vector<std::string> Recording::Environment() const {
    return {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + directory_ / "heard.raw",
            "SDL_DISKAUDIODELAY=" + std::to_string(interval_ms_)};
}

void Recording::RecordThisProcess() const {
    for (const std::string& setting : Environment()) {
        const size_t equals = setting.find('=');
        setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), true);
    }
}

Frames Recording::Heard() const {
    const std::string bytes = directory_.Read("heard.raw").value_or("");
    // Rounds down to a whole frame, so left and right stay paired: with 4-byte frames, a first
    // sound at byte 4,098 gives frame 1,024. An all-zero file gives no frames.
    const size_t first = std::min(bytes.find_first_not_of('\0'), bytes.size()) / sizeof(AudioFrame);
    Frames frames(bytes.size() / sizeof(AudioFrame) - first);
    if (!frames.empty()) std::memcpy(frames.data(), &bytes[first * sizeof(AudioFrame)], std::span(frames).size_bytes());
    return frames;
}

Frames Recording::Last(double seconds) const {
    const Frames heard = Heard();
    const int count = ToInt(seconds * kDeviceRate);
    return std::ssize(heard) < count ? Frames{} : Frames(heard.end() - count, heard.end());
}

double Amplitude(FrameSpan frames, double hertz, Ear ear) {
    const std::complex turn = std::polar(1.0, 2 * kPi * hertz / kDeviceRate);
    std::complex<double> sum;
    // Turning the sum by one frame's angle at each step makes the wanted frequency add up while
    // others largely cancel. A tone of amplitude 8,000 over 44,100 frames sums to about 8,000 *
    // 22,050, hence the factor 2 below.
    for (const AudioFrame& frame : frames) sum = sum * turn + static_cast<double>(frame.*ear);
    return frames.empty() ? 0 : 2 * std::abs(sum) / static_cast<double>(frames.size());
}

double Pitch(FrameSpan frames) {
    int rises = 0;
    // Counts only steps from below zero to zero or above; 441 of them in half a second give 882
    // Hz.
    for (size_t i = 1; i < frames.size(); ++i) rises += frames[i - 1].left < 0 && frames[i].left >= 0;
    return frames.empty() ? 0 : static_cast<double>(rises) * kDeviceRate / static_cast<double>(frames.size());
}

bool IsSilent(FrameSpan frames) {
    // An empty recording is not silent, so a missing one cannot pass for silence.
    return !frames.empty() && std::ranges::count(frames, AudioFrame{}) == std::ssize(frames);
}

Bytes LoopingTone(int hertz) {
    kit::Sound tone = kit::Tone(static_cast<float>(hertz), 1);
    // A whole number of hertz fits whole cycles into the one second, so the end meets the start.
    tone.loop_start = 0;
    return kit::WavFile(tone);
}

Bytes BeepModule(const std::string& title, float hertz) {
    kit::Module module{.title = title, .ticks_per_row = 1, .instruments = {kit::Tone(hertz, 0.2f, 0.9f, 11025)}};
    module.patterns.emplace_back()[0][0] = kit::Note{};
    return kit::ModFile(module);
}

std::string WriteDisc(const TempDir& directory, const std::vector<int>& track_hertz) {
    std::string sheet = "FILE \"disc.bin\" BINARY\n";
    kit::Writer sectors;
    int second = 0;
    for (const int hertz : track_hertz) {
        const char* const mode = hertz == 0 ? "MODE1/2352" : "AUDIO";
        sheet += COM_TempPrintf("TRACK %02i %s\nINDEX 01 00:%02i:00\n", second + 1, mode, second);
        ++second;
        // A data track gets its second of sectors too, which keeps the later start times right.
        for (const float level : kit::Tone(static_cast<float>(hertz), 1, 16000, kDeviceRate).samples) {
            sectors.I16(std::lround(level)).I16(std::lround(level / 2));
        }
    }
    directory.Write("disc.bin", sectors.bytes());
    directory.Write("disc.cue", sheet);
    return directory / "disc.cue";
}
