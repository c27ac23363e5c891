// Spreads independent jobs over the processor's cores.
#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kit::bsp {

// Calls job(0) to job(count - 1), which must not throw. A handful of jobs is not worth a thread.
template <typename Job>
void InParallel(size_t count, Job job) {
    constexpr size_t kJobsPerThread = 32;
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t index = next++; index < count; index = next++) job(index);
    };
    const size_t threads = std::min<size_t>(std::thread::hardware_concurrency(), count / kJobsPerThread);
    std::vector<std::jthread> helpers;
    for (size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
}

}  // namespace kit::bsp
