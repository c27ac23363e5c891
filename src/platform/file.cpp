/*
 * Opens, reads, writes and lists files through plain system calls, and reports failure by an empty
 * result or false. Every open goes through one function, which refuses anything but a regular file
 * and hands the descriptor to a File at once. Running out of descriptors is told apart from other
 * failures and passed to a replaceable handler, except for logs.
 */
#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

// Starts as a function that does nothing, because it is called without a check for null. A
// replacement must not be null either.
void (*descriptors_exhausted)() = [] {};

// No descriptor is left, in the process or in the system. That says nothing of the file.
void CheckForExhaustion() {
    // Reads errno, so it has to come straight after the failed call.
    if (errno == EMFILE || errno == ENFILE) descriptors_exhausted();
}

enum class Exhaustion { Reported, Ignored };

// Without O_NONBLOCK, opening a named pipe would wait for its other end.
std::optional<platform::File> OpenRegular(const std::string& path, int mode,
                                          Exhaustion exhaustion = Exhaustion::Reported) {
    const int descriptor = open(path.c_str(), mode | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor < 0) {
        if (exhaustion == Exhaustion::Reported) CheckForExhaustion();
        return std::nullopt;
    }
    // Owns the descriptor from here on, so that the return below closes it.
    platform::File file(descriptor);
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return file;
}

}  // namespace

namespace platform {

// Zero stands for a failure as well as for an empty file.
size_t File::Size() const {
    struct stat status;
    return fstat(descriptor_.number(), &status) == 0 ? status.st_size : 0;
}

// Leaves the file's own offset alone. The end of the file counts as failure: asked for 10 bytes
// where 6 remain, it fills in 6, gets 0 from the next call and returns false.
bool File::ReadAt(size_t position, std::span<uint8_t> into) const {
    while (!into.empty()) {
        const ssize_t count = pread(descriptor_.number(), into.data(), into.size(), static_cast<off_t>(position));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        into = into.subspan(count);
        position += count;
    }
    return true;
}

// The system may take only part of the data, so the rest is offered again. After a failure, some
// of it may already be in the file.
bool File::Write(std::span<const uint8_t> data) {
    while (!data.empty()) {
        const ssize_t count = write(descriptor_.number(), data.data(), data.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        data = data.subspan(count);
    }
    return true;
}

bool File::Flush() { return fsync(descriptor_.number()) == 0; }

std::optional<File> OpenForAppending(const std::string& path) {
    return OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND);
}

std::optional<File> OpenLogForAppending(const std::string& path) {
    return OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND, Exhaustion::Ignored);
}

// "save/a.dat" gives something like "save/.writing-123-0". Without a slash, rfind's npos plus 1
// wraps to 0 and the directory part is empty. Staying in one directory keeps a later Rename within
// one file system.
std::string TemporaryPathBeside(const std::string& path) {
    static unsigned serial = 0;
    const std::string directory = path.substr(0, path.rfind('/') + 1);
    return directory + ".writing-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
}

bool Rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

void Remove(const std::string& path) { unlink(path.c_str()); }

bool PathExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::vector<std::string> ListDirectory(const std::string& path) {
    std::vector<std::string> names;
    DIR* const directory = opendir(path.c_str());
    if (!directory) {
        CheckForExhaustion();
        return names;
    }
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    closedir(directory);
    // FindInDirectory relies on this order for its binary search.
    std::sort(names.begin(), names.end());
    return names;
}

void OnDescriptorsExhausted(void (*handler)()) { descriptors_exhausted = handler; }

}  // namespace platform

std::optional<platform::File> Sys_FileOpenRead(const std::string& path) { return OpenRegular(path, O_RDONLY); }

std::optional<platform::File> Sys_FileOpenWrite(const std::string& path) {
    return OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC);
}

bool Sys_FileExists(const std::string& path) { return Sys_FileOpenRead(path).has_value(); }

void Sys_Mkdir(const std::string& path) { mkdir(path.c_str(), 0777); }
