// The CD drive on libcdio.
#include "platform/cd_drive.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <algorithm>
#include <array>
#include <bit>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/file.h"

namespace platform {
namespace {

// An AudioFrame is a left and a right 16-bit sample, just as a CD stores them with the low byte
// first, so a sector needs no conversion.
static_assert(std::endian::native == std::endian::little, "Sectors are played as they are read.");

constexpr int kCdRate = 44100;
// A raw sector of 2352 bytes holds 588 frames of 4 bytes, so a read of 15 sectors brings 8820
// frames and five such reads fill the 44100 of kReadAhead.
constexpr size_t kFramesPerSector = CDIO_CD_FRAMESIZE_RAW / sizeof(AudioFrame);
constexpr int kSectorsPerRead = 15;     // A fifth of a second.
constexpr size_t kReadAhead = kCdRate;  // Frames: enough to ride out a seek.
// Playback uses up about 2205 frames in this time, a small part of kReadAhead, so a full queue
// does not run dry while the reader sleeps.
constexpr std::chrono::milliseconds kRefillInterval{50};

using Disc = std::shared_ptr<CdIo_t>;

// Covers the sectors from `first` up to, but not including, `end`. The default is an empty track
// without audio.
struct Track {
    bool audio = false;
    lsn_t first = 0;
    lsn_t end = 0;
};

// What is left to read. The reader keeps its own hold on the disc, so the drive may look at another meanwhile.
struct Job {
    Disc disc;  // Null when there is nothing to read.
    Track track;
    lsn_t next = 0;
    bool looping = false;
};

// Feeds one track at a time to the audio device. No call waits for the drive.
class TrackReader {
public:
    explicit TrackReader(std::unique_ptr<AudioQueue> queue) : queue_(std::move(queue)), thread_([this] { Run(); }) {}

    // Joining waits out a read in progress, and the members that the thread uses are destroyed
    // only after that.
    ~TrackReader() {
        Change([this] { quit_ = true; });
        thread_.join();
    }

    // Replaces the job and empties the queue under one lock, so that nothing of the old track can
    // come after the change. An empty job stops playback. The queue stays paused until
    // SetPaused(false).
    void Begin(Job job) {
        Change([&] {
            job_ = std::move(job);
            queue_->Clear();
            queue_->SetPaused(true);
        });
    }

    void SetPaused(bool paused) { queue_->SetPaused(paused); }

    // ReadSome appends the last sectors and drops the job without letting go of the lock between
    // them, so the end is not reported too early.
    bool Finished() const {
        const std::lock_guard guard(lock_);
        return !job_.disc && queue_->QueuedFrames() == 0;
    }

private:
    // The count tells a read in progress that its sectors are stale. The wake-up ends either wait
    // in Run.
    void Change(auto change) {
        const std::lock_guard guard(lock_);
        change();
        ++changes_;
        wake_.notify_one();
    }

    void Run() {
        std::unique_lock guard(lock_);
        while (!quit_) {
            if (!job_.disc) {
                // A wake-up without a cause does no harm, since the loop looks at everything
                // again.
                wake_.wait(guard);
            } else if (queue_->QueuedFrames() >= kReadAhead) {
                wake_.wait_for(guard, kRefillInterval);
            } else {
                ReadSome(guard);
            }
        }
    }

    // Enters and leaves with the lock held, but gives it up while the drive works, so that Begin
    // and Finished need not wait. The copied job keeps the disc alive even if job_ is replaced
    // meanwhile. Only this thread touches sectors_, which therefore needs no lock.
    void ReadSome(std::unique_lock<std::mutex>& guard) {
        const Job job = job_;
        const uint64_t changes = changes_;
        const int count = std::min(kSectorsPerRead, job.track.end - job.next);

        guard.unlock();
        const bool read =
            count > 0 && cdio_read_audio_sectors(job.disc.get(), sectors_.data(), job.next, count) == DRIVER_OP_SUCCESS;
        guard.lock();
        if (changes != changes_) return;  // Nobody wants these sectors any more.

        if (read) queue_->Append(std::span(sectors_).first(count * kFramesPerSector));
        job_.next += count;
        // With a track from 100 to 120, the reads take 15 sectors, then 5, and a looping job
        // starts again at 100. It ends only by a failed read or a change.
        if (job_.next == job.track.end && job.looping) job_.next = job.track.first;
        // A failed read gives up the rest of the track, but what is already queued is still
        // played.
        if (!read || job_.next == job.track.end) job_ = {};
    }

