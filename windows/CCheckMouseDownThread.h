// CCheckMouseDownThread: while a mouse button that went down in the 3D view is held, turns
// the renderer's camera by the pointer's moves (the overview turns the layout, the other
// views turn the camera). It never draws: the render pacing thread asks for frames.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "platform/threads/LThread.h"

class CDocumentRenderer;

class CCheckMouseDownThread : public LThread {
public:
    // The thread, made and started when none runs.
    static CCheckMouseDownThread* CreateCCheckMouseDownThread();
    static CCheckMouseDownThread* GetCCheckMouseDownThread();
    ~CCheckMouseDownThread() override;

    // Turns the renderer's camera for a move of (dh, dv) pixels between two polls.
    static void TurnByDrag(CDocumentRenderer& renderer, SInt32 dh, SInt32 dv);

protected:
    bool Step() override;
    // One poll: false once the button is up; last becomes the pointer's position.
    virtual bool CheckMouseDown(Point& last);

private:
    CCheckMouseDownThread();

    bool mStarted = false;
    SInt32 mViewType = 0;
    Point mLast{};
};
