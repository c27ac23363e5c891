// Reading and writing the texts of addresses and machine names.
#include "net/lan/names.h"

#include <charconv>

#include "core/text.h"
#include "net/driver.h"
#include "net/search.h"
#include "platform/resolver.h"

// Strict parsers for numbers, ports and IPv4 texts, which return nothing for malformed input, and
// the rules for naming a server after its machine. ParsePort and ParseDottedIp build on
// ParseDigits, which must consume the whole text, so "12x" fails.
std::optional<uint64_t> ParseDigits(std::string_view text, int base, size_t max_digits) {
    uint64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.size() > max_digits || error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<uint16_t> ParsePort(std::string_view text) {
    // Unreadable text becomes 0, which the range check rejects.
    const uint64_t port = ParseDigits(text, 10, 5).value_or(0);
    if (port < 1 || port > UINT16_MAX) return std::nullopt;
    return static_cast<uint16_t>(port);
}

std::optional<uint32_t> ParseDottedIp(std::string_view text, uint32_t base) {
    uint32_t given = 0;
    uint32_t kept = UINT32_MAX;
    while (kept != 0) {
        const size_t dot = text.find('.');
        const std::optional<uint64_t> group = ParseDigits(text.substr(0, dot), 10, 3);
        if (!group || *group > UINT8_MAX) break;

        given = given << 8 | static_cast<uint32_t>(*group);
        // `kept` masks the bytes still taken from `base`. After "2.7" it is 0xFFFF0000 and `given`
        // is 0x0207. A dot after the fourth group leaves it 0, which ends the loop in failure.
        kept <<= 8;
        if (dot == std::string_view::npos) return (base & kept) | given;
        text.remove_prefix(dot + 1);
    }
    return std::nullopt;
}

std::string IpAddressText(const netaddr_t& address) {
    // Group 0 is the highest byte: 0xC0A80114 gives 192, 168, 1, 20.
    const auto group = [&](int index) { return static_cast<uint8_t>(address.host >> (24 - 8 * index)); };
    return COM_TempPrintf("%d.%d.%d.%d:%d", group(0), group(1), group(2), group(3), address.port);
}

// True for empty text as well.
bool IsDigitsAndDots(std::string_view text) { return text.find_first_not_of("0123456789.") == std::string_view::npos; }

std::string ServerNameFor(std::string_view machine) {
    if (IsDigitsAndDots(machine)) return std::string(machine);
    return std::string(machine.substr(0, machine.find('.')).substr(0, kMaxHostCacheText));
}

void NameServerAfterMachine() {
    const std::string name = ServerNameFor(platform::MachineName());
    // Once a name is set, a second driver's call changes nothing.
    if (hostname.string == kUnnamedHost && !name.empty()) Cvar_Set(hostname, name);
}
