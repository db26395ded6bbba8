// A view that scrolls its static text upward through itself, one pixel per step and at
// most one step per 10 ms, paced by a cooperative thread of its own; the text starts
// again 10 pixels below the view when it has passed out at the top. Class id 'SclV'.
#pragma once

#include "platform/threads/LThread.h"
#include "platform/ui/LView.h"

class CTimeScrollerView;
class LStaticText;

class CTimeScrollerViewThread : public LThread {
public:
    explicit CTimeScrollerViewThread(CTimeScrollerView* view);
    ~CTimeScrollerViewThread() override;

    // The view goes: the thread no longer touches it.
    void ForgetView() { mView = nullptr; }

    static constexpr UInt64 kStepMicroseconds = 10000;

protected:
    bool Step() override;

private:
    CTimeScrollerView* mView;
    UInt64 mLast;
};

class CTimeScrollerView : public LView {
public:
    explicit CTimeScrollerView(LStream* stream);
    ~CTimeScrollerView() override;

    void DrawSelf() override {}
    // Finds the text and starts the thread, once, when the view first stands in a window
    // with its sub panes.
    void WindowChanged() override;
    virtual void FinishCreateSelf();
    // Puts the text 10 pixels below the view.
    virtual void reset();
    // One step: the text up by a pixel, or back below the view once it has passed out.
    virtual void update();

    LStaticText* GetScrollText() const { return mScrollText; }
    CTimeScrollerViewThread* GetScrollThread() const { return mScrollThread; }
    void ThreadEnded() { mScrollThread = nullptr; }

    static constexpr SInt16 kRestartBelow = 10;

private:
    LStaticText* mScrollText = nullptr;
    CTimeScrollerViewThread* mScrollThread = nullptr;
    bool mFinished = false;
};
