// The two queues of periodical tasks. Removal during a round leaves a null entry that the
// round's end sweeps away, so a round never touches a removed task.
#include "platform/ui/LPeriodical.h"

#include "platform/time/Timer.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps idle tasks and repeaters in two queues of pointers that it does not own, and gives the due
// ones their SpendTime. Starting a task stores its interval and the present time, then queues it;
// the Devote methods run one round over a queue. The count of running rounds lets them nest, so
// only the outermost compacts the queue. A destroyed task leaves both queues.
struct Queue {
    std::vector<LPeriodical*> tasks;
    int running = 0;

    bool AnyWantsTick() const {
        return std::any_of(tasks.begin(), tasks.end(),
                           [](const LPeriodical* task) { return task != nullptr && task->WantsTick(); });
    }
    bool Contains(const LPeriodical* task) const {
        return std::find(tasks.begin(), tasks.end(), task) != tasks.end();
    }
    void Add(LPeriodical* task) {
        // Starting a queued task again changes its interval and time but does not make it run
        // twice a round.
        if (!Contains(task)) tasks.push_back(task);
    }
    void Remove(const LPeriodical* task) {
        auto at = std::find(tasks.begin(), tasks.end(), task);
        if (at == tasks.end()) return;
        if (running > 0) *at = nullptr;
        else tasks.erase(at);
    }
    template <class Due> void Run(const EventRecord& event, Due due) {
        ++running;
        // Fixed here, so tasks added during the round wait for the next one. Indexes are used
        // because an addition may move the vector's storage.
        const size_t count = tasks.size();
        for (size_t i = 0; i < count && i < tasks.size(); ++i) {
            if (LPeriodical* task = tasks[i]; task != nullptr && due(task)) task->SpendTime(event);
        }
        if (--running == 0) tasks.erase(std::remove(tasks.begin(), tasks.end(), nullptr), tasks.end());
    }
};

Queue& Idlers() {
    static Queue queue;
    return queue;
}

Queue& Repeaters() {
    static Queue queue;
    return queue;
}

// True, noting the time, when interval ticks have passed since last.
bool Due(UInt32& last, UInt32 interval) {
    const UInt32 now = TickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32. An interval of 0 is always due.
    if (interval != 0 && now - last < interval) return false;
    last = now;
    return true;
}

} // namespace

LPeriodical::~LPeriodical() {
    Idlers().Remove(this);
    Repeaters().Remove(this);
}

void LPeriodical::StartIdling(UInt32 intervalTicks) {
    mIdleInterval = intervalTicks;
    // Counting starts now, so a task with an interval does not run until that much time has
    // passed.
    mLastIdle = TickCount();
    Idlers().Add(this);
}

void LPeriodical::StopIdling() {
    Idlers().Remove(this);
}

Boolean LPeriodical::IsIdling() const {
    return Idlers().Contains(this);
}

void LPeriodical::StartRepeating(UInt32 intervalTicks) {
    mRepeatInterval = intervalTicks;
    mLastRepeat = TickCount();
    Repeaters().Add(this);
}

void LPeriodical::StopRepeating() {
    Repeaters().Remove(this);
}

Boolean LPeriodical::IsRepeating() const {
    return Repeaters().Contains(this);
}

void LPeriodical::DevoteTimeToIdlers(const EventRecord& event) {
    Idlers().Run(event, [](LPeriodical* task) { return Due(task->mLastIdle, task->mIdleInterval); });
}

void LPeriodical::DevoteTimeToRepeaters(const EventRecord& event) {
    Repeaters().Run(event,
                    [](LPeriodical* task) { return Due(task->mLastRepeat, task->mRepeatInterval); });
}

Boolean LPeriodical::HasTasks() {
    // An entry blanked during a round still counts here until the round ends.
    return !Idlers().tasks.empty() || !Repeaters().tasks.empty();
}

Boolean LPeriodical::AnyWantsTick() {
    return Idlers().AnyWantsTick() || Repeaters().AnyWantsTick();
}
