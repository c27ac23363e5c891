// Finds names whatever their case. The image search asks for thousands that do not exist, so a directory's listing is
// kept for as long as the directory's time stamp stays the same.
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <unordered_map>

#include "platform/file.h"

namespace {

constexpr size_t kMaxListings = 1024;

struct Listing {
    std::vector<std::string> names;
    ino_t directory = 0;
    int64_t changed_at = 0;
    bool lasting = false;
};

int64_t Nanoseconds(timespec time) { return time.tv_sec * 1'000'000'000 + time.tv_nsec; }

// Time stamps move in ticks, so a further change in the tick of the last one would not show. One without a fraction of
// a second comes from a file system whose tick is up to two seconds.
bool HasSettled(timespec changed_at) {
    const int64_t tick = changed_at.tv_nsec == 0 ? 2'000'000'000 : 20'000'000;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now) - Nanoseconds(changed_at) > tick;
}

const std::vector<std::string>& NamesIn(const std::string& path, const struct stat& status) {
    static std::unordered_map<std::string, Listing> listings;
    if (listings.size() == kMaxListings) listings.clear();

    Listing& listing = listings[path];
    if (!listing.lasting || listing.directory != status.st_ino || listing.changed_at != Nanoseconds(status.st_ctim)) {
        listing.lasting = HasSettled(status.st_ctim);
        listing.names = platform::ListDirectory(path);
        listing.directory = status.st_ino;
        listing.changed_at = Nanoseconds(status.st_ctim);
    }
    return listing.names;
}

}  // namespace

std::optional<std::string> platform::FindInDirectory(const std::string& directory, std::string_view name) {
    std::string wanted(name);
    if (wanted.empty() || wanted.starts_with('.')) {
        return PathExists(directory + '/' + wanted) ? std::optional(wanted) : std::nullopt;
    }

    struct stat status;
    if (stat((directory + '/').c_str(), &status) != 0) return std::nullopt;
    const std::vector<std::string>& names = NamesIn(directory + '/', status);
    if (std::binary_search(names.begin(), names.end(), wanted)) return wanted;
    for (const std::string& other : names) {
        if (other.size() == wanted.size() && strcasecmp(other.c_str(), wanted.c_str()) == 0) return other;
    }
    return std::nullopt;
}
