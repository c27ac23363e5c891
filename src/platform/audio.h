// The audio device. It is open while any stream exists, and plays the sum of them all, each converted from its own
// rate.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

inline constexpr int kDeviceRate = 44100;

struct AudioFrame {
    int16_t left = 0;
    int16_t right = 0;

    bool operator==(const AudioFrame&) const = default;
};

// False once the device has gone away. Opening another stream tries the device again.
bool AudioDeviceWorks();

// Keeps the device's thread away from every stream.
class [[nodiscard]] AudioLock {
public:
    AudioLock();
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
    ~AudioLock();
};

// Streams are opened and destroyed on the main thread. Their other operations serve any thread.
class AudioStream {
public:
    AudioStream() = default;
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // The device takes the next frame. Called with the lock held.
    virtual AudioFrame Take() = 0;

protected:
    ~AudioStream() = default;

    // False without a device, or for a rate that no device has.
    [[nodiscard]] bool Connect(int rate);
    void Disconnect();
};

// Plays the owner's memory in a loop. The owner writes ahead of the cursor, under an AudioLock. What has been played
// is erased, so that an owner who falls behind leaves silence instead of a stutter.
class AudioRing final : private AudioStream {
public:
    static std::unique_ptr<AudioRing> Open(int rate, std::span<AudioFrame> memory);
    ~AudioRing() { Disconnect(); }

    // The index of the next frame to be played.
    size_t Cursor() const;

private:
    AudioFrame Take() override;

    std::span<AudioFrame> memory_;
    size_t cursor_ = 0;
};

// Plays what it is given, once and in order, and silence when that runs out.
class AudioQueue final : private AudioStream {
public:
    static std::unique_ptr<AudioQueue> Open(int rate);
    ~AudioQueue() { Disconnect(); }

    void Append(std::span<const AudioFrame> frames);
    size_t QueuedFrames() const;
    void Clear();
    void SetPaused(bool paused);

private:
    AudioFrame Take() override;

    std::vector<AudioFrame> frames_;
    size_t played_ = 0;
    bool paused_ = false;
};

}  // namespace platform
