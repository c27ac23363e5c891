// The wrapped system calls.
#include "tests/disk/faulty_disk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>

extern "C" {
// The linker's --wrap option sends calls of open to __wrap_open and lets __real_open reach the C
// library; the other three work alike.
int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int descriptor, const void* data, size_t size);
int __real_fsync(int descriptor);
int __real_rename(const char* from, const char* to);

// Declared with the mode that the engine always passes.
int __wrap_open(const char* path, int flags, mode_t mode);
ssize_t __wrap_write(int descriptor, const void* data, size_t size);
int __wrap_fsync(int descriptor);
int __wrap_rename(const char* from, const char* to);
}

namespace {

struct Disk {
    std::string directory;
    Fault fault;
    // At 0 the next watched call is the one that fails, and below 0 it has already been met.
    int calls_until_fault;
    bool second_half = false;
    bool unflushed = false;
    bool renamed_unflushed = false;
};

// There is one disk for the whole process. While it is empty, calls go straight through.
std::optional<Disk> disk;

// The added slash keeps out neighbours whose names merely begin alike.
bool IsWatched(const std::string& path) { return disk && path.starts_with(disk->directory + '/'); }

bool IsWatched(int descriptor) {
    std::error_code ignored;
    // The link names the file behind the descriptor. If it cannot be read the path is empty, and
    // the call is not watched.
    return disk && IsWatched(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), ignored));
}

bool NextCallFails() {
    // With a number of 2, left is 2, 1 and then 0, so the third call fails. Later calls see
    // negative values and fail only for FromThen.
    const int left = disk->calls_until_fault--;
    if (left > 0 || (left < 0 && disk->fault == Fault::Once)) return false;
    if (disk->fault == Fault::Kill) std::raise(SIGKILL);
    errno = ENOSPC;
    return true;
}

}  // namespace

int __wrap_open(const char* path, int flags, mode_t mode) {
    // Only opens that may create a file count, so reading never uses up the number.
    if ((flags & O_CREAT) && IsWatched(path) && NextCallFails()) return -1;
    return __real_open(path, flags, mode);
}

ssize_t __wrap_write(int descriptor, const void* data, size_t size) {
    if (!IsWatched(descriptor)) return __real_write(descriptor, data, size);
    if (NextCallFails()) return -1;
    disk->unflushed = true;
    // Every other write is cut short, so 100 bytes go out as 50 and 50 and a fault can fall
    // between them. Callers must go on after a short count. A single byte is not split.
    disk->second_half = !disk->second_half && size > 1;
    return __real_write(descriptor, data, disk->second_half ? size / 2 : size);
}

int __wrap_fsync(int descriptor) {
    if (!IsWatched(descriptor)) return __real_fsync(descriptor);
    if (NextCallFails()) return -1;
    disk->unflushed = false;
    return 0;  // Nothing here has to outlast a power cut, so the wait is saved.
}

int __wrap_rename(const char* from, const char* to) {
    if (!IsWatched(to)) return __real_rename(from, to);
    if (NextCallFails()) return -1;
    // Once set this stays set, even if a flush follows.
    disk->renamed_unflushed |= disk->unflushed;
    return __real_rename(from, to);
}

FaultyDisk::FaultyDisk(std::string directory, Fault fault, int number) {
    disk = Disk{std::move(directory), fault, number};
}

FaultyDisk::~FaultyDisk() { disk.reset(); }

// The queries read the shared disk, so they need this object to be alive.
bool FaultyDisk::struck() const { return disk->calls_until_fault < 0; }
bool FaultyDisk::unflushed() const { return disk->unflushed; }
bool FaultyDisk::renamed_unflushed() const { return disk->renamed_unflushed; }
