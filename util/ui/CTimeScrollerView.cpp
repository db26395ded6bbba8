// The self-scrolling text view and its pacing thread.
#include "util/ui/CTimeScrollerView.h"

#include "platform/time/Timer.h"
#include "platform/ui/LStaticText.h"
#include "platform/ui/LWindow.h"

// Scrolls a text by letting a cooperative thread call back into the view. The view starts the
// thread once it has a window and a static text, and each due Step calls update, which moves the
// text or calls reset. The two objects point at each other, so whichever goes first clears the
// other's pointer: ThreadEnded or ForgetView.
CTimeScrollerViewThread::CTimeScrollerViewThread(CTimeScrollerView* view) : mView(view), mLast(Microseconds()) {}

CTimeScrollerViewThread::~CTimeScrollerViewThread() {
    if (mView != nullptr) mView->ThreadEnded();
}

bool CTimeScrollerViewThread::Step() {
    if (mView == nullptr) return false;
    try {
        const UInt64 now = Microseconds();
        if (now - mLast > kStepMicroseconds) {
            mView->update();
            // Counts from now rather than from the missed due time, so a delay is not made up by a
            // burst of steps.
            mLast = now;
        }
    } catch (...) {
        return false;
    }
    return true;
}

CTimeScrollerView::CTimeScrollerView(LStream* stream) : LView(stream) {}

CTimeScrollerView::~CTimeScrollerView() {
    if (mScrollThread != nullptr) {
        // Must precede the delete, or the thread's destructor would call back into a view that is
        // being destroyed.
        mScrollThread->ForgetView();
        delete mScrollThread;
    }
}

void CTimeScrollerView::WindowChanged() {
    LView::WindowChanged();
    if (mFinished || GetWindow() == nullptr) return;
    // Set before the setup, so later window changes cannot start a second thread.
    mFinished = true;
    FinishCreateSelf();
}

void CTimeScrollerView::FinishCreateSelf() {
    for (LPane* pane : GetSubPanes()) {
        if ((mScrollText = dynamic_cast<LStaticText*>(pane)) != nullptr) break;
    }
    if (mScrollText == nullptr) return;
    reset();
    mScrollThread = new CTimeScrollerViewThread(this);
    mScrollThread->Resume();
}

void CTimeScrollerView::reset() {
    // Panes are placed as soon as they stand in a window, before its port is made.
    if (mScrollText == nullptr || GetWindow() == nullptr) return;
    Rect view;
    Rect text;
    CalcPortFrameRect(view);
    mScrollText->CalcPortFrameRect(text);
    // First to the port's origin, then to the start position: with a view bottom of 200 the text's
    // top lands at 210.
    mScrollText->MoveBy(-text.left, -text.top, true);
    mScrollText->MoveBy(view.left, view.bottom + kRestartBelow, false);
    if (LWindow* window = GetWindow()) window->FlushPortBuffer();
}

void CTimeScrollerView::update() {
    if (mScrollText == nullptr) return;
    Rect view;
    Rect text;
    CalcPortFrameRect(view);
    mScrollText->CalcPortFrameRect(text);
    // With a view top of 50, a text bottom of 51 still moves to 50; the next step resets it.
    if (view.top < text.bottom) mScrollText->MoveBy(0, -1, true);
    else reset();
    if (LWindow* window = GetWindow()) window->FlushPortBuffer();
}
