// A repeater that advances the test clock by one tick per event pass and counts the
// passes, for tests of dialogs that end after a time.
#pragma once

#include "platform/time/ManualClock.h"
#include "platform/ui/LPeriodical.h"

class TickPerPass : public LPeriodical {
public:
    explicit TickPerPass(ManualClock& clock) : mClock(clock) { StartRepeating(); }
    void SpendTime(const EventRecord&) override {
        mClock.Advance(kMicrosecondsPerTick);
        ++passes;
    }
    int passes = 0;

private:
    static constexpr UInt64 kMicrosecondsPerTick = 1000000 / 60 + 1;
    ManualClock& mClock;
};
