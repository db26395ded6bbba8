// CScrollWheelHandler: the mouse wheel scrolls the scrolling view under the pointer by a
// number of scroll units per step (only in the selected window unless told otherwise).
// CAppScrollWheelHandler adds the zoom of the windows that zoom with a vertical wheel,
// whether or not anything scrolled: the rows of windows/WheelZoomTable.h.
#pragma once

#include "platform/ui/UScrollWheel.h"

class LPane;
class LView;
class LWindow;

class CScrollWheelHandler {
public:
    // Registers itself as the wheel handler; the destructor removes it.
    CScrollWheelHandler(bool scrollInactiveWindows, SInt32 linesPerStep);
    virtual ~CScrollWheelHandler();
    CScrollWheelHandler(const CScrollWheelHandler&) = delete;
    CScrollWheelHandler& operator=(const CScrollWheelHandler&) = delete;

    // The view that scrolls the pane's content: the editor's layer container around it,
    // else the nearest view around it whose image is larger than its frame; null when none.
    static LView* FindScrollerFromHitPane(const LPane* pane);
    // True when the event was used.
    virtual Boolean DoScrollEvent(const SWheelEvent& event);

private:
    bool mScrollInactiveWindows;
    SInt32 mLinesPerStep;
};

class CAppScrollWheelHandler : public CScrollWheelHandler {
public:
    CAppScrollWheelHandler(bool scrollInactiveWindows, SInt32 linesPerStep)
        : CScrollWheelHandler(scrollInactiveWindows, linesPerStep) {}

    Boolean DoScrollEvent(const SWheelEvent& event) override;
};
