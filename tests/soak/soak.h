// What the soaks share: how long they run, their seed, and a measure of everything that could pile up.
#pragma once

#include <cstdint>
#include <random>

// The long forms run when KESTRUNE_SOAK is set.
bool IsLongSoak();

// KESTRUNE_SEED; without it a new one for a long form, and always the same for a short one. It is printed.
uint32_t SoakSeed();

class Dice {
public:
    explicit Dice(uint32_t seed) : random_(seed) {}

    int Below(int limit) { return static_cast<int>(random_() % limit); }

    // True, when asked every `step` seconds, about once in `interval` seconds.
    bool Every(double interval, double step) { return random_() < std::mt19937::max() * step / interval; }

private:
    std::mt19937 random_;
};

struct Footprint {
    static Footprint Measure();

    int64_t heap = 0;  // Bytes in use, the libraries' included.
    int64_t hunk = 0;
    int64_t zone_room = 0;  // The largest block that is to be had.
    int descriptors = 0;
    int textures = 0;
    int display_lists = 0;
};

// Prints both. Containers keep the capacity of their busiest moment, so the heap is allowed some slack.
void ExpectNoGrowth(const Footprint& before, const Footprint& after, int64_t heap_slack);
