// The course of a server search, and the host cache.
#include "net/search.h"

#include <algorithm>
#include <vector>

#include "core/console.h"
#include "core/text.h"
#include "net/driver.h"
#include "net/poll.h"

namespace {

// Seconds. The question goes out twice, in case it or the answer is lost.
constexpr double kAskAgainDelay = 0.75;
constexpr double kCollectInterval = 0.1;
constexpr double kSearchDuration = 1.5;

struct {
    SearchOptions options;
    double start_time = 0;
    // Index of the first host not yet printed; hosts are appended, so each Collect prints just the
    // newcomers.
    size_t printed = 0;
    std::vector<hostcache_t> hosts;
} search;

void PrintHeading() {
    Con_Printf("Server          Map             Users\n");
    Con_Printf("--------------- --------------- -----\n");
    // Restarts the list from the first host, which lets NET_PrintHostCache show everything again
    // after a search has printed it.
    search.printed = 0;
}

void PrintNewHosts() {
    while (search.printed < search.hosts.size()) Con_Print(NET_HostLine(search.hosts[search.printed++]));
}

void PrintTrailer() { Con_Print(search.hosts.empty() ? "No Zarnu servers found.\n\n" : "== end list ==\n\n"); }

void SearchDrivers(bool ask) {
    for (net_driver_t* driver : NET_Drivers()) {
        if (search.options.include_local || driver != &LoopbackDriver()) driver->SearchForHosts(ask);
    }
}

void AskAgain() { SearchDrivers(true); }

void Ask() {
    SearchDrivers(true);
    NET_SchedulePollProcedure(AskAgain, kAskAgainDelay);
}

// Picks up answers about every 0.1 s and reschedules itself until 1.5 s have passed.
// NET_SearchInProgress looks for this procedure in the timetable, so the run that does not
// reschedule ends the search.
void Collect() {
    SearchDrivers(false);
    if (!search.options.silent) PrintNewHosts();
    if (NET_Time() - search.start_time < kSearchDuration) return NET_SchedulePollProcedure(Collect, kCollectInterval);

    if (!search.options.silent) PrintTrailer();
}

// "Base" goes on to "Base0", "Base1" ... "Base9", "Base90". The last character of a name that has no room to grow
// counts through far more values than the cache has entries.
void StepName(std::string& name) {
    // Unsigned, so bytes above 127 count as past '8'. An empty name takes the value 255 and gets
    // '0' appended, which keeps the back() calls below off an empty string.
    const uint8_t last = name.empty() ? UINT8_MAX : name.back();
    if (name.size() < kMaxHostCacheText && last > '8') {
        name += '0';
    } else {
        name.back() = last == UINT8_MAX ? '0' : static_cast<char>(last + 1);
    }
}

}  // namespace

void NET_SlistCommand(SearchOptions options) {
    if (NET_SearchInProgress()) return;
    search = {.options = options, .start_time = NET_Time()};
    if (!options.silent) {
        Con_Printf("Looking for Zarnu servers...\n");
        PrintHeading();
    }
    NET_SchedulePollProcedure(Ask, 0);
    NET_SchedulePollProcedure(Collect, kCollectInterval);
}

bool NET_SearchInProgress() { return NET_IsScheduled(Collect); }

// The span, like the pointer from NET_FindHost, refers into the vector, so a new search, a sort or
// an added host can invalidate it or change what it shows.
std::span<const hostcache_t> NET_HostCache() { return search.hosts; }

const hostcache_t* NET_FindHost(std::string_view name) {
    for (const hostcache_t& host : search.hosts) {
        if (EqualsNoCase(host.name, name)) return &host;
    }
    return nullptr;
}

// Compares bytes, so capitals come before small letters: "Zed" precedes "alpha", although
// NET_FindHost ignores case.
void NET_SortHostCache() { std::ranges::sort(search.hosts, {}, &hostcache_t::name); }

std::string NET_HostLine(const hostcache_t& host) {
    const std::string line = COM_TempPrintf("%-15.15s %-15.15s", host.name.c_str(), host.map.c_str());
    // A max_users of 0 leaves out the user column.
    return line + (host.max_users ? COM_TempPrintf(" %2u/%2u\n", host.users, host.max_users) : "\n");
}

void NET_PrintHostCache() {
    PrintHeading();
    PrintNewHosts();
    PrintTrailer();
}

void NET_AddHost(hostcache_t host) {
    const auto same = [&](const hostcache_t& listed) { return SameAddress(listed.address, host.address); };
    if (search.hosts.size() == kHostCacheSize || std::ranges::any_of(search.hosts, same)) return;

    // Cut before the uniqueness loop, since two long names may differ only after their 15th
    // character. With "Base" and "Base0" listed, another "Base" becomes "Base1".
    host.name = host.name.substr(0, kMaxHostCacheText);
    host.map = host.map.substr(0, kMaxHostCacheText);
    while (NET_FindHost(host.name)) StepName(host.name);
    search.hosts.push_back(std::move(host));
}
