// The storage of a particle system: one block of the hunk, with the live particles packed at its front, oldest first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "core/memory.h"

template <typename Particle>
class ParticlePool {
public:
    void Allocate(int count, std::string_view name) {
        slots_ = Hunk_AllocArray<Particle>(count, name);
        Clear();
    }

    void Clear() { live_count_ = 0; }

    std::size_t capacity() const { return slots_.size(); }
    bool full() const { return live_count_ == slots_.size(); }
    std::span<Particle> live() const { return slots_.first(live_count_); }

    // Null when the pool is full. The particle stays at that address until the next sweep ends.
    Particle* Add(const Particle& particle) {
        if (full()) return nullptr;
        return &(slots_[live_count_++] = particle);
    }

    // Calls `step` on every live particle, and frees those for which it returns false. The others keep their order.
    // `step` may add particles; they are first stepped by the next sweep.
    template <typename Step>
    void Sweep(Step step) {
        const std::size_t old_count = live_count_;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < old_count; ++i) {
            if (!step(slots_[i])) continue;
            if (kept != i) slots_[kept] = slots_[i];
            ++kept;
        }
        if (kept == old_count) return;
        std::ranges::copy(live().subspan(old_count), slots_.begin() + kept);
        live_count_ -= old_count - kept;
    }

private:
    std::span<Particle> slots_;
    std::size_t live_count_ = 0;
};
