// What the processor says about itself, for the start-up report.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct CpuInfo {
    std::string vendor = "unknown";
    int family = 0;
    std::optional<int> megahertz;
    bool mmx = false;
    bool mmx_extensions = false;
    bool now3d = false;
    bool now3d_extensions = false;
};

// Takes a few milliseconds, to time the processor's counter.
CpuInfo QueryCpu();

}  // namespace platform
