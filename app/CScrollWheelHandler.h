// CScrollWheelHandler: the mouse wheel scrolls the scrolling view under the pointer by a
// number of scroll units per step (only in the selected window unless told otherwise).
// CAppScrollWheelHandler adds the zoom of the windows that zoom with a vertical wheel,
// whether or not anything scrolled: a table of rows, one per such window.
#pragma once

#include "platform/ui/UScrollWheel.h"

#include <vector>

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

// A window that zooms with a vertical wheel: while it is open, a step changes its zoom by
// minus the step and shows it.
struct WheelZoomRow {
    LWindow* (*window)();
    void (*addZoom)(double delta);
    void (*updateZoom)();
};

class CAppScrollWheelHandler : public CScrollWheelHandler {
public:
    CAppScrollWheelHandler(bool scrollInactiveWindows, SInt32 linesPerStep)
        : CScrollWheelHandler(scrollInactiveWindows, linesPerStep) {}

    static const std::vector<WheelZoomRow>& ZoomRows();
    Boolean DoScrollEvent(const SWheelEvent& event) override;
};
