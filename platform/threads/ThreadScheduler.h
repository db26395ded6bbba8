// The cooperative scheduler and the Thread Manager's critical section. When the main thread
// yields, every thread that was live at the start of the round takes one step, in the order
// they were resumed. Nothing runs while the critical section is held or while a step is
// already running (a yield from inside a step returns at once).
#pragma once

#include "platform/MacTypes.h"

class LThread;

class ThreadScheduler {
public:
    // One round: a step of each live thread; threads whose step returns false are deleted.
    static void RunRound();
    // Whether any resumed thread still runs.
    static bool HasLiveThreads();
    // Whether a live thread has work of its own (is not waiting); the event loop keeps
    // stepping while one does.
    static bool AnyWantsTick();

    // The critical section nests: it is held from the first begin to the matching end. An
    // end with the section not held is ignored.
    static void BeginCritical();
    static void EndCritical();
    static SInt32 CriticalDepth();

private:
    friend class LThread;

    static void Add(LThread* thread);
    static void Remove(LThread* thread);
};
