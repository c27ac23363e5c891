// The counters of remote traffic.
#pragma once

#include <cstdint>

// They wrap round rather than overflow.
struct NetStats {
    uint32_t unreliable_sent = 0;
    uint32_t unreliable_received = 0;
    uint32_t reliable_sent = 0;
    uint32_t reliable_received = 0;
    uint32_t packets_sent = 0;
    uint32_t packets_resent = 0;
    uint32_t packets_received = 0;
    uint32_t duplicates = 0;
    uint32_t short_packets = 0;
    uint32_t dropped_datagrams = 0;
};

inline NetStats net_stats;

// net_stats [* | address]
void NET_Stats_f();
