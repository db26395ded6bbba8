// The round of cooperative steps, safe against threads that are created, finish or are
// deleted while the round runs.
#include "platform/threads/ThreadScheduler.h"

#include "platform/threads/LThread.h"

#include <algorithm>
#include <vector>

namespace {

struct SchedulerState {
    // Resumed threads in resume order. A thread removed during a round leaves a null slot,
    // so that the round's indices stay valid; the slots are dropped when the round ends.
    std::vector<LThread*> threads;
    bool inRound = false;
    SInt32 criticalDepth = 0;
};

// Never destroyed, so that threads deleted by static destructors at exit still find it.
SchedulerState& State() {
    static auto* state = new SchedulerState;
    return *state;
}

// Marks a round as running and tidies the thread list when it ends, also on an exception.
class StRound {
public:
    explicit StRound(SchedulerState& state) : mState(state) { mState.inRound = true; }
    ~StRound() {
        mState.inRound = false;
        std::erase(mState.threads, nullptr);
    }
    StRound(const StRound&) = delete;
    StRound& operator=(const StRound&) = delete;

private:
    SchedulerState& mState;
};

} // namespace

void ThreadScheduler::RunRound() {
    SchedulerState& state = State();
    if (state.inRound || state.criticalDepth > 0) return;
    StRound round(state);
    // Threads resumed during this round take their first step in the next one.
    const std::size_t count = state.threads.size();
    for (std::size_t i = 0; i < count && state.criticalDepth == 0; ++i) {
        LThread* thread = state.threads[i];
        if (thread == nullptr) continue;
        const bool goesOn = thread->Step();
        // The step may have deleted its own thread; then the slot is null already.
        if (!goesOn && state.threads[i] == thread) delete thread;
    }
}

bool ThreadScheduler::HasLiveThreads() {
    const auto& threads = State().threads;
    return std::any_of(threads.begin(), threads.end(),
                       [](const LThread* thread) { return thread != nullptr; });
}

bool ThreadScheduler::AnyWantsTick() {
    const auto& threads = State().threads;
    return std::any_of(threads.begin(), threads.end(),
                       [](const LThread* thread) { return thread != nullptr && !thread->IsWaiting(); });
}

void ThreadScheduler::BeginCritical() {
    ++State().criticalDepth;
}

void ThreadScheduler::EndCritical() {
    SchedulerState& state = State();
    if (state.criticalDepth > 0) --state.criticalDepth;
}

SInt32 ThreadScheduler::CriticalDepth() {
    return State().criticalDepth;
}

void ThreadScheduler::Add(LThread* thread) {
    State().threads.push_back(thread);
}

void ThreadScheduler::Remove(LThread* thread) {
    SchedulerState& state = State();
    const auto at = std::find(state.threads.begin(), state.threads.end(), thread);
    if (at == state.threads.end()) return;
    if (state.inRound)
        *at = nullptr;
    else
        state.threads.erase(at);
}
