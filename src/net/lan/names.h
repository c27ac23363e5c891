// The texts of addresses and machine names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/address.h"

// The whole text as a number of at most `max_digits` digits, with no sign or blanks.
std::optional<uint64_t> ParseDigits(std::string_view text, int base, size_t max_digits);

// 1 to 65535.
std::optional<uint16_t> ParsePort(std::string_view text);

// One to four groups of 0 to 255. They replace the low bytes of `base`: on 192.168.1.20, "2.7" is 192.168.2.7.
std::optional<uint32_t> ParseDottedIp(std::string_view text, uint32_t base);

// "192.168.1.20:26000"
std::string IpAddressText(const netaddr_t& address);

bool IsDigitsAndDots(std::string_view text);

// What a server is called after its machine: the part before the domain, short enough for a server list.
std::string ServerNameFor(std::string_view machine);

// Gives "hostname" that name, unless somebody has chosen one.
void NameServerAfterMachine();
