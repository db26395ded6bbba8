// CMovieControlWindowThread: the recording panel's sound, started late and fed.
#include "windows/CMovieControlWindowThread.h"

#include "platform/time/Timer.h"
#include "util/CQuickTimeSound.h"
#include "windows/CMovieControlWindow.h"

CMovieControlWindowThread::CMovieControlWindowThread() : mStartTime(Microseconds()) {}

bool CMovieControlWindowThread::Step() {
    // The panel owns the thread and deletes it; until then it goes on.
    CMovieControlWindow* panel = CMovieControlWindow::GetCMovieControlWindow();
    if (panel == nullptr || mSilent != 0) return true;
    if (mStartTime != 0) {
        if (Microseconds() - mStartTime > kSoundDelayMicroseconds) {
            mStartTime = 0;
            panel->StartSound();
        }
    } else if (CQuickTimeSound* sound = panel->GetSound(); sound != nullptr && !sound->IsStarted()) {
        // Silenced after it had started: it starts again when the box goes off.
        panel->StartSound();
    } else {
        panel->IdleSound();
    }
    return true;
}
