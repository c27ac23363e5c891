// The search for servers on the local network, and the host cache that holds what it found.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "net/address.h"

class net_landriver_t;

inline constexpr size_t kHostCacheSize = 8;
inline constexpr size_t kMaxHostCacheText = 15;

struct hostcache_t {
    std::string name;  // Unique in the cache, whatever the case.
    std::string map;
    std::string connect_name;  // What to give NET_Connect.
    int users = 0;
    int max_users = 0;
    net_landriver_t* lan = nullptr;  // Null for the server in this process, which has no address.
    netaddr_t address;
};

struct SearchOptions {
    bool silent = false;        // Nothing is printed.
    bool include_local = true;  // A server in this process is listed too.
};

// Empties the cache and starts a search, which NET_Poll carries on for a second and a half. Ignored during another.
void NET_SlistCommand(SearchOptions options = {});
bool NET_SearchInProgress();

std::span<const hostcache_t> NET_HostCache();
const hostcache_t* NET_FindHost(std::string_view name);
void NET_SortHostCache();

// A server's line in a list, with its line end.
std::string NET_HostLine(const hostcache_t& host);

// Prints the whole cache as "slist" would.
void NET_PrintHostCache();

// For the drivers. A server that is listed already or does not fit is left out; a name that is taken is changed.
void NET_AddHost(hostcache_t host);
