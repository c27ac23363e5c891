// The timetable behind NET_Poll.
#include "net/poll.h"

#include <algorithm>
#include <vector>

#include "net/net.h"

namespace {

// Runs procedures once their delay has passed, from a list kept sorted by due time so that only
// the front entry needs testing.
struct pollprocedure_t {
    double time;
    PollProcedure procedure;
};

std::vector<pollprocedure_t> scheduled;  // Earliest first.

}  // namespace

void NET_SchedulePollProcedure(PollProcedure procedure, double delay) {
    std::erase_if(scheduled, [&](const pollprocedure_t& entry) { return entry.procedure == procedure; });
    const double time = NET_Time() + delay;
    scheduled.insert(std::ranges::lower_bound(scheduled, time, {}, &pollprocedure_t::time), {time, procedure});
}

bool NET_IsScheduled(PollProcedure procedure) {
    return std::ranges::find(scheduled, procedure, &pollprocedure_t::procedure) != scheduled.end();
}

void NET_CancelPollProcedures() { scheduled.clear(); }

void NET_Poll() {
    // Read once, so that a procedure rescheduling itself with a positive delay waits for a later
    // call.
    const double now = NET_Time();
    while (!scheduled.empty() && scheduled.front().time <= now) {
        const PollProcedure procedure = scheduled.front().procedure;
        // Removed before the call, because the procedure may schedule itself again and so change
        // the front.
        scheduled.erase(scheduled.begin());
        procedure();
    }
}
