// The audio device on SDL, and the conversion and summing that its thread does.
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace platform {
namespace {

constexpr int kDevicePeriod = 1024;  // Frames.
constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 192000;

// The cubic through b and c whose slopes there are set by their neighbours, at t from 0 to 1.
float Interpolate(float a, float b, float c, float d, float t) {
    return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

struct Sum {
    float left = 0;
    float right = 0;
};

// Brings a stream to the device's rate. SDL's converter reads hundreds of frames ahead, which at 11,025 Hz would use
// up much of the mixer's lead; this one reads two, and passes a stream at the device's rate through unchanged.
struct Converter {
    AudioStream* stream = nullptr;
    int rate = 0;
    int phase = 0;  // Between the two middle frames, in units of 1 / kDeviceRate.
    std::array<AudioFrame, 4> window{};

    void AddNextFrame(Sum& sum) {
        for (phase += rate; phase >= kDeviceRate; phase -= kDeviceRate) {
            window = {window[1], window[2], window[3], stream->Take()};
        }
        const auto& [a, b, c, d] = window;
        const float t = static_cast<float>(phase) / kDeviceRate;
        sum.left += Interpolate(a.left, b.left, c.left, d.left, t);
        sum.right += Interpolate(a.right, b.right, c.right, d.right, t);
    }
};

struct Device {
    SDL_AudioDeviceID id = 0;
    std::mutex lock;
    std::vector<Converter> converters;
};

// Never destroyed, since streams in other files may outlive this one's variables.
Device& device = *new Device;

int16_t Clip(float level) { return static_cast<int16_t>(std::clamp(level, -32768.0f, 32767.0f)); }

void FillPeriod(void*, Uint8* bytes, int size) {
    const AudioLock lock;
    for (AudioFrame& frame : std::span(reinterpret_cast<AudioFrame*>(bytes), size / sizeof(AudioFrame))) {
        Sum sum;
        for (Converter& converter : device.converters) converter.AddNextFrame(sum);
        frame = {Clip(sum.left), Clip(sum.right)};
    }
}

void CloseDevice() {
    if (device.id == 0) return;
    SDL_CloseAudioDevice(std::exchange(device.id, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool OpenDevice() {
    if (AudioDeviceWorks()) return true;
    CloseDevice();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;

    SDL_AudioSpec format{};
    format.freq = kDeviceRate;
    format.format = AUDIO_S16SYS;
    format.channels = 2;
    format.samples = kDevicePeriod;
    format.callback = FillPeriod;
    device.id = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
    if (device.id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device.id, SDL_FALSE);
    return true;
}

}  // namespace

bool AudioDeviceWorks() { return device.id != 0 && SDL_GetAudioDeviceStatus(device.id) == SDL_AUDIO_PLAYING; }

AudioLock::AudioLock() { device.lock.lock(); }
AudioLock::~AudioLock() { device.lock.unlock(); }

bool AudioStream::Connect(int rate) {
    if (rate < kLowestRate || rate > kHighestRate || !OpenDevice()) return false;
    const AudioLock lock;
    device.converters.push_back({.stream = this, .rate = rate});
    return true;
}

void AudioStream::Disconnect() {
    {
        const AudioLock lock;
        std::erase_if(device.converters, [this](const Converter& converter) { return converter.stream == this; });
    }
    // Closing waits for the device's thread, which may be waiting for the lock.
    if (device.converters.empty()) CloseDevice();
}

std::unique_ptr<AudioRing> AudioRing::Open(int rate, std::span<AudioFrame> memory) {
    auto ring = std::make_unique<AudioRing>();
    ring->memory_ = memory;
    return ring->Connect(rate) ? std::move(ring) : nullptr;
}

size_t AudioRing::Cursor() const {
    const AudioLock lock;
    return cursor_;
}

AudioFrame AudioRing::Take() {
    const AudioFrame frame = std::exchange(memory_[cursor_], {});
    if (++cursor_ == memory_.size()) cursor_ = 0;
    return frame;
}

std::unique_ptr<AudioQueue> AudioQueue::Open(int rate) {
    auto queue = std::make_unique<AudioQueue>();
    return queue->Connect(rate) ? std::move(queue) : nullptr;
}

void AudioQueue::Append(std::span<const AudioFrame> frames) {
    const AudioLock lock;
    frames_.erase(frames_.begin(), frames_.begin() + static_cast<ptrdiff_t>(std::exchange(played_, 0)));
    frames_.insert(frames_.end(), frames.begin(), frames.end());
}

size_t AudioQueue::QueuedFrames() const {
    const AudioLock lock;
    return frames_.size() - played_;
}

void AudioQueue::Clear() {
    const AudioLock lock;
    played_ = frames_.size();
}

void AudioQueue::SetPaused(bool paused) {
    const AudioLock lock;
    paused_ = paused;
}

AudioFrame AudioQueue::Take() { return paused_ || played_ == frames_.size() ? AudioFrame{} : frames_[played_++]; }

}  // namespace platform
