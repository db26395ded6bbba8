// CMovieControlWindowThread: while the recording panel is open, starts its looping sound
// three seconds after the thread was made and then keeps feeding it, unless silenced.
#pragma once

#include "platform/MacTypes.h"
#include "platform/threads/LThread.h"

class CMovieControlWindowThread : public LThread {
public:
    // The wait before the sound starts.
    static constexpr UInt64 kSoundDelayMicroseconds = 3000000;

    CMovieControlWindowThread();

    void SetSilent(bool silent) { mSilent = silent ? 1 : 0; }
    bool IsSilent() const { return mSilent != 0; }
    // 0 once the sound was started.
    UInt64 GetStartTime() const { return mStartTime; }

protected:
    bool Step() override;

private:
    SInt32 mSilent = 0;
    UInt64 mStartTime;
};
