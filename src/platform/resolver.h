// Host names. A look-up that has not answered within two seconds fails, so a dead name server cannot hang the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/udp_socket.h"

namespace platform {

// This machine's name; empty when it has none.
std::string MachineName();

std::optional<IpAddress> ResolveName(std::string_view name);
std::optional<std::string> ResolveAddress(IpAddress ip);

}  // namespace platform
