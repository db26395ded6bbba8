// Idle tasks (run when the event loop would wait) and repeaters (run after every event
// pass), each at most once per interval in ticks. Both run on the application's one
// coalesced tick, which runs only while a task wants it; a task may stop itself or others,
// or be deleted, while they run.
#pragma once

#include "platform/ui/UITypes.h"

class LPeriodical {
public:
    LPeriodical() = default;
    LPeriodical(const LPeriodical&) = delete;
    LPeriodical& operator=(const LPeriodical&) = delete;
    virtual ~LPeriodical();

    virtual void SpendTime(const EventRecord& event) = 0;

    void StartIdling(UInt32 intervalTicks = 0);
    void StopIdling();
    Boolean IsIdling() const;
    void StartRepeating(UInt32 intervalTicks = 0);
    void StopRepeating();
    Boolean IsRepeating() const;

    // Whether the task has work for which the loop must wake on its tick. A task that only
    // serves what an event pass left for it (a flag, a queue) answers false while nothing
    // waits: the pass that leaves something runs the task, or asks again before sleeping.
    virtual Boolean WantsTick() const { return true; }

    static void DevoteTimeToIdlers(const EventRecord& event);
    static void DevoteTimeToRepeaters(const EventRecord& event);
    // Whether any task is queued.
    static Boolean HasTasks();
    // Whether any queued task wants the tick (the loop keeps its tick running while one does).
    static Boolean AnyWantsTick();

private:
    UInt32 mIdleInterval = 0;
    UInt32 mRepeatInterval = 0;
    UInt32 mLastIdle = 0;
    UInt32 mLastRepeat = 0;
};