    std::unique_ptr<AudioQueue> queue_;
    std::array<AudioFrame, kSectorsPerRead * kFramesPerSector> sectors_{};
    mutable std::mutex lock_;  // Guards the three after the next.
    std::condition_variable wake_;
    Job job_;
    uint64_t changes_ = 0;
    bool quit_ = false;
    std::thread thread_;  // Last, since it uses all the others from its start.
};

// Holds the track table of the last ReadContents and hands copies of its entries to a reader,
// which is made by the first Cue and then kept.
class Drive final : public CdDrive {
public:
    explicit Drive(std::string name) : name_(std::move(name)) {}

    std::optional<int> ReadContents() override {
        tracks_.clear();
        disc_ = Disc(cdio_open(name_.c_str(), DRIVER_UNKNOWN), cdio_destroy);
        if (!disc_) return std::nullopt;
        const track_t last = cdio_get_last_track_num(disc_.get());
        // The library reports an error as a track number above this limit. It must not reach the
        // loop: track_t has 8 bits, so counting up to 255 would never end.
        if (last > CDIO_CD_MAX_TRACKS) return std::nullopt;
        for (track_t number = 1; number <= last; ++number) tracks_.push_back(Describe(number));
        return last;
    }

    bool IsAudioTrack(int track) const override {
        return track >= 1 && track <= std::ssize(tracks_) && tracks_[track - 1].audio;
    }

    bool Cue(int track, bool looping) override {
        if (!IsAudioTrack(track)) return false;
        // A reader whose device has gone is replaced, as opening a queue tries the device again.
        // When that fails, the old reader stays.
        if (!reader_ || !AudioDeviceWorks()) {
            auto queue = AudioQueue::Open(kCdRate);
            if (!queue) return false;
            reader_ = std::make_unique<TrackReader>(std::move(queue));
        }
        const Track& extent = tracks_[track - 1];
        reader_->Begin({.disc = disc_, .track = extent, .next = extent.first, .looping = looping});
        return true;
    }

    void SetPaused(bool paused) override {
        if (reader_) reader_->SetPaused(paused);
    }

    void Stop() override {
        if (reader_) reader_->Begin({});
    }

    bool Finished() const override { return !reader_ || reader_->Finished(); }

    int OpenDoor() override {
        disc_.reset();  // A drive that is held open keeps its door shut.
        tracks_.clear();
        return cdio_eject_media_drive(name_.c_str());
    }

    int CloseDoor() override { return cdio_close_tray(name_.c_str(), nullptr); }

private:
    Track Describe(track_t number) const {
        const lsn_t first = cdio_get_track_lsn(disc_.get(), number);
        const lsn_t last = cdio_get_track_last_lsn(disc_.get(), number);
        // The empty entry still takes its place in the table, so that track n stays at index n -
        // 1.
        if (first < 0 || last < first) return {};
        return {cdio_get_track_format(disc_.get(), number) == TRACK_FORMAT_AUDIO, first, last + 1};
    }

    std::string name_;
    Disc disc_;
    std::vector<Track> tracks_;
    std::unique_ptr<TrackReader> reader_;
};

std::string DriveName() {
    if (const char* const named = std::getenv("KESTRUNE_CD")) return named;
    driver_id_t driver = DRIVER_DEVICE;
    const std::unique_ptr<char, decltype(&cdio_free)> found(cdio_get_default_device_driver(&driver), cdio_free);
    return found ? found.get() : "";
}

}  // namespace

std::unique_ptr<CdDrive> CdDrive::Open() {
    // The library's own handler ends the process on what it takes for an error.
    cdio_log_set_handler([](cdio_log_level_t, const char*) {});
    cdio_init();
    std::string name = DriveName();
    if (!PathExists(name)) return nullptr;
    return std::make_unique<Drive>(std::move(name));
}

}  // namespace platform
