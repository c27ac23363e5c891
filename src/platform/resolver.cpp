// Host names through the system's resolver.
#include "platform/resolver.h"

#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstring>

#include "platform/deadline.h"

namespace platform {
namespace {

constexpr std::chrono::seconds kLookupLimit(2);

std::optional<IpAddress> LookUpName(const std::string& name) {
    // Asking for IPv4 alone is what allows the result to be copied as a sockaddr_in. Naming one
    // socket type avoids getting each address once per type.
    const addrinfo wanted = {.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &wanted, &found) != 0) return std::nullopt;

    sockaddr_in address;
    // Only the first address counts, and it is copied out before the list is freed.
    std::memcpy(&address, found->ai_addr, sizeof address);
    freeaddrinfo(found);
    return ntohl(address.sin_addr.s_addr);
}

std::optional<std::string> LookUpAddress(IpAddress ip) {
    const sockaddr_in address = {.sin_family = AF_INET, .sin_addr = {htonl(ip)}};
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    char name[NI_MAXHOST];
    // NI_NAMEREQD makes an address without a name fail instead of coming back as digits.
    if (getnameinfo(generic, sizeof address, name, sizeof name, nullptr, 0, NI_NAMEREQD) != 0) return std::nullopt;
    return name;
}

}  // namespace

std::string MachineName() {
    char name[NI_MAXHOST] = {};
    // The last byte is withheld and stays zero, so even a name cut short is terminated.
    return gethostname(name, sizeof name - 1) == 0 ? name : "";
}

std::optional<IpAddress> ResolveName(std::string_view name) {
    // The closure owns its copy of the name and does not depend on the caller's view, which also
    // need not end in a zero.
    return CallWithin(kLookupLimit, [name = std::string(name)] { return LookUpName(name); });
}

std::optional<std::string> ResolveAddress(IpAddress ip) {
    return CallWithin(kLookupLimit, [ip] { return LookUpAddress(ip); });
}

}  // namespace platform
