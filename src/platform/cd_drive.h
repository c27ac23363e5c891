// The CD drive: the system's, or the drive or BIN/CUE image that the environment variable KESTRUNE_CD names.
// Tracks are played by reading their sectors into the audio device, on a thread of the drive's own.
#pragma once

#include <memory>
#include <optional>

namespace platform {

class CdDrive {
public:
    // Null when there is no drive. It need not hold a disc.
    static std::unique_ptr<CdDrive> Open();
    virtual ~CdDrive() = default;

    // Looks at the disc afresh and gives its number of tracks; none when the drive is empty.
    virtual std::optional<int> ReadContents() = 0;

    // Tracks count from 1, as of the last ReadContents.
    virtual bool IsAudioTrack(int track) const = 0;

    // Makes an audio track the current one, paused at its start. False without an audio device.
    [[nodiscard]] virtual bool Cue(int track, bool looping) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void Stop() = 0;

    // Whether all of the current track has been heard, or as much of it as could be read.
    virtual bool Finished() const = 0;

    // Zero, or the driver's error code.
    virtual int OpenDoor() = 0;
    virtual int CloseDoor() = 0;
};

}  // namespace platform
