// The outside world as net sees it: a clock and the LAN drivers. Tests put simulated ones here before NET_Init.
#pragma once

#include <vector>

#include "net/lan/driver.h"
#include "platform/system.h"

struct NetEnvironment {
    double (*seconds)() = Sys_Seconds;
    void (*sleep)(double seconds) = platform::Sleep;
    std::vector<net_landriver_t*> lan_drivers = {&UdpDriver(), &IpxDriver()};
};

inline NetEnvironment net_environment;

// Gives the processor away for a moment, inside a loop that waits for packets.
inline void NET_Idle() { net_environment.sleep(0.001); }
