// Puts a time limit on a call that has none of its own.
#pragma once

#include <chrono>
#include <future>
#include <thread>
#include <utility>

namespace platform {

// Runs `call` on a thread of its own and returns its result, or an empty one when it takes longer than `limit`.
// A late call is left to finish alone, so it must own everything that it touches.
template <typename Call>
auto CallWithin(std::chrono::milliseconds limit, Call call) {
    using Result = decltype(call());
    std::packaged_task<Result()> task(std::move(call));
    std::future<Result> result = task.get_future();
    std::thread(std::move(task)).detach();
    return result.wait_for(limit) == std::future_status::ready ? result.get() : Result{};
}

}  // namespace platform
